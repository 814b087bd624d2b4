/*
 * Shows a code page 932 table file as a grid, lets the user edit it and writes it back.
 * PrepareDialogs sets the paths, LoadFile or LoadLines fills Sg_, and AppendNewRow may add a last
 * row, for which FirstShow has a code asked. Edits set modified_, which tells whether cancelling
 * or opening another file would lose something. editMode_ switches between cell editing and row
 * selection, and direction_ (1 across, 2 down) steers Enter and line selection. Typed text sits in
 * an open cell editor until commitEditor, so saving, printing and the export call that first.
 */
#include "reports/pgrid_edit_f.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/format.h"
#include "engine/prescriptions.h"
#include "reports/grid_edit_print.h"
#include "register/qt_text.h"
#include "reports/table_grid.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/fonts.h"
#include "ui/grid_helpers.h"
#include "ui/settings_widgets.h"
#include "ui/string_grid.h"
#include "ui/text_files_ui.h"

namespace santei::reports {

namespace {

// Column titles and widths the form is built with (those of the reference
// intake table); a loaded file replaces them.
const char* const kDesignTitles[] = {
    "年齢CD", "活動", "性別", "年齢V", "年齢", "身長基準", "体重基準", "基礎代謝基準値 ",
    "ｴﾈﾙｷﾞ-", "蛋白質", "脂肪EG比", "A", "D", "E", "K", "B1", "B2", "ﾅｲｱｼﾝ", "B6", "葉酸",
    "B12", "ﾋﾞｵﾁﾝ", "ﾊﾟﾝﾄﾃﾝ酸", "C", "ｶﾙｼｳﾑ", "鉄", "りん", "ﾏｸﾞﾈｼｳﾑ", "ｶﾘｳﾑ", "銅", "ﾖｳ素",
    "ﾏﾝｶﾞﾝ", "ｾﾚﾝ", "亜鉛", "ｸﾛﾑ", "ﾓﾘﾌﾞﾃﾞﾝ"};
// The title list has 36 entries, so columns 36 to 44 start with an empty title; the std::size test
// in DesignGrid stops at the list's end.
constexpr int kDesignCols = 45;
// Seven entries, for columns 0 to 6. The literal 7 in DesignGrid has to follow this length, or the
// index runs past the array.
constexpr int kDesignWidths[] = {48, 30, 28, 34, 34, 50, 50};
constexpr int kDesignRowHeight = 18;
constexpr int kMaxFittedWidth = 160;

constexpr std::uint32_t kEditSelectColour = 0x00EDFEE2;
constexpr std::uint32_t kRowSelectColour = 0x00FFDDFF;
constexpr std::uint32_t kEvenRowColour = 0x00FEF0E4;

constexpr const char* kStatusText = " １日に必要な所要量を、設定します。";
constexpr const char* kStatusPanel =
    "エクセルで編集できます。編集後 *.csv ファイルで登録します。(*.txt ﾀﾌﾞ区切り　不可)";
constexpr const char* kFnameDesignText = "算定表";
constexpr const char* kUnreadableText =
    ",このファイルには,シフトJISとして読めない文字が,含まれています。,そのまま登録すると,その文字は「?」になります。,";
constexpr const char* kDiscardText = ",編集中の内容は,まだ登録されていません。,破棄して別のファイルを,開きますか？,";

}  // namespace

// BuildLayout must come before DesignGrid, which sets up both grids and ends in EditModeSet; that
// in turn uses the mode button, the hint label and the selection print button.
TPGridEditF::TPGridEditF(QWidget* parent) : ScreenDialog({kFormName, kCaption}, parent) {
    setObjectName(kFormName);
    ui::FontSubstitutionsInstall();
    BuildLayout();
    DesignGrid();
    saveFileName_ = QString();
}

TPGridEditF::~TPGridEditF() = default;

QToolButton* TPGridEditF::ToolButton(int tag, const QString& caption, const QString& hint,
                                     int icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("ToolButton%1").arg(tag));
    button->setProperty("tag", tag);
    button->setText(caption);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

void TPGridEditF::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(4);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    QToolButton* open = ToolButton(1, "開く", "編集するファイルを開きます。",
                                   QStyle::SP_DialogOpenButton);
    QToolButton* saveAs = ToolButton(2, "名前を付けて登録",
                                     "編集するファイルを名前を付けて、登録します。",
                                     QStyle::SP_DialogSaveButton);
    QToolButton* printAll = ToolButton(3, "印刷", "現在の表を印刷します。",
                                       QStyle::SP_FileDialogDetailedView);
    printSelectionBtn_ = ToolButton(4, "選択範囲印刷", "選択範囲を印刷します。",
                                    QStyle::SP_FileDialogListView);
    QToolButton* saveNew = ToolButton(5, "新規作成", "現在の内容で新たなﾌｧｲﾙを作ります。",
                                      QStyle::SP_FileIcon);
    editModeBtn_ = ToolButton(6, "編集モ－ド", "編集モ－ドに入ります。",
                              QStyle::SP_FileDialogContentsView);
    auto* excel = new QToolButton(this);
    excel->setObjectName("Sg_CallExelBtn");
    excel->setText("エクセル");
    excel->setToolTip("エクセルを呼びます");
    excel->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    excel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    excel->setAutoRaise(true);
    for (QToolButton* b : {open, saveAs, printAll, printSelectionBtn_, saveNew, editModeBtn_})
        tools->addWidget(b);
    tools->addSpacing(8);
    tools->addWidget(excel);
    tools->addSpacing(8);

