#pragma once
// Where the register lives: the embedded file of the database folder, or a
// PostgreSQL server shared by the dietitians of a facility. Chosen in the
// settings file (section "D_M1"); the password is never part of it: it
// comes from the server's own password file or is asked once per run.
#include <string>

#include "register/folder_asker.h"

namespace santei {

inline constexpr const char* kEngineKey = "Engine";
inline constexpr const char* kHostKey = "Host";
inline constexpr const char* kPortKey = "Port";
inline constexpr const char* kDatabaseNameKey = "DatabaseName";
inline constexpr const char* kUserKey = "User";
inline constexpr const char* kTlsModeKey = "TlsMode";
inline constexpr const char* kEngineSqlite = "SQLite";
inline constexpr const char* kEnginePostgreSql = "PostgreSQL";

inline constexpr const char* kServerFormTitle = "データベースサーバーの設定";

struct RegisterServer {
    std::string host;      // a name, an address, or the folder of a local socket
    int port = 5432;
    std::string database;  // the database name on the server
    std::string user;
    std::string tlsMode = "prefer";  // disable, allow, prefer, require, verify-ca, verify-full

    // "user@host:port/database" for messages (never a password).
    std::string describe() const;
    // What a password belongs to: the server, port, database and user.
    std::string target() const;
};

// Whether the settings choose the server; an unknown engine name is the file.
bool ServerChosen(SettingsPort& settings);
// The server of the settings; a RegisterError when one is not usable.
RegisterServer ServerFromSettings(SettingsPort& settings);
void ServerToSettings(SettingsPort& settings, const RegisterServer& server);

// "postgresql://user@host:port/database?sslmode=require&host=/socket/folder";
// a RegisterError for anything else, and for a password in it (passwords
// never go on a command line).
RegisterServer ServerFromUri(const std::string& uri);

// The problems a connection can run into, told apart for the messages
// (server_probe.h tells them apart).
enum class ServerFailure { Unreachable, LoginRefused, PasswordNeeded, Other };

// A RegisterServer checked: a user, a database name, a port 1-65535, a known
// TLS mode. Empty when usable, else the message.
std::string ServerProblem(const RegisterServer& server);

}  // namespace santei
