#include "register/register_backup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/comma_text.h"
#include "common/dates.h"
#include "common/format.h"
#include "register/database_folder.h"

namespace santei {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBackupPrefix = "Rymas-";
constexpr const char* kBackupSuffix = ".sqlite";

std::string DateOfDay(int day) {
    const CivilDate c = ToCivil(day);
    return Format("%.4d-%.2d-%.2d", c.year, c.month, c.day);
}

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// "2024-05-10" of a backup name's middle part; the day, when it is a date.
std::optional<int> DayOfDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::string y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!AllDigits(y) || !AllDigits(m) || !AllDigits(d)) return std::nullopt;
    if (!IsValidDate(std::stoi(y), std::stoi(m), std::stoi(d))) return std::nullopt;
    return static_cast<int>(DayNumber(std::stoi(y), std::stoi(m), std::stoi(d)));
}

// The middle of "Rymas-<middle>.sqlite"; nothing for another name.
std::optional<std::string> BackupMiddle(const std::string& name) {
    const std::string prefix = kBackupPrefix, suffix = kBackupSuffix;
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    return name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
}

// What orders the copies of the backup folder, newest last: the date, then
// the time of a copy on demand (a daily copy counts as the day's first).
std::optional<std::string> BackupOrder(const std::string& name) {
    const auto middle = BackupMiddle(name);
    if (!middle || !DayOfDate(middle->substr(0, 10))) return std::nullopt;
    if (middle->size() == 10) return *middle;
    if (middle->size() == 17 && (*middle)[10] == '-' && AllDigits(middle->substr(11))) return *middle;
    return std::nullopt;
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path + "-journal", ignored);
}

// A rename reaches the disk with its folder.
void FolderSync(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The backup folder, made readable by its owner only like the register.
void BackupFolderMake(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder))) return;
    const int error = errno == EEXIST ? ENOTDIR : errno;
    throw SqliteCopyError(Format("バックアップのフォルダ %s を作れません。", folder), FileErrorReason(error));
}

void Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw RegisterError(Format("%s を %s に移せません。(%s)", from, to, FileErrorReason(errno)));
}

std::vector<std::string> RetentionApply(const std::string& folder, int today, BackupKeep keep) {
    std::vector<int> days;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        if (const auto day = DailyBackupDay(name)) days.push_back(*day);
    }
    std::vector<std::string> deleted;
    for (int day : BackupDatesToDelete(days, today, keep)) {
        const std::string file = folder + "/" + DailyBackupName(day);
        if (fs::remove(file, error)) deleted.push_back(file);
    }
    return deleted;
}

}  // namespace

std::string RegisterFileOf(const std::string& databaseFolder) {
    return JoinFolder(databaseFolder, kDatabaseFileName);
}

std::string BackupFolderOf(const std::string& databaseFolder) {
    return JoinFolder(databaseFolder, kBackupSubFolder);
}

std::string DailyBackupName(int day) { return kBackupPrefix + DateOfDay(day) + kBackupSuffix; }

std::optional<int> DailyBackupDay(const std::string& fileName) {
    const auto middle = BackupMiddle(fileName);
    if (!middle) return std::nullopt;
    return DayOfDate(*middle);
}

