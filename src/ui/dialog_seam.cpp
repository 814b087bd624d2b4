#include "ui/dialog_seam.h"

#include "ui/cursors.h"

namespace santei::ui {

namespace {

class RealDialogs : public DialogService {
public:
    DialogAnswer Run(const DialogRequest& request) override {
        const WaitCursorPause arrow;  // a question during a wait is answered with the arrow
        return RunRealDialog(request);
    }
};

RealDialogs& Real() {
    static RealDialogs real;
    return real;
}

DialogService* installed = nullptr;

}  // namespace

const char* DialogKindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Info: return "Info";
    case DialogKind::AskYes: return "AskYes";
    case DialogKind::Check: return "Check";
    case DialogKind::YesNo: return "YesNo";
    case DialogKind::Input: return "Input";
    case DialogKind::Choice: return "Choice";
    case DialogKind::Folder: return "Folder";
    case DialogKind::OpenFile: return "OpenFile";
    case DialogKind::SaveFile: return "SaveFile";
    case DialogKind::Print: return "Print";
    case DialogKind::Fatal: return "Fatal";
    case DialogKind::Password: return "Password";
    case DialogKind::ServerSettings: return "ServerSettings";
    }
    return "?";
}

DialogService& Dialogs() {
    return installed ? *installed : static_cast<DialogService&>(Real());
}

ScriptedDialogs::ScriptedDialogs() : previous_(installed) { installed = this; }

ScriptedDialogs::~ScriptedDialogs() { installed = previous_; }

ScriptedDialogs& ScriptedDialogs::Answer(const DialogAnswer& answer) {
    answers_.push_back(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::Ok() { return Answer({.ok = true}); }

ScriptedDialogs& ScriptedDialogs::No() { return Answer({.ok = false}); }

ScriptedDialogs& ScriptedDialogs::Choose(int index) {
    return Answer({.ok = true, .index = index});
}

ScriptedDialogs& ScriptedDialogs::Type(const QString& text, bool ok) {
    return Answer({.ok = ok, .text = text, .enterPressed = true});
}

ScriptedDialogs& ScriptedDialogs::Path(const QString& path) {
    return Answer({.ok = true, .text = path});
}

DialogAnswer ScriptedDialogs::Run(const DialogRequest& request) {
    asked_.push_back(request);
    if (answers_.empty()) {
        ++unanswered_;
        return {};
    }
    DialogAnswer answer = answers_.front();
    answers_.pop_front();
    if (request.kind == DialogKind::Input && !answer.items) {
        answer.items = answer.enterPressed ? InputHistoryPush(request.items, answer.text)
                                           : request.items;
    }
    return answer;
}

void ScriptedDialogs::Clear() {
    answers_.clear();
    asked_.clear();
    unanswered_ = 0;
}

QStringList InputHistoryPush(const QStringList& history, const QString& text) {
    const QString entry = text.trimmed();
    if (entry.isEmpty()) return history;
    QStringList result = history;
    result.removeAll(entry);
    result.prepend(entry);
    return result;
}

}  // namespace santei::ui
