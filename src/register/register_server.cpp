#include "register/register_server.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "common/format.h"
#include "register/database_folder.h"
#include "register/register_error.h"

namespace santei {
namespace {

constexpr const char* kTlsModes[] = {"disable", "allow", "prefer", "require", "verify-ca",
                                     "verify-full"};

bool KnownTlsMode(const std::string& mode) {
    return std::any_of(std::begin(kTlsModes), std::end(kTlsModes),
                       [&](const char* m) { return mode == m; });
}

int PortRead(const std::string& text) {
    bool ok = false;
    const int port = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? port : -1;
}

}  // namespace

std::string RegisterServer::describe() const {
    return user + "@" + host + ":" + std::to_string(port) + "/" + database;
}

std::string RegisterServer::target() const {
    // Fields joined by a character none of them can hold.
    return host + '\0' + std::to_string(port) + '\0' + database + '\0' + user;
}

bool ServerChosen(SettingsPort& settings) {
    const QString engine =
        QString::fromStdString(settings.readStr(kDataModuleSection, kEngineKey, kEngineSqlite));
    return engine.trimmed().compare(kEnginePostgreSql, Qt::CaseInsensitive) == 0;
}

RegisterServer ServerFromSettings(SettingsPort& settings) {
    RegisterServer s;
    s.host = settings.readStr(kDataModuleSection, kHostKey, "localhost");
    s.port = PortRead(settings.readStr(kDataModuleSection, kPortKey, "5432"));
    s.database = settings.readStr(kDataModuleSection, kDatabaseNameKey, "");
    s.user = settings.readStr(kDataModuleSection, kUserKey, "");
    s.tlsMode = settings.readStr(kDataModuleSection, kTlsModeKey, "prefer");
    return s;
}

void ServerToSettings(SettingsPort& settings, const RegisterServer& s) {
    settings.writeStr(kDataModuleSection, kEngineKey, kEnginePostgreSql);
    settings.writeStr(kDataModuleSection, kHostKey, s.host);
    settings.writeStr(kDataModuleSection, kPortKey, std::to_string(s.port));
    settings.writeStr(kDataModuleSection, kDatabaseNameKey, s.database);
    settings.writeStr(kDataModuleSection, kUserKey, s.user);
    settings.writeStr(kDataModuleSection, kTlsModeKey, s.tlsMode);
}

std::string ServerProblem(const RegisterServer& s) {
    if (s.host.empty()) return "サーバーの名前がありません。";
    if (s.port < 1 || s.port > 65535) return "サーバーのポート番号は 1 から 65535 までです。";
    if (s.database.empty()) return "データベース名がありません。";
    if (s.user.empty()) return "ユーザー名がありません。";
    if (!KnownTlsMode(s.tlsMode))
        return Format("暗号化の指定「%s」は使えません。", s.tlsMode) +
               "(disable, allow, prefer, require, verify-ca, verify-full)";
    return {};
}

RegisterServer ServerFromUri(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != "postgresql" && scheme != "postgres"))
        throw RegisterError(Format("「%s」はサーバーの指定として読めません。", text) +
                            "(postgresql://ユーザー@サーバー:ポート/データベース名)");
    if (!url.password().isEmpty())
        throw RegisterError("パスワードは指定に書かないで下さい。,"
                            "サーバーのパスワードファイル (~/.pgpass) に書くか、問われたときに入力して下さい。");
    RegisterServer s;
    s.host = url.host().toStdString();
    s.port = url.port(5432);
    s.database = url.path().mid(1).toStdString();
    s.user = url.userName().toStdString();
    const QUrlQuery query(url);
    if (query.hasQueryItem("host")) s.host = query.queryItemValue("host", QUrl::FullyDecoded).toStdString();
    if (query.hasQueryItem("port")) s.port = PortRead(query.queryItemValue("port").toStdString());
    if (query.hasQueryItem("sslmode")) s.tlsMode = query.queryItemValue("sslmode").toStdString();
    if (s.host.empty()) s.host = "localhost";
    const std::string problem = ServerProblem(s);
    if (!problem.empty()) throw RegisterError(problem);
    return s;
}

}  // namespace santei