    FnameCbox_ = new QComboBox(this);
    FnameCbox_->setObjectName("FnameCbox");
    FnameCbox_->setEditable(true);
    FnameCbox_->setToolTip("現在編集中のファイル名です。");
    FnameCbox_->setEditText(kFnameDesignText);
    FnameCbox_->setMinimumWidth(200);
    tools->addWidget(FnameCbox_, 1);
    outer->addLayout(tools);

    Sg_ = new ui::StringGrid(this);
    Sg_->setObjectName("Sg");
    outer->addWidget(Sg_, 1);
    // Kept hidden: PrintSelection copies the selected cells here and prints from this grid, so Sg_
    // stays as it is.
    Sg2_ = new ui::StringGrid(this);
    Sg2_->setObjectName("Sg2");
    Sg2_->hide();

    auto* buttons = new QHBoxLayout;
    TateYokoBtn_ = new QPushButton("横", this);
    TateYokoBtn_->setObjectName("TateYokoBtn");
    TateYokoBtn_->setToolTip("Enter で進む向き (横: 右へ, 縦: 下へ)");
    TateYokoBtn_->setFixedWidth(48);
    hintLabel_ = new QLabel(this);
    hintLabel_->setObjectName("HintLabel");
    auto* help = new QPushButton("ﾍﾙﾌﾟ", this);
    help->setObjectName("HelpBtn");
    OkBtn_ = new QPushButton("登録", this);
    OkBtn_->setObjectName("OkBtn");
    OkBtn_->setToolTip("表を登録します。");
    OkBtn_->setMinimumWidth(96);
    RetBtn_ = new QPushButton("戻る", this);
    RetBtn_->setObjectName("RetBtn");
    RetBtn_->setToolTip("登録せずに戻ります。");
    RetBtn_->setMinimumWidth(96);
    // Enter moves from cell to cell in the grid; with auto-default on, the same key reaching the
    // dialog could press one of these buttons.
    OkBtn_->setAutoDefault(false);
    RetBtn_->setAutoDefault(false);
    TateYokoBtn_->setAutoDefault(false);
    help->setAutoDefault(false);
    buttons->addWidget(TateYokoBtn_);
    buttons->addWidget(hintLabel_, 1);
    buttons->addWidget(help);
    buttons->addSpacing(16);
    buttons->addWidget(OkBtn_);
    buttons->addWidget(RetBtn_);
    outer->addLayout(buttons);

