/*
 * Lets the user edit a list of lines as plain text; SetLines puts them in and Lines reads them
 * back once the dialog has ended with OK. Menu items and tool buttons share one set of QActions,
 * which work on Memo1_ or on files. openFileName_, or dialogPath_ while that is empty, is where
 * the file dialogs start, and it also gives the print dialog its name. SpinEdit1_ holds the one
 * font size that the memo, the printout and the settings use.
 */
#include "reports/pfedit_f.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/codepage.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "register/qt_text.h"
#include "reports/form_image_print.h"
#include "reports/print_canvas.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/fonts.h"
#include "ui/input_helpers.h"
#include "ui/text_files_ui.h"

namespace santei::reports {

namespace k = settings_keys;

namespace {

constexpr std::uint32_t kMemoColour = 0x00FFEBDB;
constexpr int kClientWidth = 623;
constexpr int kClientHeight = 600;
constexpr int kHintPanelWidth = 400;
constexpr const char* kOkHint = "編集結果を呼び出し元に、反映します。";
constexpr const char* kRetHint = "編集結果を破棄し、中断します。";
constexpr const char* kUnreadableText =
    ",このファイルには,シフトJISとして読めない文字が,含まれています。,読めない文字は「?」で表示されます。,";
constexpr const char* kNoFileText = ",ファイルを読めませんでした。,";

}  // namespace

TPFEditF::TPFEditF(QWidget* parent) : ScreenDialog({kFormName, kCaption}, parent) {
    setObjectName("TPFEditF");
    ui::FontSubstitutionsInstall();
    BuildLayout();
    resize(kClientWidth, kClientHeight);
    // The placement comes back when the editor is made, the font size with it.
    PlacementRestore();
    ZoomSet(IniReadInt(k::kPFEditF, k::kSpinEdit1, k::kSpinEdit1Default));
}

// The menus are built before the tool row, whose buttons look their actions up by object name. The
// menu handlers touch Memo1_ when triggered, so it may still be null while they are connected.
void TPFEditF::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    auto* bar = new QMenuBar(this);
    bar->setObjectName("MainMenu1");
    BuildMenus(bar);
    outer->setMenuBar(bar);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    // Ties a button to a menu action, so both run the same handler. setDefaultAction copies the
    // action's text into the button, so the short caption has to be set after it.
    auto toolButton = [this, tools](const char* name, const QString& text, QAction* action) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setDefaultAction(action);
        button->setText(text);
        button->setAutoRaise(true);
        tools->addWidget(button);
    };
    // These names must match the ones given in BuildMenus: findChild returns null for an unknown
    // name, and the button would then do nothing.
    toolButton("NewBtn", "新規", findChild<QAction*>("FileNew"));
    toolButton("OpenBtn", "開く", findChild<QAction*>("FileOpen"));
    toolButton("SaveBtn", "保存", findChild<QAction*>("FileSave"));
    toolButton("PrintBtn", "印刷", findChild<QAction*>("FilePrint"));
    tools->addSpacing(8);
    toolButton("CutBtn", "切り取り", findChild<QAction*>("EditCut"));
    toolButton("CopyBtn", "コピー", findChild<QAction*>("EditCopy"));
    toolButton("PasteBtn", "貼り付け", findChild<QAction*>("EditPaste"));
    toolButton("UndoBtn", "元に戻す", findChild<QAction*>("EditUndo"));
    tools->addSpacing(8);
    tools->addWidget(new QLabel("文字", this));
    SpinEdit1_ = new QSpinBox(this);
    SpinEdit1_->setObjectName("SpinEdit1");
    SpinEdit1_->setRange(5, 50);
    tools->addWidget(SpinEdit1_);
    tools->addStretch(1);
    OkBtn_ = new QPushButton("OK", this);
    OkBtn_->setObjectName("OkBtn");
    OkBtn_->setToolTip(kOkHint);
    RetBtn_ = new QPushButton("戻る", this);
    RetBtn_->setObjectName("RetBtn");
    RetBtn_->setToolTip(kRetHint);
    for (QPushButton* b : {OkBtn_, RetBtn_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        tools->addWidget(b);
    }
    outer->addLayout(tools);

    Memo1_ = new QPlainTextEdit(this);
    Memo1_->setObjectName("Memo1");
    QFont font(ui::kGothic);
    font.setBold(true);
    Memo1_->setFont(font);
    QPalette palette = Memo1_->palette();
    palette.setColor(QPalette::Base, ui::BgrColor(kMemoColour));
    palette.setColor(QPalette::Window, ui::BgrColor(kMemoColour));  // the margins too
    Memo1_->setPalette(palette);
    Memo1_->setAutoFillBackground(true);
    Memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui::MemoMarginsSet(Memo1_, 50, 10);
    ui::ImeModeSet(Memo1_, 1);
    outer->addWidget(Memo1_, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");
    status_ = new QLabel(kDesignStatus, statusBar);
    status_->setObjectName("StatusPanel1");
    status_->setFixedWidth(kHintPanelWidth);
    status_->setAlignment(Qt::AlignCenter);
    statusBar->addWidget(status_);
    outer->addWidget(statusBar);

    connect(SpinEdit1_, &QSpinBox::valueChanged, this, [this](int n) { ZoomSet(n); });
    // Fires for text set by the program too. SetLines therefore clears the panel afterwards, while
    // OpenAsk leaves the hint standing, since the opened text has still to be handed back.
    connect(Memo1_, &QPlainTextEdit::textChanged, this,
            [this] { status_->setText(kEditedStatus); });
    connect(OkBtn_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(RetBtn_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TPFEditF::BuildMenus(QMenuBar* bar) {
    // Makes an action owned by the dialog, which lets findChild reach it. An empty key sets no
    // shortcut, and with a null menu the caller places the action itself.
    auto add = [this](QMenu* menu, const char* name, const QString& text,
                      const QKeySequence& key, auto handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!key.isEmpty()) action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        if (menu) menu->addAction(action);
        return action;
    };
    QMenu* file = bar->addMenu("ファイル");
    file->setObjectName("FileMenu");
    add(file, "FileNew", "新規作成(&N)", QKeySequence("Ctrl+N"), [this] { NewFile(); });
    add(file, "FileOpen", "開く(&O)...", QKeySequence("Ctrl+O"), [this] { OpenAsk(); });
    add(file, "FileSave", "上書き保存(&S)", QKeySequence("Ctrl+S"), [this] { SaveAsk(); });
    add(file, "FileSaveAs", "名前をつけて保存(&A)...", QKeySequence(), [this] { SaveAsk(); });
    file->addSeparator();
    add(file, "FilePrint", "印刷(&P)", QKeySequence("Ctrl+P"), [this] { PrintMemo(); });
    file->addSeparator();
    add(file, "FileExit", "終了(&X)", QKeySequence(), [this] { done(QDialog::Rejected); });

    QMenu* edit = bar->addMenu("編集");
    edit->setObjectName("EditMenu");
    add(edit, "EditUndo", "元に戻す(&U)", QKeySequence("Ctrl+Z"), [this] { Memo1_->undo(); });
    edit->addSeparator();
    add(edit, "EditCut", "切り取り(&T)", QKeySequence("Ctrl+X"), [this] { Memo1_->cut(); });
    add(edit, "EditCopy", "コピー(&C)", QKeySequence("Ctrl+C"), [this] { Memo1_->copy(); });
    add(edit, "EditPaste", "貼り付け(&P)", QKeySequence("Ctrl+V"), [this] { Memo1_->paste(); });
    edit->addSeparator();
    add(edit, "EditSelectAll", "全てを選択(&L)", QKeySequence(), [this] { Memo1_->selectAll(); });

    QAction* ok = add(nullptr, "MenuOk", "OK", QKeySequence(), [this] { done(QDialog::Accepted); });
    ok->setToolTip(kOkHint);
    bar->addAction(ok);
    QAction* back =
        add(nullptr, "MenuRet", "戻る", QKeySequence(), [this] { done(QDialog::Rejected); });
    back->setToolTip(kRetHint);
    bar->addAction(back);
}

// Drops one empty piece at the end of the split. A memo of "a", break, "b", break splits into
// three pieces and gives two lines; one more break at the end leaves an empty third line. An empty
// memo gives an empty list.
QStringList TPFEditF::Lines() const {
    QStringList lines = Memo1_->toPlainText().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// Makes the caller's lines the starting state: undo can't step back past them, and the panel is
// cleared last because setPlainText has just put the edited hint there.
void TPFEditF::SetLines(const QStringList& lines) {
    Memo1_->setPlainText(lines.join('\n'));
    Memo1_->document()->clearUndoRedoStacks();
    status_->clear();
}

QString TPFEditF::HintText() const { return status_->text(); }

// Remembers the paths without reading a file. Folder C:/memo with a.txt sets both to
// C:/memo/a.txt; without a name openFileName_ is emptied and the dialogs start in the folder.
void TPFEditF::DirSet(const QString& folder, const QString& fileName) {
    dialogPath_ = fileName.isEmpty() ? folder : folder + "/" + fileName;
    openFileName_ = fileName.isEmpty() ? QString() : dialogPath_;
}

void TPFEditF::NewFile() { Memo1_->clear(); }

bool TPFEditF::OpenAsk() {
    const QString chosen = ui::FileOpenAsk(
        {ui::kFileDialogTitle, openFileName_.isEmpty() ? dialogPath_ : openFileName_,
         ui::QtFileFilter(kFilter)});
    if (chosen.isEmpty()) return false;
    const TextFileRead read = ReadCp932Lines(Std(chosen));
    // A folder counts as unreadable too. Both checks stand before setPlainText, which is what
    // keeps the memo and openFileName_ as they were.
    if (!read.ok || QFileInfo(chosen).isDir()) {
        ui::MsgInfo(kNoFileText);
        return false;
    }
    QStringList lines;
    for (const std::string& line : read.lines) lines << Q(line);
    Memo1_->setPlainText(lines.join('\n'));
    openFileName_ = chosen;
    if (!read.cleanText) ui::MsgInfo(kUnreadableText);
    return true;
}

bool TPFEditF::SaveAsk() {
    const QString chosen = ui::FileSaveAsk(
        {ui::kFileDialogTitle, openFileName_.isEmpty() ? dialogPath_ : openFileName_,
         ui::QtFileFilter(kFilter)});
    if (chosen.isEmpty()) return false;
    return SaveTo(chosen);
}

bool TPFEditF::SaveTo(const QString& path) {
    if (!ui::MemoSaveTextAsked(*Memo1_, path)) return false;
    // Reached after a successful write, so a refused or failed one leaves the dialogs preset to
    // the former file.
    openFileName_ = path;
    return true;
}

// Puts each memo line on one printed line. The print dialog gets the file name without its last
// suffix (notes.old.txt gives notes.old), or the window title when no file is known.
bool TPFEditF::PrintMemo() {
    if (!PrintDialogAsk(QFileInfo(openFileName_).completeBaseName().isEmpty() ? windowTitle()
                                                                          : QFileInfo(openFileName_).completeBaseName()))
        return false;
    try {
        PrintDocBegin(0);
        QPainter& p = Canvas();
        QFont font = Memo1_->font();
        font.setPointSize(SpinEdit1_->value());
        p.setFont(font);
        // Measured for the canvas's device, not the screen, so line height and page height are in
        // the same pixels.
        const QFontMetrics metrics(p.font(), p.device());
        const int lineHeight = metrics.lineSpacing();
        const int bottom = Metrics().heightPx;
        int y = 0;
        for (const QString& line : Lines()) {
            // With a line height of 100 and a page of 250, lines go to 0 and 100; at 200 the sum
            // is 300, so a new page starts and y returns to 0. Without the y > 0 test a line
            // taller than the page would first leave an empty page.
            if (y > 0 && y + lineHeight > bottom) {
                PrintNewPage();
                p.setFont(font);
                y = 0;
            }
            // drawText takes the baseline, so the ascent is added to put the line's top at y.
            p.drawText(0, y + metrics.ascent(), line);
            y += lineHeight;
        }
        PrintDocEnd();
        return true;
    } catch (const PrintError& e) {
        // PrintDocBegin itself may have thrown, and then there is no document to abort.
        if (PrintDocActive()) PrintDocAbort();
        ui::MsgInfo(QString::fromStdString(e.what()));
        return false;
    }
}

// The size goes through the spin box and is read back from it, so 72 ends as 50 and 3 as 5. Family
// and bold are kept from the memo's present font.
void TPFEditF::ZoomSet(int size) {
    {
        // Without the blocker setValue would emit valueChanged, whose handler calls ZoomSet again.
        const QSignalBlocker quiet(SpinEdit1_);
        SpinEdit1_->setValue(size);  // held within 5 to 50
    }
    QFont font = Memo1_->font();
    font.setPointSize(SpinEdit1_->value());
    Memo1_->setFont(font);
}

// The size is stored on OK and on cancel alike; stored_ keeps a second call from writing it again.
void TPFEditF::done(int result) {
    if (!stored_) {
        stored_ = true;
        IniWriteInt(k::kPFEditF, k::kSpinEdit1, SpinEdit1_->value());
    }
    ScreenDialog::done(result);
}

}  // namespace santei::reports
