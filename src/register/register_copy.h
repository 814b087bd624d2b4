#pragma once
// Moving a facility's register from the file of its database folder to a
// PostgreSQL server: every row of the ten tables, with its identity, into
// an empty database, in one transaction, and the counts of every table
// compared afterwards.
#include <string>
#include <vector>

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
// database already has rows, or a row does not fit.
std::vector<TableCount> RegisterCopyToServer(const std::string& folder, const RegisterServer& to,
                                             FolderAsker& asker, SettingsPort& settings);

}  // namespace santei
