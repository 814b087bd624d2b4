#include "app/seam_answers.h"

#include <QDir>
#include <QFileInfo>

#include "register/qt_text.h"
#include "register/register_server.h"
#include "ui/server_settings_form.h"
#include "ui/dialog_seam.h"
#include "ui/dialogs.h"
#include "ui/system_services.h"

namespace santei::app {

bool SeamFolderAsker::askContinue(const std::string& title, const std::string& text) {
    return ui::AskContinueStop(Q(title), Q(text), 11);
}

std::string SeamFolderAsker::chooseFolder(const std::string& title, const std::string& start) {
    const QString initial = Q(start);
    const bool initialExists = !initial.isEmpty() && QFileInfo(initial).isDir();
    const ui::DialogAnswer answer = ui::Dialogs().Run(
        {.kind = ui::DialogKind::Folder, .title = Q(title),
         .value = initialExists ? initial : QString()});
    if (!answer.ok || answer.text.isEmpty() || !QFileInfo(answer.text).isDir()) return {};
    return QDir::cleanPath(answer.text).toStdString();
}

bool SeamFolderAsker::askNewRegister(const std::string& title, const std::string& text) {
    return ui::AskOkNoDefNo(Q(title), Q(text), 11);
}

bool SeamFolderAsker::askRestore(const std::string& title, const std::string& text) {
    return ui::AskYesNo(Q(title), Q(text), 11, "戻す", "戻さない", true, true);
}

std::string SeamFolderAsker::askPassword(const std::string& title, const std::string& text) {
    const ui::DialogAnswer answer =
        ui::Dialogs().Run({.kind = ui::DialogKind::Password, .title = Q(title), .text = Q(text)});
    return answer.ok ? answer.text.toStdString() : std::string();
}

bool SeamFolderAsker::editServer(const std::string& title, const std::string& message,
                                 RegisterServer& server, bool& useServer, std::string& password) {
    QStringList items(ui::kServerItemCount);
    items[ui::kServerEngineItem] = useServer ? kEnginePostgreSql : kEngineSqlite;
    items[ui::kServerHostItem] = Q(server.host);
    items[ui::kServerPortItem] = QString::number(server.port);
    items[ui::kServerDatabaseItem] = Q(server.database);
    items[ui::kServerUserItem] = Q(server.user);
    items[ui::kServerTlsItem] = Q(server.tlsMode);
    const ui::DialogAnswer answer = ui::Dialogs().Run(
        {.kind = ui::DialogKind::ServerSettings, .title = Q(title), .text = Q(message), .items = items});
    // The password field is the form's last item and may be left out.
    if (!answer.ok || !answer.items || answer.items->size() < ui::kServerPasswordItem) return false;
    const QStringList& v = *answer.items;
    useServer = v[ui::kServerEngineItem] != kEngineSqlite;
    server.host = v[ui::kServerHostItem].trimmed().toStdString();
    bool portOk = false;
    const int port = v[ui::kServerPortItem].toInt(&portOk);
    server.port = portOk ? port : -1;
    server.database = v[ui::kServerDatabaseItem].trimmed().toStdString();
    server.user = v[ui::kServerUserItem].trimmed().toStdString();
    server.tlsMode = v[ui::kServerTlsItem].trimmed().toStdString();
    password = v.size() > ui::kServerPasswordItem ? v[ui::kServerPasswordItem].toStdString() : "";
    return true;
}

void SeamFolderAsker::fatalExit() { ui::FatalExit(); }

bool SeamCompTestQuestions::AskContinueStop(const std::string& title, const std::string& text,
                                            int fontSize) {
    return ui::AskContinueStop(Q(title), Q(text), fontSize);
}

bool SeamCompTestQuestions::AskOkNoDefNo(const std::string& title, const std::string& text,
                                         int fontSize) {
    return ui::AskOkNoDefNo(Q(title), Q(text), fontSize);
}

}  // namespace santei::app
