#pragma once
// Moving a facility's register from the file of its database folder to a
// PostgreSQL server: every row of the ten tables, with its identity, into
// an empty database, in one transaction: the source read as it stood at one
// moment, the server's tables locked against other writers, and the counts
// of every table compared before the server commits. The server's audit
// notes the copy once per table (register_copy_audit.h).
#include <string>
#include <vector>

#include "register/duplicate_codes.h"
#include "register/folder_asker.h"
#include "register/register_server.h"

namespace santei {

struct TableCount {
    std::string table;
    long long from = 0;
    long long to = 0;
};

// The counts per table, equal on both sides. A RegisterError, and nothing
// stored on the server, when the folder holds no register, the server's
// database already has rows, a row does not fit, or the counts differ.
// A person code held by several persons is refused (the server keeps codes
// unique) unless `renumberDuplicates`: then every person of it but the first
// takes a new code, with their rows (duplicate_codes.h), and `messages`
// gets a line per person renumbered.
struct RegisterCopyOptions {
    bool renumberDuplicates = false;
    std::vector<std::string>* messages = nullptr;
};
std::vector<TableCount> RegisterCopyToServer(const std::string& folder, const RegisterServer& to,
                                             FolderAsker& asker, SettingsPort& settings,
                                             const RegisterCopyOptions& options = {});

// The person codes of the folder's register that more than one person holds.
std::vector<DuplicateCode> RegisterCheck(const std::string& folder, FolderAsker& asker,
                                         SettingsPort& settings);

}  // namespace santei
