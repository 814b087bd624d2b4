#pragma once
// Server roles for the tests of who may do what: a dietitian's own login with
// the least rights the program needs (the statements README gives a
// facility), the program of such a role, and a connection of its own to try
// statements by hand.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "pg_server.h"
#include "register/schema.h"
#include "register/td_m1.h"
#include "register_doubles.h"

namespace santei::testing {

// Logins other than the test superuser must give a password on the socket.
inline constexpr const char* kRolePassword = "nasu-2024";

// The rights of a dietitian's role on the register of `database`, run there
// by its owner: the ten tables and their numbering, nothing of the audit.
inline std::vector<std::string> DietitianGrants(const std::string& role, const std::string& database) {
    std::string tables;
    for (const auto& def : TableDefs()) tables += (tables.empty() ? "" : ", ") + SqlName(def.name);
    return {"GRANT CONNECT ON DATABASE " + database + " TO " + role,
            "GRANT USAGE ON SCHEMA public TO " + role,
            "GRANT SELECT, INSERT, UPDATE, DELETE ON " + tables + " TO " + role,
            "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO " + role,
            "REVOKE ALL ON SEQUENCE audit_log_id_seq FROM " + role};
}

// A login role of the test server under a name unique to the database
// (roles outlive a test's database); the settings that log in as it.
inline RegisterServer LoginRole(const std::string& who, const std::string& database) {
    PgServer* server = PgServer::Shared();
    const std::string role = who + "_" + database;
    server->Admin("CREATE ROLE " + role + " LOGIN PASSWORD '" + kRolePassword + "'");
    RegisterServer s = server->Server(database);
    s.user = role;
    return s;
}

// The program of one dietitian: its own settings, and the password given
// when the server asks.
struct RoleProgram {
    explicit RoleProgram(const RegisterServer& server) {
        asker.passwords = {kRolePassword};
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{});
        module->ServerConnect(server);
    }
    ScriptedAsker asker;
    MemorySettings settings;
    std::unique_ptr<TD_M1> module;
};

// Statements typed by hand as a role, outside the program.
class RoleConnection {
public:
    explicit RoleConnection(const RegisterServer& s) : name_("role_" + std::to_string(++counter())) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", QString::fromStdString(name_));
        db.setHostName(QString::fromStdString(s.host));
        db.setPort(s.port);
        db.setDatabaseName(QString::fromStdString(s.database));
        db.setUserName(QString::fromStdString(s.user));
        db.setPassword(kRolePassword);
        opened_ = db.open();
    }
    ~RoleConnection() {
        QSqlDatabase::database(QString::fromStdString(name_), false).close();
        QSqlDatabase::removeDatabase(QString::fromStdString(name_));
    }
    bool opened() const { return opened_; }
    bool Exec(const std::string& sql) {
        QSqlQuery q(QSqlDatabase::database(QString::fromStdString(name_), false));
        return q.exec(QString::fromStdString(sql));
    }
    // The first column of the first row; an invalid value when the query fails.
    QVariant Value(const std::string& sql, const std::vector<QVariant>& binds = {}) {
        QSqlQuery q(QSqlDatabase::database(QString::fromStdString(name_), false));
        q.prepare(QString::fromStdString(sql));
        for (const auto& v : binds) q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0) : QVariant();
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string name_;
    bool opened_ = false;
};

}  // namespace santei::testing
