#pragma once
// The check of the register file before the data module opens it: a
// register that fails SQLite's quick check is never opened, so nothing is
// written into it. The user is told, with the newest backup that passes the
// check, and may put that backup in place; the damaged file stays beside it.
#include <string>

#include "register/folder_asker.h"

namespace santei {

inline constexpr const char* kRegisterCheckTitle = "データベースの検査";

// Returns when the folder's register may be opened: it passes the check (or
// could not be looked at, which the connection then reports), or the user
// had a backup put in its place. Otherwise a RegisterError saying that the
// register stays closed. A hot journal of a broken-off save is rolled back
// first, as opening the register would.
void RegisterOpenCheck(const std::string& databaseFolder, FolderAsker& asker);

// The question that offers the backup (comma text).
std::string DamagedRegisterQuestion(const std::string& registerFile, const std::string& problem,
                                    const std::string& backup, const std::string& kept);

}  // namespace santei
