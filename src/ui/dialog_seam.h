#pragma once
// The one door through which every dialog of the program is asked: message
// boxes, the program's own small dialogs, the folder chooser and the file
// dialogs. The program uses the real forms; a test installs ScriptedDialogs,
// which answers from a queue and records every request, so no test ever
// blocks in a modal loop.
//
// How a test scripts answers:
//
//     santei::ui::ScriptedDialogs dialogs;      // installed until it goes out of scope
//     dialogs.Ok();                             // next dialog: OK / Yes
//     dialogs.No();                             // next dialog: NO / abort / cancel
//     dialogs.Choose(2);                        // next AskChoice: the third item
//     dialogs.Type("減塩食");                   // next AskInput: text typed, Enter, OK
//     dialogs.Answer({.ok = true, .text = "/tmp/x"});  // any answer (folder, file ...)
//     dialogs.Path("/tmp/sheet.pdf");           // next print dialog: print to this PDF file
//
//     bool saved = SomeScreenAction();          // calls AskRegister, AskInput ...
//
//     ASSERT_EQ(dialogs.Asked().size(), 2u);
//     EXPECT_EQ(dialogs.Asked()[0].kind, santei::ui::DialogKind::YesNo);
//     EXPECT_EQ(dialogs.Asked()[0].text, ",設 定 内 容 を,  登録しますか？,");
//     EXPECT_EQ(dialogs.Unanswered(), 0);       // no dialog came without an answer
//
// A request that finds the queue empty is recorded, counted in Unanswered()
// and answered as cancel.
#include <QString>
#include <QStringList>

class QPrinter;

#include <deque>
#include <optional>
#include <vector>

namespace santei::ui {

enum class DialogKind {
    Info,        // MsgInfo: the standard box with one Yes button
    AskYes,      // MsgAskYes: the standard box with Yes and No
    Check,       // MsgCheck (TPMesCheckF)
    YesNo,       // AskYesNo and its forms (TYesOrNo3F)
    Input,       // AskInput, AskCode, AskNewName (TYesInpF)
    Choice,      // AskChoice, AskChoiceMenu (TYesSelF)
    Folder,      // FolderChoose
    OpenFile,    // a file open dialog
    SaveFile,    // a file save dialog
    Print,       // the print dialog on `printer`; a scripted answer's text is a PDF file to print to
    Fatal,       // FatalExit's message; the program ends after it
    Password,    // a password field whose characters are not shown; never kept in a history
    ServerSettings,  // the register server's settings (items in, edited items out: server_settings_form.h)
};

// Text of a kind for test messages ("YesNo", "Input" ...).
const char* DialogKindName(DialogKind kind);

// What the program asks. Fields a kind does not use stay empty.
struct DialogRequest {
    DialogKind kind = DialogKind::Info;
    QString title{};        // caption or title strip; empty hides the strip
    QString text{};         // the message as comma text, exactly as the caller gave it
    QStringList items{};    // Input: the history; Choice: the items
    QString value{};        // Input: the starting text; Folder, files: the initial folder;
                            // Print: the PDF file proposed, when the printer writes one
    QString okCaption{};
    QString noCaption{};
    bool showNo = true;
    bool cursorOnOk = true;
    bool dropDown = false;  // Input: the list opens at once
    int fontSize = 0;
    int helpTopic = 0;      // Choice: the help button's topic, 0 for none
    QString filter{};       // file dialogs: Qt filter text ("Text files (*.txt *.TXT)")
    QString rootFolder{};   // Folder: the tree starts here when given
    QPrinter* printer = nullptr;  // Print: the printer the dialog sets up
};

// What the user answered.
struct DialogAnswer {
    bool ok = false;        // OK / Yes (false: NO, abort, cancel, closed)
    int index = -1;         // Choice: the item clicked
    QString text{};         // Input: the text at OK; Folder, files: the chosen path
    // Input: the history as the dialog left it; unset keeps the caller's list.
    // ServerSettings: the settings as the user left them.
    std::optional<QStringList> items{};
    // Input: the text was entered with Enter before OK, so it went to the top
    // of the history (the dialog's own history rule is applied to the request's items).
    bool enterPressed = false;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogAnswer Run(const DialogRequest& request) = 0;
};

// The service in use: the scripted one a test installed, else the real forms.
DialogService& Dialogs();

// Scripted answers for tests; installs itself for its lifetime (they nest).
class ScriptedDialogs : public DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    ScriptedDialogs& Answer(const DialogAnswer& answer);
    ScriptedDialogs& Ok();
    ScriptedDialogs& No();
    ScriptedDialogs& Choose(int index);
    // Types the text, presses Enter (history rule), then OK or NO.
    ScriptedDialogs& Type(const QString& text, bool ok = true);
    // Chooses a folder or file path (ok) .
    ScriptedDialogs& Path(const QString& path);

    DialogAnswer Run(const DialogRequest& request) override;

    const std::vector<DialogRequest>& Asked() const { return asked_; }
    const DialogRequest& Last() const { return asked_.back(); }
    int Unanswered() const { return unanswered_; }
    int Pending() const { return static_cast<int>(answers_.size()); }
    void Clear();

private:
    std::deque<DialogAnswer> answers_;
    std::vector<DialogRequest> asked_;
    int unanswered_ = 0;
    DialogService* previous_ = nullptr;
};

// The history rule of the text entry dialog: the trimmed text, when not
// empty, goes to the top of the list and an equal entry further down is
// removed.
QStringList InputHistoryPush(const QStringList& history, const QString& text);

// The real forms (dialog_forms.cpp). Exposed for the demo program.
DialogAnswer RunRealDialog(const DialogRequest& request);

}  // namespace santei::ui
