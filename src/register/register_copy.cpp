#include "register/register_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "common/format.h"
#include "register/qt_text.h"
#include "register/register_copy_audit.h"
#include "register/register_copy_rows.h"
#include "register/td_m1.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

QSqlDatabase Db(const TD_M1& module) { return QSqlDatabase::database(Q(module.connectionName()), false); }

long long CountOf(const QSqlDatabase& db, const TableDef& def) {
    QSqlQuery q = Run(db, "SELECT COUNT(*) FROM " + SqlName(def.name), {});
    return q.next() ? q.value(0).toLongLong() : -1;
}

void RegisterRequired(const std::string& folder) {
    if (!QFileInfo::exists(QDir(Q(folder)).filePath(kDatabaseFileName)))
        throw RegisterError(Format("%s にはデータベースがありません。", folder));
}

std::string DuplicatesRefusal(const std::string& folder, const std::vector<DuplicateCode>& duplicates) {
    std::string codes;
    for (const DuplicateCode& d : duplicates) codes += (codes.empty() ? "" : ", ") + d.code;
    return Format("%s の登録簿には、同じコードの人がいます (コード %s)。", folder, codes) +
           "サーバーの登録簿では、コードは一人に一つです。santei-cli register check --from で確かめ、"
           "--renumber-duplicates を付けてコピーし直して下さい。";
}

}  // namespace

std::vector<DuplicateCode> RegisterCheck(const std::string& folder, FolderAsker& asker,
                                         SettingsPort& settings) {
    RegisterRequired(folder);
    TD_M1 source(settings, asker, DatabasePlaces{});
    source.MyDatabaseConnect(folder);
    return DuplicateCodesFind(Db(source));
}

std::vector<TableCount> RegisterCopyToServer(const std::string& folder, const RegisterServer& to,
                                             FolderAsker& asker, SettingsPort& settings,
                                             const RegisterCopyOptions& options) {
    RegisterRequired(folder);
    TD_M1 source(settings, asker, DatabasePlaces{});
    source.MyDatabaseConnect(folder);
    TD_M1 target(settings, asker, DatabasePlaces{});
    target.ServerConnect(to);
    const QSqlDatabase from = Db(source);
    const QSqlDatabase into = Db(target);

    // The source is read in one read transaction: every table as it stood
    // at one moment, whatever another program writes meanwhile (it waits).
    // The server's tables are locked against other writers for the copy,
    // so that the emptiness checked is the emptiness filled. The counts are
    // compared before the server commits: a copy that does not add up
    // stores nothing.
    std::vector<TableCount> counts;
    Run(from, "BEGIN", {});
    try {
        for (const auto& def : TableDefs()) counts.push_back({def.name, CountOf(from, def), 0});
        const std::vector<DuplicateCode> duplicates = DuplicateCodesFind(from);
        if (!duplicates.empty() && !options.renumberDuplicates)
            throw RegisterError(DuplicatesRefusal(folder, duplicates));
        const Renumbering renumbering = RenumberingPlan(from, duplicates);
        Run(into, "BEGIN", {});
        try {
            std::string tables;
            for (const auto& def : TableDefs()) tables += (tables.empty() ? "" : ", ") + SqlName(def.name);
            Run(into, "LOCK TABLE " + tables + " IN EXCLUSIVE MODE", {});
            for (const auto& def : TableDefs())
                if (CountOf(into, def) != 0)
                    throw RegisterError(Format("コピー先 %s の %s 表は空ではありません。", to.describe(), def.name) +
                                        "空のデータベースを指定して下さい。");
            const bool auditPaused = CopyAuditPause(into);
            for (const auto& def : TableDefs()) {
                const auto changed = renumbering.rows.find(def.name);
                CodeChanges changes;
                if (changed != renumbering.rows.end())
                    changes = {renumbering.codeColumns.at(def.name), &changed->second};
                CopyTableRows(from, into, def, changes);
            }
            for (std::size_t i = 0; i < counts.size(); ++i) {
                counts[i].to = CountOf(into, TableDefs()[i]);
                if (counts[i].from != counts[i].to)
                    throw RegisterError(
                        Format("%s 表の行数が合いません。(コピー元 %s 行、コピー先 %s 行)", counts[i].table,
                               std::to_string(counts[i].from), std::to_string(counts[i].to)) +
                        "コピー先には何も保存していません。");
            }
            if (auditPaused) CopyAuditResume(into, counts);
            Run(into, "COMMIT", {});
        } catch (...) {
            QSqlQuery(into).exec("ROLLBACK");
            throw;
        }
        Run(from, "COMMIT", {});
        if (options.messages)
            options.messages->insert(options.messages->end(), renumbering.messages.begin(),
                                     renumbering.messages.end());
    } catch (...) {
        QSqlQuery(from).exec("ROLLBACK");
        throw;
    }
    // The server's statistics still say the tables are empty until its
    // background analysis comes round; until then it would plan the first
    // searches of the moved register (the greatest code of a month) as for
    // a handful of rows. A refusal here (another owner) costs only speed.
    for (const auto& def : TableDefs()) QSqlQuery(into).exec(Q("ANALYZE " + SqlName(def.name)));
    return counts;
}

}  // namespace santei