std::string BackupStamp(double now) {
    const double day = std::floor(now);
    const int seconds = std::min(86399, static_cast<int>(std::lround((now - day) * 86400)));
    return DateOfDay(static_cast<int>(day)) +
           Format("-%.2d%.2d%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool DailyBackupDue(const std::string& databaseFolder, int today) {
    return !FileExists(JoinFolder(BackupFolderOf(databaseFolder), DailyBackupName(today)));
}

DailyBackupResult DailyBackup(const std::string& databaseFolder, int today, BackupKeep keep) {
    DailyBackupResult result;
    const std::string folder = BackupFolderOf(databaseFolder);
    result.file = JoinFolder(folder, DailyBackupName(today));
    if (FileExists(result.file)) return result;
    const std::string part = JoinFolder(folder, "." + DailyBackupName(today) + ".part");
    try {
        BackupFolderMake(folder);
        RemoveQuietly(part);  // left by a start that was broken off
        SqliteCopy(RegisterFileOf(databaseFolder), part);
        if (std::rename(part.c_str(), result.file.c_str()) != 0) {
            const int error = errno;
            RemoveQuietly(part);
            throw SqliteCopyError("", FileErrorReason(error));
        }
        FolderSync(folder);
    } catch (const SqliteCopyError& e) {
        result.outcome = DailyBackupResult::Outcome::Failed;
        result.reason = e.reason;
        return result;
    } catch (const std::exception& e) {
        result.outcome = DailyBackupResult::Outcome::Failed;
        result.reason = e.what();
        return result;
    }
    result.outcome = DailyBackupResult::Outcome::Made;
    result.deleted = RetentionApply(folder, today, keep);
    return result;
}

std::string DailyBackupFailedText(const std::string& databaseFolder, const std::string& reason) {
    return ",データベースのバックアップを作れませんでした。,保存先: " +
           CommaFreeText(BackupFolderOf(databaseFolder)) + ",理由: " + CommaFreeText(reason) +
           ",,データベースはこれまでどおり使えます。,保存先のフォルダの空きと書き込みの権限を,"
           "確かめてください。,";
}

void RegisterFileVerify(const std::string& file, CheckDepth depth) {
    const SqliteFileHealth health = SqliteFileCheck(file, depth);
    if (health.state == SqliteFileHealth::State::Unreadable)
        throw RegisterError(Format("%s を調べられません。(%s)", file, health.detail));
    if (!health.good())
        throw RegisterError(Format("%s は壊れているか、データベースではありません。(%s)", file, health.detail));
    const std::vector<std::string> gaps = SqliteSchemaGaps(file);
    if (gaps.empty()) return;
    std::string missing;
    for (std::size_t i = 0; i < gaps.size() && i < 5; ++i) missing += (i ? ", " : "") + gaps[i];
    if (gaps.size() > 5) missing += Format(" ほか %d 件", static_cast<int>(gaps.size() - 5));
    throw RegisterError(Format("%s はこのプログラムのデータベースではありません。(ない表・欄: %s)", file, missing));
}

std::string RegisterBackupWrite(const std::string& databaseFolder, const std::string& target) {
    const std::string source = RegisterFileOf(databaseFolder);
    if (!FileExists(source)) throw RegisterError(Format("%s にはデータベースがありません。", databaseFolder));
    try {
        RegisterFileVerify(source, CheckDepth::Quick);
    } catch (const RegisterError& e) {
        throw RegisterError(std::string(e.what()) + "バックアップしません。");
    }
    std::string to = target;
    if (to.empty()) {
        BackupFolderMake(BackupFolderOf(databaseFolder));
        to = JoinFolder(BackupFolderOf(databaseFolder), kBackupPrefix + BackupStamp(Now()) + kBackupSuffix);
    }
    std::error_code error;
    if (fs::exists(to, error))
        throw RegisterError(Format("%s はすでにあります。上書きはしません。別の名前を指定してください。", to));
    SqliteCopy(source, to);
    return to;
}

std::string NewestGoodBackup(const std::string& databaseFolder) {
    std::vector<std::pair<std::string, std::string>> copies;  // order, file
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(BackupFolderOf(databaseFolder), error)) {
        if (!entry.is_regular_file(error)) continue;
        if (const auto order = BackupOrder(entry.path().filename().string()))
            copies.emplace_back(*order, entry.path().string());
    }
    std::sort(copies.rbegin(), copies.rend());
    for (const auto& [order, file] : copies) {
        try {
            RegisterFileVerify(file, CheckDepth::Quick);
            return file;
        } catch (const RegisterError&) {
            // A damaged or foreign copy: the next older one may do.
        }
    }
    return {};
}

std::string KeptRegisterName(const std::string& databaseFolder, const std::string& why) {
    const std::string base = kBackupPrefix + why + "-" + BackupStamp(Now());
    std::string name = JoinFolder(databaseFolder, base + kBackupSuffix);
    for (int n = 2; FileExists(name) || FileExists(name + "-journal"); ++n)
        name = JoinFolder(databaseFolder, base + "-" + std::to_string(n) + kBackupSuffix);
    return name;
}

void RegisterRestore(const std::string& backup, const std::string& databaseFolder, const std::string& kept) {
    if (!FileExists(backup)) throw RegisterError(Format("%s がありません。", backup));
    if (!FolderExists(databaseFolder))
        throw RegisterError(Format("データベースのフォルダ %s がありません。", databaseFolder));
    const std::string registerFile = RegisterFileOf(databaseFolder);
    std::error_code error;
    if (fs::equivalent(backup, registerFile, error))
        throw RegisterError(Format("%s はデータベースそのものです。バックアップのファイルを指定してください。", backup));
    RegisterFileVerify(backup, CheckDepth::Full);

    // The copy is made first, under a temporary name: until it is complete
    // nothing of the folder changes.
    const std::string part = JoinFolder(databaseFolder, std::string(".") + kDatabaseFileName + ".restore");
    RemoveQuietly(part);
    SqliteCopy(backup, part);
    const bool replacing = FileExists(registerFile);
    const bool journal = FileExists(registerFile + "-journal");
    try {
        // A journal goes with its register: left beside the restored file
        // it would be rolled back into it.
        if (replacing) Rename(registerFile, kept);
        if (journal) {
            try {
                Rename(registerFile + "-journal", kept + "-journal");
            } catch (...) {
                std::rename(kept.c_str(), registerFile.c_str());
                throw;
            }
        }
        try {
            Rename(part, registerFile);
        } catch (...) {
            if (journal) std::rename((kept + "-journal").c_str(), (registerFile + "-journal").c_str());
            if (replacing) std::rename(kept.c_str(), registerFile.c_str());
            throw;
        }
    } catch (...) {
        RemoveQuietly(part);
        throw;
    }
    FolderSync(databaseFolder);
}

}  // namespace santei
