// The data module on a PostgreSQL server: connecting, the password, and
// making the tables of a new register.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "common/format.h"
#include "register/qt_text.h"
#include "register/server_probe.h"
#include "register/td_m1.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

// Programs that start at once on an empty database make its tables one
// after the other (any fixed number serves as the lock's name).
constexpr long long kSchemaLock = 0x5341'4E54'4549LL;
constexpr int kConnectTimeoutSeconds = 10;
constexpr std::chrono::seconds kServerCheckInterval{2};

std::string FailureText(ServerFailure kind, const RegisterServer& s, const std::string& detail) {
    switch (kind) {
    case ServerFailure::Unreachable:
        return Format("データベースサーバー %s:%d に接続できません。", s.host, s.port) +
               "サーバーが動いているか、サーバーの名前とポート番号が正しいかを確かめて下さい。";
    case ServerFailure::LoginRefused:
    case ServerFailure::PasswordNeeded:
        return Format("データベースサーバー %s にユーザー %s でログインできませんでした。", s.host,
                      s.user) +
               "ユーザー名とパスワードを確かめて下さい。";
    case ServerFailure::Other: break;
    }
    return Format("データベースサーバー %s に接続できません。", s.describe()) + detail;
}

// Whether the table or index is missing. Only missing ones are made: making
// an index that exists still locks its table against writes, which would
// stop a program starting up behind the saves of the others.
bool Missing(const QSqlDatabase& db, const std::string& quotedName) {
    QSqlQuery q = Run(db, ServerObjectMissingQuery(quotedName), {QVariant(QString::fromStdString(quotedName))});
    return q.next() && q.value(0).toBool();
}

bool SchemaMissing(const QSqlDatabase& db) {
    for (const auto& name : SchemaObjectNames())
        if (Missing(db, name)) return true;
    return false;
}

}  // namespace

void TD_M1::ServerConnect(const RegisterServer& server) {
    const std::string problem = ServerProblem(server);
    if (!problem.empty()) throw ServerConnectError(ServerFailure::Other, problem);
    if (!QSqlDatabase::isDriverAvailable("QPSQL"))
        throw ServerConnectError(ServerFailure::Other,
                                 "PostgreSQL に接続する部品 (Qt の QPSQL ドライバ) がありません。");
    Cook_DdbBeforeConnect();
    const std::string name = register_detail::NextConnectionName();
    std::string failure;
    ServerFailure kind = ServerFailure::Other;
    // Only a password typed for exactly this server, port, database and user
    // goes with the login; libpq reads the password file itself.
    std::string password = PasswordFor(server);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", Q(name));
        db.setHostName(Q(server.host));
        db.setPort(server.port);
        db.setDatabaseName(Q(server.database));
        db.setUserName(Q(server.user));
        db.setConnectOptions(Q(Format("sslmode=%s;connect_timeout=%d;application_name=santei",
                                      server.tlsMode, kConnectTimeoutSeconds)));
        if (!password.empty()) db.setPassword(Q(password));
        bool open = db.open();
        if (!open) kind = ServerFailureProbe(server, password);
        // Asked when nothing typed this run was tried: the server wants a
        // password the file does not give, or refused the file's.
        if (!open && password.empty() &&
            (kind == ServerFailure::PasswordNeeded || kind == ServerFailure::LoginRefused)) {
            password = asker_.askPassword(
                "データベースサーバーのパスワード",
                Format(",%s の,パスワードを入力して下さい。,", server.describe()));
            if (!password.empty()) {
                db.setPassword(Q(password));
                open = db.open();
                if (!open) kind = ServerFailureProbe(server, password);
            } else {
                kind = ServerFailure::PasswordNeeded;
            }
        }
        if (!open) {
            const std::string detail = db.lastError().text().toStdString();
            // A refused password is asked again next time.
            if (kind == ServerFailure::LoginRefused || kind == ServerFailure::PasswordNeeded)
                PasswordForget(server);
            failure = FailureText(kind, server, detail);
        } else {
            try {
                if (SchemaMissing(db)) {
                    Run(db, "BEGIN", {});
                    try {
                        Run(db, "SELECT pg_advisory_xact_lock(" + std::to_string(kSchemaLock) + ")", {});
                        const auto statements = SchemaStatements(SqlDialect::PostgreSQL);
                        const auto names = SchemaObjectNames();
                        for (std::size_t i = 0; i < statements.size(); ++i)
                            if (Missing(db, names[i])) Run(db, statements[i], {});
                        Run(db, "COMMIT", {});
                    } catch (...) {
                        QSqlQuery(db).exec("ROLLBACK");
                        throw;
                    }
                }
            } catch (const RegisterError& e) {
                failure = Format("データベースサーバー %s にデータベースを作れません。",
                                 server.describe()) +
                          e.what();
            }
            if (!failure.empty()) db.close();
        }
    }
    if (!failure.empty()) {
        QSqlDatabase::removeDatabase(Q(name));
        throw ServerConnectError(kind, failure);
    }
    if (!password.empty()) PasswordKeep(server, password);
    Adopt(name, SqlDialect::PostgreSQL);
    server_ = server;
    dbaseDir_.clear();
}

void TD_M1::ServerRevive(QSqlDatabase& db) {
    // A connection used a moment ago is taken as alive: one save reads and
    // writes many times, and each check is a round trip to the server.
    const auto now = std::chrono::steady_clock::now();
    if (now - serverCheckedAt_ < kServerCheckInterval) return;
    serverCheckedAt_ = now;
    if (QSqlQuery(db).exec("SELECT 1")) return;
    db.close();
    if (!db.open()) {
        const std::string detail = db.lastError().text().toStdString();
        const ServerFailure kind = ServerFailureProbe(server_, PasswordFor(server_));
        throw ServerConnectError(kind, FailureText(kind, server_, detail));
    }
}

TD_M1::ServerAnswer TD_M1::ServerConnect_Call(RegisterServer server, bool connectFirst,
                                              std::string& failure) {
    std::string message;
    bool attempt = connectFirst;
    for (;;) {
        if (attempt) {
            try {
                ServerConnect(server);
                ServerToSettings(settings_, server);
                return ServerAnswer::Connected;
            } catch (const RegisterError& e) {
                failure = message = e.what();
            }
        }
        attempt = true;
        bool useServer = true;
        std::string typed;  // a password typed into the form, for the server it names
        if (!asker_.editServer(kServerFormTitle, message, server, useServer, typed))
            return ServerAnswer::Cancelled;
        if (!useServer) return ServerAnswer::FolderChosen;
        if (!typed.empty()) PasswordKeep(server, typed);
    }
}

std::string TD_M1::PasswordFor(const RegisterServer& server) const {
    const auto found = passwords_.find(server.target());
    return found == passwords_.end() ? std::string() : found->second;
}

void TD_M1::PasswordKeep(const RegisterServer& server, const std::string& password) {
    passwords_[server.target()] = password;
}

void TD_M1::PasswordForget(const RegisterServer& server) { passwords_.erase(server.target()); }

}  // namespace santei
