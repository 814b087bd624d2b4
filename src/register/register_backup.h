#pragma once
// The register's own backups: a copy of the register file a day in the
// folder "backup" of the database folder, kept by the retention rule
// (common/backup_retention.h); copies on demand; and putting a checked copy
// back in place of the register, the replaced file kept beside it. Only the
// register file of a database folder; a register on a server is backed up
// with the server's own tools.
#include <optional>
#include <string>
#include <vector>

#include "common/backup_retention.h"
#include "register/sqlite_file.h"

namespace santei {

inline constexpr const char* kBackupSubFolder = "backup";

std::string RegisterFileOf(const std::string& databaseFolder);
std::string BackupFolderOf(const std::string& databaseFolder);
// "Rymas-2024-05-10.sqlite": the copy of the day (a whole day number).
std::string DailyBackupName(int day);
// The day of a daily copy's file name; nothing for any other name.
std::optional<int> DailyBackupDay(const std::string& fileName);
// "2024-05-10-093015" for a time of the program's clock.
std::string BackupStamp(double now);

// Whether the day's copy is still to be made: one file-exists test, so that
// a start on a day that has its copy pays nothing more.
bool DailyBackupDue(const std::string& databaseFolder, int today);

struct DailyBackupResult {
    enum class Outcome { AlreadyMade, Made, Failed };
    Outcome outcome = Outcome::AlreadyMade;
    std::string file;    // the day's copy
    std::string reason;  // Failed: why, in the program's words
    std::vector<std::string> deleted;  // older copies the retention removed
};

// Makes the day's copy of the folder's register unless it is there, then
// deletes the daily copies the retention no longer keeps (only files named
// as daily copies; anything else in the folder stays). The copy is written
// under a temporary name and renamed when complete, so a copy broken off is
// never taken for the day's. Never throws and never changes the register:
// a failure comes back with its reason.
DailyBackupResult DailyBackup(const std::string& databaseFolder, int today, BackupKeep keep);

// The message telling a failed daily backup (comma text).
std::string DailyBackupFailedText(const std::string& databaseFolder, const std::string& reason);

// A RegisterError saying what is wrong unless the file is a register of this
// program: it passes the check of `depth` and has the ten tables with all
// their columns.
void RegisterFileVerify(const std::string& file, CheckDepth depth);

// A copy on demand of the folder's register, which must pass the quick
// check; into `target`, or when that is empty into the backup folder as
// "Rymas-<date>-<time>.sqlite" (a name the retention leaves alone). An
// existing file is never overwritten. The file written.
std::string RegisterBackupWrite(const std::string& databaseFolder, const std::string& target);

// The newest copy in the folder's backup folder (daily or on demand) that
// passes the quick check and has every table; empty when there is none.
std::string NewestGoodBackup(const std::string& databaseFolder);

// A free name beside the register for the file a restore replaces:
// "Rymas-<why>-<date>-<time>.sqlite".
std::string KeptRegisterName(const std::string& databaseFolder, const std::string& why);

// Puts the copy `backup` in place of the folder's register after checking
// it in full (integrity, the ten tables and their columns). The register it
// replaces, with its journal, is renamed to `kept` (KeptRegisterName), never
// deleted. A RegisterError, with nothing changed, when the copy does not
// pass or a file cannot be moved.
void RegisterRestore(const std::string& backup, const std::string& databaseFolder, const std::string& kept);

}  // namespace santei