    outer->addWidget(StatusLineMake(kStatusText, kStatusPanel, true));

    rowCopyAct_ = new QAction("行のコピ－", this);
    rowCopyAct_->setObjectName("RowCopy");
    rowInsertAct_ = new QAction("行の挿入", this);
    rowInsertAct_->setObjectName("RowInsert");
    rowDeleteAct_ = new QAction("行の削除", this);
    rowDeleteAct_->setObjectName("RowDelete");
    cellsBlankAct_ = new QAction("ｶﾗﾑを空白に", this);
    cellsBlankAct_->setObjectName("CellsBlank");
    Sg_->addActions({rowCopyAct_, rowInsertAct_, rowDeleteAct_, cellsBlankAct_});
    // The menu acts on the row pressed; on the title row there is none.
    Sg_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Sg_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { GridMenuShow(at); });

    clickTimer_ = new QTimer(this);
    // GridClick starts this timer and a double click stops it, so a title click takes effect once
    // no second click has followed.
    clickTimer_->setSingleShot(true);

    connect(open, &QToolButton::clicked, this, [this] { OpenAsk(); });
    connect(saveAs, &QToolButton::clicked, this, [this] { SaveAsk(); });
    connect(saveNew, &QToolButton::clicked, this, [this] { SaveAsk(); });
    connect(printAll, &QToolButton::clicked, this, [this] { PrintAll(); });
    connect(printSelectionBtn_, &QToolButton::clicked, this, [this] { PrintSelection(); });
    connect(editModeBtn_, &QToolButton::clicked, this, [this] { EditModeSet(!editMode_); });
    connect(excel, &QToolButton::clicked, this, [this] { CallExcel(); });
    connect(OkBtn_, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(RetBtn_, &QPushButton::clicked, this, [this] { RetBtnClick(); });
    connect(TateYokoBtn_, &QPushButton::clicked, this, [this] { TateYokoBtnClick(); });
    connect(help, &QPushButton::clicked, this, [this] { HelpTopicShow(); });
    connect(rowCopyAct_, &QAction::triggered, this, [this] { RowCopy(); });
    connect(rowInsertAct_, &QAction::triggered, this, [this] { RowInsert(); });
    connect(rowDeleteAct_, &QAction::triggered, this, [this] { RowDelete(); });
    connect(cellsBlankAct_, &QAction::triggered, this, [this] { CellsBlank(); });
    connect(Sg_, &ui::StringGrid::cellClicked, this, [this](int c, int r) { GridClick(c, r); });
    connect(Sg_, &ui::StringGrid::cellDoubleClicked, this,
            [this](int c, int r) { GridDoubleClick(c, r); });
    connect(Sg_, &ui::StringGrid::cellEdited, this, [this] { modified_ = true; });
    // Starting a drag over the cells switches to cell editing.
    connect(Sg_, &ui::StringGrid::dragStarted, this, [this] {
        if (!editMode_) EditModeSet(true);
    });
    connect(clickTimer_, &QTimer::timeout, this, [this] { ClickTimerDone(); });
    Sg_->setKeyHandler([this](int& key, Qt::KeyboardModifiers m) { GridKey(key, m); });

    resize(1000, 640);
}

void TPGridEditF::DesignGrid() {
    const QFont font(ui::kPGothic, 9);
    for (ui::StringGrid* grid : {Sg_, Sg2_}) {
        grid->setFixedFont(font);
        grid->setDataFont(font);
        grid->setDefaultRowHeight(kDesignRowHeight);
        grid->setDefaultColWidth(64);
        grid->setColCount(kDesignCols);
        grid->setRowCount(2);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        grid->setColSizing(true);
    }
    for (int c = 0; c < kDesignCols; ++c) {
        Sg_->setColWidth(c, c < 7 ? kDesignWidths[c] : 64);
        if (c < static_cast<int>(std::size(kDesignTitles))) Sg_->setCell(c, 0, kDesignTitles[c]);
    }
    // Stripes the data area: with one title row, row 1 is white and row 2 tinted. Selected and
    // fixed cells return before the background is set and keep the grid's own colours.
    Sg_->setStyler([this](int col, int row, bool selected, ui::CellStyle& style) {
        if (selected || col < Sg_->fixedCols() || row < Sg_->fixedRows()) return;
        style.background = row % 2 == 1 ? QColor(Qt::white) : ui::BgrColor(kEvenRowColour);
    });
    EditModeSet(false);
}

