#include "register/register_health.h"

#include "common/comma_text.h"
#include "register/register_backup.h"
#include "register/sqlite_file.h"

namespace santei {
namespace {

std::string Line(const std::string& text) { return CommaFreeText(text) + ","; }

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DamageLines(const std::string& registerFile, const std::string& problem) {
    return ",データベースが壊れています。," + Line(registerFile) + Line("（検査の結果: " + problem + "）") +
           "壊れたデータベースには書き込みません。,,";
}

}  // namespace

std::string DamagedRegisterQuestion(const std::string& registerFile, const std::string& problem,
                                    const std::string& backup, const std::string& kept) {
    return DamageLines(registerFile, problem) + "最新の正常なバックアップ:," + Line(backup) +
           "このバックアップに戻しますか？,（その後の変更は失われます。）,," +
           Line("壊れたファイルは " + FileName(kept) + " として") + "同じフォルダに残します。,";
}

void RegisterOpenCheck(const std::string& databaseFolder, FolderAsker& asker) {
    const std::string file = RegisterFileOf(databaseFolder);
    const SqliteFileHealth health = SqliteFileCheck(file, CheckDepth::Quick, true);
    if (health.state != SqliteFileHealth::State::Damaged) return;
    const std::string backup = NewestGoodBackup(databaseFolder);
    if (backup.empty())
        throw RegisterError(DamageLines(file, health.detail) + "正常なバックアップが見つかりません。," +
                            Line(BackupFolderOf(databaseFolder)) + "を確かめてください。,");
    const std::string kept = KeptRegisterName(databaseFolder, "damaged");
    if (!asker.askRestore(kRegisterCheckTitle, DamagedRegisterQuestion(file, health.detail, backup, kept)))
        throw RegisterError(",データベースは壊れているため、開きませんでした。," + Line(file) +
                            "バックアップに戻すには、もう一度開くか,"
                            "santei-cli register restore を使ってください。,");
    RegisterRestore(backup, databaseFolder, kept);
}

}  // namespace santei