// ------------------------------------------------------------ set-up

void TPGridEditF::SetPrintOptions(const std::set<int>& redLineRows, int rowsPerPage) {
    redLineRows_ = redLineRows;
    rowsPerPage_ = rowsPerPage;
}

// Derives the filter and the suffix for saving from the path: Table.csv gives extension_ ".csv"
// and the pattern "*.csv", a name without a suffix gives an empty extension_ and "*". The path is
// also what the first save dialog offers.
void TPGridEditF::PrepareDialogs(const QString& path) {
    dialogPath_ = path;
    const QString suffix = QFileInfo(path).suffix();
    extension_ = suffix.isEmpty() ? QString() : "." + suffix;
    const QString pattern = "*" + extension_;
    dialogFilter_ = ui::QtFileFilter(pattern + "|" + (extension_.isEmpty() ? "*" : pattern));
    saveFileName_ = path;
}

// To be called before LoadLines, which sizes the columns from this count. Striping and click
// handling read it from the grid when they run.
void TPGridEditF::SetFixedCols(int count) { Sg_->setFixedCols(count); }

// The early returns leave the grid untouched: a missing file gives no message, an unreadable one
// brings a warning. newRow_ is cleared even then, so AppendNewRow has to follow the load.
bool TPGridEditF::LoadFile(const QString& path) {
    newRow_ = false;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    const TextFileRead read = ReadCp932Lines(path.toStdString());
    if (!read.ok) {
        ui::FileAccessWarning(path);
        return false;
    }
    QStringList lines = Q(read.lines);
    // Trailing lines that are blank after trimming are no rows (the first stays).
    while (lines.size() > 1 && lines.back().trimmed().remove(QChar(0x3000)).isEmpty())
        lines.removeLast();
    fileName_ = Q(FileBaseName(path.toStdString()));
    // Names the settings section of the column widths after the file. FirstShow reads it and done
    // writes it, so the widths stored on closing belong to the file loaded last.
    widthSection_ = "CW" + fileName_;
    // Rows of a table loaded before are not carried into this one.
    Sg_->setRowCount(std::max<int>(static_cast<int>(lines.size()), Sg_->fixedRows() + 1));
    TableLinesToGrid(*Sg_, lines);
    FnameCbox_->setEditText(path);
    modified_ = false;
    if (!read.cleanText) ui::MsgInfo(kUnreadableText);
    return true;
}

// Takes the table from memory instead of a file. Three lines fill rows 0 to 2 and leave row 3
// blank at the end; that row is cleared explicitly because it may still hold cells of the former
// content.
void TPGridEditF::LoadLines(const QStringList& lines) {
    Sg_->beginUpdate();
    Sg_->setRowCount(static_cast<int>(lines.size()) + 1);
    // As wide as the widest line, so no empty design columns are written.
    Sg_->setColCount(Sg_->fixedCols() + 1);
    for (int i = 0; i < lines.size(); ++i) TableRowFromCommaText(*Sg_, i, lines[i]);
    Sg_->setRowCells(static_cast<int>(lines.size()), {});
    Sg_->endUpdate();
    // A list handed over is not in any file yet.
    modified_ = true;
}

// The old row count is the index of the new row. newRow_ makes FirstShow ask for the code, so the
// row has to be appended before that runs.
void TPGridEditF::AppendNewRow(const QString& commaText) {
    const int row = Sg_->rowCount();
    Sg_->setRowCount(row + 1);
    TableRowFromCommaText(*Sg_, row, commaText);
    newRow_ = true;
    modified_ = true;
}

// ------------------------------------------------------------ showing and closing

void TPGridEditF::FirstShow() {
    EditModeSet(false);
    // The last row becomes the current one, which is the appended row if there is one; the column
    // is kept out of the fixed ones.
    Sg_->setCurrent(std::max(Sg_->col(), Sg_->fixedCols()), Sg_->rowCount() - 1);
    // Widths the user set for this file win; a file opened the first time
    // gets its texts shown whole rather than cut at the design widths.
    if (!ui::GridWidthListLoad(widthSection_.toStdString(), "Sg", Sg_))
        GridWidenToTexts(*Sg_, kMaxFittedWidth);
    // Queued, so the question opens after FirstShow has returned to the event loop.
    if (newRow_) QMetaObject::invokeMethod(this, [this] { AskNewRowCode(); }, Qt::QueuedConnection);
}

// Offers the codes of the other rows as history and puts the answer, trimmed, into column 0 of the
// last row. Refusing ends the dialog as rejected, so the appended row is not saved.
void TPGridEditF::AskNewRowCode() {
    // The codes already in the file (the appended row left out).
    std::vector<std::string> lines;
    for (int r = 0; r + 1 < Sg_->rowCount(); ++r) lines.push_back(Sg_->cell(0, r).toStdString());
    QString history = ui::HistoryText(Q(PrescriptionCodes(lines)));
    QString code;
    if (ui::AskCode(history, code, kNewRowCodeMessage)) {
        Sg_->setCell(0, Sg_->rowCount() - 1, code.trimmed());
        modified_ = true;
        // The pointer waits on "登録", the next thing to press.
        QCursor::setPos(OkBtn_->mapToGlobal(OkBtn_->rect().center()));
        OkBtn_->setFocus();
    } else {
        codeRefused_ = true;
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
    }
}

// Stores the column widths on either result, and closed_ limits that to the first call. An editor
// still open is cancelled, not committed; on the way through "登録" its text has been committed
// already.
void TPGridEditF::done(int result) {
    if (!closed_) {
        closed_ = true;
        Sg_->cancelEditor();
        ui::GridWidthListSave(widthSection_.toStdString(), "Sg", Sg_);
    }
    ScreenDialog::done(result);
}

// ------------------------------------------------------------ saving

bool TPGridEditF::SaveTo(const QString& chosenPath) {
    // The commit comes first so that text still being typed is checked and written too. The checks
    // all stand before TextFileSave: a refused path, an empty table or a character outside Shift
    // JIS leaves the file as it was.
    Sg_->commitEditor();
    const QString path = TableSavePath(chosenPath, extension_);
    if (path.isEmpty()) return false;
    const QStringList lines = TableGridLines(*Sg_);
    if (lines.isEmpty()) return false;
    int col = 0, row = 0;
    if (TableFirstUnwritableCell(*Sg_, col, row)) {
        // Grid indexes start at 0 and the message counts from 1: row 4, column 2 is reported as
        // row 5, column 3.
        ui::MsgInfo(Q(Format(",%d 行目 %d 列目の文字は,シフトJISで保存できません。,"
                             "文字を直してから登録して下さい。,",
                             row + 1, col + 1)));
        // Takes the user to the cell to correct. For a cell in the titles the nearest data cell is
        // chosen, as the current cell is kept off the fixed ones.
        Sg_->setCurrent(std::max(col, Sg_->fixedCols()), std::max(row, Sg_->fixedRows()));
        return false;
    }
    if (!ui::TextFileSave(lines, path, false)) return false;
    // The file now holds what the grid shows, so modified_ can be cleared. widthSection_ is not
    // changed here: after saving under another name the widths still go to the loaded file's
    // section.
    FnameCbox_->setEditText(path);
    saveFileName_ = path;
    modified_ = false;
    return true;
}

bool TPGridEditF::SaveAsk() {
    Sg_->commitEditor();
    const QString chosen =
        ui::FileSaveAsk({ui::kFileDialogTitle, saveFileName_.isEmpty() ? dialogPath_ : saveFileName_,
                         dialogFilter_});
    if (chosen.isEmpty()) return false;
    return SaveTo(chosen);
}

// Saves and closes in one step. A save that fails leaves the dialog open with the edits still in
// the grid.
void TPGridEditF::OkBtnClick() {
    Sg_->commitEditor();
    const QString chosen =
        ui::FileSaveAsk({ui::kFileDialogTitle, saveFileName_.isEmpty() ? dialogPath_ : saveFileName_,
                         dialogFilter_});
    if (chosen.isEmpty()) {
        // Cancelled: the file already holds what the grid shows only when
        // nothing was changed since it was loaded or saved.
        if (!modified_) done(QDialog::Accepted);
        return;
    }
    if (SaveTo(chosen)) done(QDialog::Accepted);
}

void TPGridEditF::RetBtnClick() { done(QDialog::Rejected); }

bool TPGridEditF::ConfirmDiscard() {
    // A cell still being typed is an edit too (the tool button takes no focus).
    Sg_->commitEditor();
    // An unchanged table passes without a question; otherwise the user's answer decides.
    return !modified_ || ui::AskOkNoDefNo(ui::kDefaultTitle, kDiscardText, 11);
}

void TPGridEditF::OpenAsk() {
    if (!ConfirmDiscard()) return;
    const QString chosen = ui::FileOpenAsk({ui::kFileDialogTitle, dialogPath_, dialogFilter_});
    if (chosen.isEmpty()) return;
    LoadFile(chosen);
}

// ------------------------------------------------------------ modes and clicks

void TPGridEditF::EditModeSet(bool on) {
    // Changes the grid, hint, selection colour and buttons together, so the mode is to be switched
    // through here and not by setting editMode_. Printing a selection is disabled while cells are
    // edited, and the mode button then looks pressed.
    editMode_ = on;
    QString hint;
    ui::GridEditModeSet(*Sg_, on, hint);
    editModeBtn_->setToolTip(hint);
    hintLabel_->setText(hint);
    Sg_->setSelectionColours(ui::BgrColor(on ? kEditSelectColour : kRowSelectColour),
                             QColor(Qt::black), false);
    printSelectionBtn_->setEnabled(!on);
    editModeBtn_->setDown(on);
}

void TPGridEditF::GridClick(int col, int row) {
    clickCol_ = col;
    clickRow_ = row;
    // A first click can't yet be told from the start of a double click, so the double-click time
    // is waited out; clickCol_ and clickRow_ hold the cell until then.
    clickTimer_->start(QApplication::doubleClickInterval());
}

// Stopping the timer drops the pending single click, so a double click on a title toggles the mode
// without also selecting a line.
void TPGridEditF::GridDoubleClick(int, int) {
    clickTimer_->stop();
    EditModeSet(!editMode_);
}

void TPGridEditF::ClickTimerDone() { TitleClick(clickCol_, clickRow_); }

// A click on a title selects its line and sets the direction of Enter. With one fixed row and
// column, column 0, row 5 selects row 5 and sets 1; column 3, row 0 selects column 3 and sets 2.
// The corner, data cells and negative positions change nothing. With several fixed rows or
// columns, the one next to the data reacts.
void TPGridEditF::TitleClick(int col, int row) {
    if (col < 0 || row < 0) return;
    if (col < Sg_->fixedCols() && row < Sg_->fixedRows()) return;  // the corner
    if (col == Sg_->fixedCols() - 1 && row >= Sg_->fixedRows()) {
        direction_ = 1;
        Sg_->setRow(row);
        ui::GridLineSelect(*Sg_, 1);
    } else if (row == Sg_->fixedRows() - 1 && col >= Sg_->fixedCols()) {
        direction_ = 2;
        Sg_->setCol(col);
        ui::GridLineSelect(*Sg_, 2);
    } else {
        return;
    }
    TateYokoBtn_->setText(direction_ == 1 ? "横" : "縦");
}

// Enter moves on in the direction set by the titles or the direction button and is then zeroed in
// the caller's variable; other keys are left as they came.
void TPGridEditF::GridKey(int& key, Qt::KeyboardModifiers) {
    if (!ui::IsEnterKey(key)) return;
    ui::GridEnterNav(*Sg_, key, direction_);
    key = 0;
}

// Flipping the direction also selects a line that way, so the selection agrees with the button's
// caption.
void TPGridEditF::TateYokoBtnClick() {
    direction_ = direction_ == 1 ? 2 : 1;
    TateYokoBtn_->setText(direction_ == 1 ? "横" : "縦");
    ui::GridLineSelect(*Sg_, direction_);
}

// ------------------------------------------------------------ row commands

void TPGridEditF::GridMenuShow(const QPoint& at) {
    int col = 0, row = 0;
    // False both outside the cells and on a title row, which greys the three row commands.
    // Blanking cells stays available, as it works on the selection and not on a row.
    const bool onRow = Sg_->mouseToCell(at, col, row) && row >= Sg_->fixedRows();
    for (QAction* rowCommand : {rowCopyAct_, rowInsertAct_, rowDeleteAct_})
        rowCommand->setEnabled(onRow);
    QMenu menu(this);
    menu.setObjectName("GridMenu");
    menu.addActions(Sg_->actions());
    menu.exec(Sg_->viewport()->mapToGlobal(at));
    // The actions belong to the grid and outlive this menu, so they would otherwise stay disabled
    // after it closes.
    for (QAction* rowCommand : {rowCopyAct_, rowInsertAct_, rowDeleteAct_}) rowCommand->setEnabled(true);
}

void TPGridEditF::RowCopy() {
    // Text still being typed goes into its cell first, so the copied row includes it.
    Sg_->commitEditor();
    TableRowCopy(*Sg_, Sg_->row());
    modified_ = true;
}

void TPGridEditF::RowInsert() {
    Sg_->commitEditor();
    TableRowInsert(*Sg_, Sg_->row());
    modified_ = true;
}

void TPGridEditF::RowDelete() {
    // The row is about to go, so its typed text is dropped instead of committed. modified_ is set
    // only when GridRowDelete reports that it removed the row.
    Sg_->cancelEditor();
    if (GridRowDelete(*Sg_, Sg_->row())) modified_ = true;
}

void TPGridEditF::CellsBlank() {
    // Text still being typed is committed before the clearing, so it can't come back over a
    // blanked cell.
    Sg_->commitEditor();
    ui::GridCellsClear(*Sg_, Sg_->selection());
    modified_ = true;
}

// ------------------------------------------------------------ printing and export

void TPGridEditF::PrintAll() {
    Sg_->commitEditor();
    PrintGrid(*Sg_, rowsPerPage_);
}

void TPGridEditF::PrintSelection() {
    Sg_->commitEditor();
    const ui::GridRect sel = Sg_->selection();
    // The difference must be at least 2: top 3 and bottom 4 print nothing, top 3 and bottom 5
    // print.
    if (sel.bottom - sel.top <= 1) return;
    ui::GridSelectionCopy(*Sg_, *Sg2_);
    // A short selection lowers the rows per page: with rowsPerPage_ at 40, 12 copied rows give 17,
    // while 60 copied rows stay at 40.
    PrintGrid(*Sg2_, std::min(rowsPerPage_, Sg2_->rowCount() + 5));
}

void TPGridEditF::PrintGrid(ui::StringGrid& grid, int rowsPerPage) {
    // The title comes from the name box, which LoadFile and SaveTo fill but the user can also
    // overwrite.
    const QString title = Q(FileBaseName(FnameCbox_->currentText().toStdString()));
    GridEditPrint(grid, title, rowsPerPage, redLineRows_);
}

// Hands over the grid and not the saved file, so changes that are not yet saved are included.
void TPGridEditF::CallExcel() {
    Sg_->commitEditor();
    ui::GridToExcel(*Sg_);
}

}  // namespace santei::reports
