/*
 * Lets the user enter head counts by age band, activity level and stage, and turns the accepted
 * table into rows of the group grid. JinKouse_Call runs the dialog and, on acceptance, stores its
 * lines and counts in one shared record; JinKouse2Grp later appends the rows made from those
 * lines, so it has to be called after it. Inside the dialog the grid cells hold the counts, and
 * the totals are worked out again from them after each edit, load or clearing. modified_ follows
 * unsaved changes and decides whether OK offers to save the table first.
 */
#include "screens/group/ejin_in_kouse_f.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/comma_text.h"
#include "common/dates.h"
#include "common/fields.h"
#include "common/text_files.h"
#include "engine/group_table.h"
#include "register/qt_text.h"
#include "reports/table_grid.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/grid_helpers.h"
#include "ui/help.h"
#include "ui/screen_seam.h"
#include "ui/string_grid.h"
#include "ui/text_files_ui.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

namespace {

constexpr int kFirstBandCol = 2;
constexpr const char* kLevelTitles[3] = {" Ⅰ　（低い）", "Ⅱ　（普通）", "Ⅲ　（高い）"};
constexpr const char* kJinFilter = "人員構成|*.txt";
constexpr const char* kOfferTitle = "保存した人員構成表を開く（新しく数えるときは取消）";

// Tells the cells for counts from the titles, stage labels, subtotals and totals around them.
bool InputCell(int col, int row) {
    return col >= kFirstBandCol && col < kFirstBandCol + kJinBands && row >= 1 &&
           row <= kJinInputRows;
}

}  // namespace

// One record for the whole run of the program. It carries the last accepted counts into the next
// opening of the dialog and the lines over to JinKouse2Grp.
JinKouseShare& JinKouseShared() {
    static JinKouseShare share;
    return share;
}

TEJinInKouseF::TEJinInKouseF(const QString& baseFolder, QWidget* parent)
    : reports::ScreenDialog({"EJinInKouseF", "人員構成表", "30"}, parent), baseFolder_(baseFolder) {
    setObjectName("TEJinInKouseF");
    Build();
    resize(1000, 760);
}

void TEJinInKouseF::Build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 2);
    root->addWidget(ButtonBar());
    GridBuild();
    root->addWidget(Sg, 1);
    root->addWidget(StatusLineMake("年齢帯ごとの人数を入力します。"));
}

QWidget* TEJinInKouseF::ButtonBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("構成名", bar));
    MJinName = new QLineEdit(bar);
    MJinName->setObjectName("MJinName");
    MJinName->setMaximumWidth(200);
    row->addWidget(MJinName);
    Jb0 = FlatToolButton("Jb0", "開く", "構成表ファイルを開く", bar);
    Jb1 = FlatToolButton("Jb1", "登録", "構成表を登録します。", bar);
    ClearGridBtn = FlatToolButton("ClearGridBtn", "全クリア－", "全クリア－", bar);
    CorRBtn = FlatToolButton("CorRBtn", "→", "Enterで進む向き", bar);
    HelpSKyodoBtn = FlatToolButton("HelpSKyodoBtn", "活動強度", "活動強度", bar);
    HelpBtn = FlatToolButton("HelpBtn", "ヘルプ", "ヘルプを表示します。", bar);
    for (QToolButton* b : {Jb0, Jb1, ClearGridBtn, CorRBtn, HelpSKyodoBtn, HelpBtn}) row->addWidget(b);
    row->addStretch();
    OkBtn = new QPushButton("ＯＫ", bar);
    OkBtn->setObjectName("OkBtn");
    NOBtn = new QPushButton("中止", bar);
    NOBtn->setObjectName("NOBtn");
    BitBtn1 = new QPushButton("中止", bar);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->hide();  // the window's close box does the same
    for (QPushButton* b : {OkBtn, NOBtn, BitBtn1}) {
        b->setAutoDefault(false);  // Enter belongs to the table
        row->addWidget(b);
    }

    connect(Jb0, &QToolButton::clicked, this, [this] { JinKdata_Load(); });
    connect(Jb1, &QToolButton::clicked, this, [this] { JinKdata_Save(); });
    connect(ClearGridBtn, &QToolButton::clicked, this, [this] {
        // Zero counts are shown as empty cells, so this clears the table and its totals in one go.
        // The change is flagged by hand because no cell was edited by the user.
        JKouH2Grid(JinCounts{});
        modified_ = true;
    });
    connect(CorRBtn, &QToolButton::clicked, this, [this] {
        enterDown_ = !enterDown_;
        CorRBtn->setText(enterDown_ ? "↓" : "→");
    });
    connect(HelpSKyodoBtn, &QToolButton::clicked, this, [] { HelpTopicJump("HLP000025"); });
    connect(HelpBtn, &QToolButton::clicked, this, [this] { HelpTopicShow(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(NOBtn, &QPushButton::clicked, this, [this] { NOBtnClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    return bar;
}

// Lays out one block of six stage rows per activity level, then the subtotal rows and the total
// row. Column 0 holds the level, column 1 the stage, and the age bands start at column 2.
void TEJinInKouseF::GridBuild() {
    Sg = new StringGrid(this);
    Sg->setObjectName("Sg");
    Sg->setColCount(kJinCols);
    Sg->setRowCount(kJinRows);
    Sg->setFixedCols(2);
    Sg->setFixedRows(1);
    Sg->setDefaultRowHeight(24);
    Sg->setEditing(true);
    Sg->setRangeSelect(false);
    for (int c = 0; c < kJinCols; ++c) {
        // The age bands are wider than the 46 pixels of the original: "12～14才"
        // does not fit in them with the fonts here.
        Sg->setColWidth(c, c == 0 ? 96 : c == 1 ? 66 : 60);
        Sg->setCell(c, 0, kJinTitles[c]);
    }
    // The three level titles go to rows 1, 7 and 13, the first row of each block.
    for (int level = 0; level < 3; ++level) Sg->setCell(0, 1 + 6 * level, kLevelTitles[level]);
    Sg->setCell(0, kJinSubtotalRow, "　　　小計");
    Sg->setCell(0, kJinTotalRow, "　　　合計　　　　");
    // The labels repeat every six rows: row 1 takes label 0, row 6 label 5 and row 7 label 0
    // again.
    for (int r = 1; r < kJinTotalRow; ++r) Sg->setCell(1, r, kJinStageLabels[(r - 1) % 6]);
    Sg->setStyler([](int col, int row, bool selected, CellStyle& style) {
        // Set before the early return below, so that selected cells are aligned to the right as
        // well.
        if (col >= kFirstBandCol && row >= 1) style.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (col < 2 || row < 1 || selected) return;
        // Even rows are tinted except the last of each block: rows 2 and 4 take the colour, while
        // 6 stays white like 5 and 7.
        const bool white = row == 6 || row == 12 || row == 18 || row == 24;
        if (row % 2 == 0 && !white) style.background = BgrColor(0x00FFEEFF);
    });
    const QColor red(Qt::red);
    Sg->addLineMark(2, kJinTotalCol - 1, red, 2);
    for (int row : {6, 12, 18}) Sg->addLineMark(1, row, red, 1);
    Sg->addLineMark(1, kJinTotalRow - 1, red, 2);
    Sg->setCurrent(kFirstBandCol, 1);
    connect(Sg, &StringGrid::cellEdited, this, [this](int, int) {
        modified_ = true;
        TotalsShow();
    });
    Sg->setKeyHandler([this](int& key, Qt::KeyboardModifiers) { EnterKey(key); });
}

QString TEJinInKouseF::Folder() const { return QDir(baseFolder_).filePath(kJinFolder); }

QString TEJinInKouseF::Name() const { return MJinName->text(); }

// Sets the name, the stage labels and the direction of Enter to their starting state. The counts
// are not touched; JKouH2Grid brings them in.
void TEJinInKouseF::FormInit(const QString& name) {
    MJinName->setText(name);
    enterDown_ = false;
    CorRBtn->setText("→");
    for (int r = 1; r < kJinTotalRow; ++r) Sg->setCell(1, r, kJinStageLabels[(r - 1) % 6]);
}

void TEJinInKouseF::EachShow() {
    // The offer to open a file comes once the dialog stands.
    QTimer::singleShot(0, this, [this] {
        // The dialog may already be closed again when the timer fires, and then no file question
        // should appear.
        if (!isVisible()) return;
        JinKdata_Load(true);
        // What stands in the table now, loaded or carried over, is the starting point, so OK asks
        // about saving only after a later change.
        modified_ = false;
    });
}

// --- Counts, store and totals ------------------------------------------------------------

JinCounts TEJinInKouseF::Counts() const {
    // Reads the counts afresh from the grid. Index [i][b] is the cell in row i + 1 and column b +
    // 2, so [0][0] comes from column 2, row 1.
    JinCounts counts{};
    for (int i = 0; i < kJinInputRows; ++i)
        for (int b = 0; b < kJinBands; ++b) counts[i][b] = JinCount(Std(Sg->cell(kFirstBandCol + b, i + 1)));
    return counts;
}

void TEJinInKouseF::TotalsShow() {
    const JinCounts counts = Counts();
    const JinTotals t = JinTotalsOf(counts);
    Sg->beginUpdate();
    for (int i = 0; i < kJinInputRows; ++i)
        for (int b = 0; b < kJinBands; ++b) {
            // A count below 1 shows empty, as the totals count it.
            const QString shown = Q(JinCountText(counts[i][b]));
            if (Sg->cell(kFirstBandCol + b, i + 1).trimmed() != shown && counts[i][b] < 1)
                Sg->setCell(kFirstBandCol + b, i + 1, shown);
        }
    for (int s = 0; s < 6; ++s)
        for (int b = 0; b < kJinBands; ++b)
            Sg->setCell(kFirstBandCol + b, kJinSubtotalRow + s, Q(JinCountText(t.stage[s][b])));
    for (int b = 0; b < kJinBands; ++b)
        Sg->setCell(kFirstBandCol + b, kJinTotalRow, Q(JinCountText(t.grand[b])));
    // rowTotal is indexed by grid row, so its use starts at 1 below the titles and runs through
    // the subtotals and the grand total.
    for (int r = 1; r < kJinRows; ++r) Sg->setCell(kJinTotalCol, r, Q(JinCountText(t.rowTotal[r])));
    Sg->endUpdate();
}

// One line for each input row. Titles, subtotals and totals stay out, because these lines are what
// JinKouse2Grp turns into group rows.
QStringList TEJinInKouseF::Grid2List() const {
    QStringList lines;
    for (int r = 1; r <= kJinInputRows; ++r) lines << GridRowCommaText(*Sg, r);
    return lines;
}

void TEJinInKouseF::Grid2JKouH(JinCounts& store) const { store = Counts(); }

void TEJinInKouseF::JKouH2Grid(const JinCounts& store) {
    Sg->beginUpdate();
    // Empties the totals too, then writes the counts; TotalsShow fills the totals in again once
    // the new counts stand.
    for (int r = 1; r < kJinRows; ++r)
        for (int c = kFirstBandCol; c < kJinCols; ++c) Sg->setCell(c, r, QString());
    for (int i = 0; i < kJinInputRows; ++i)
        for (int b = 0; b < kJinBands; ++b)
            Sg->setCell(kFirstBandCol + b, i + 1, Q(JinCountText(store[i][b])));
    Sg->endUpdate();
    TotalsShow();
}

// --- Files -----------------------------------------------------------------------------------

bool TEJinInKouseF::FileLoad(const QString& path) {
    std::vector<std::string> lines;
    if (!TextFileLoad(lines, Std(path))) {
        FileAccessWarning(path);
        return false;
    }
    Sg->beginUpdate();
    // A file with more lines than the grid has rows makes the grid grow, so that each line finds
    // its row.
    if (static_cast<int>(lines.size()) > Sg->rowCount()) Sg->setRowCount(static_cast<int>(lines.size()));
    // Line i goes to grid row i, titles included, which matches the way FileSave writes from row
    // 0.
    for (std::size_t i = 0; i < lines.size(); ++i)
        Sg->setRowCells(static_cast<int>(i), Q(CommaTextSplit(lines[i])));
    Sg->endUpdate();
    // The table takes the name of its file, without the folder and the last suffix.
    MJinName->setText(QFileInfo(path).completeBaseName());
    TotalsShow();
    modified_ = false;
    return true;
}

// Writes from the title row to the last row that has a stage label. The grand total row is built
// without one, so it stays out of the file and is worked out again on loading.
bool TEJinInKouseF::FileSave(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    int last = 0;
    for (int r = 0; r < Sg->rowCount(); ++r)
        if (!Sg->cell(1, r).trimmed().isEmpty()) last = r;
    QStringList lines;
    for (int r = 0; r <= last; ++r) lines << GridRowCommaText(*Sg, r);
    // After a failed write modified_ stays set, so OK will still ask about saving.
    if (!TextFileSave(lines, path, false)) return false;
    modified_ = false;
    return true;
}

bool TEJinInKouseF::JinKdata_Load(bool offered) {
    // Offered on opening only when there is something to open, and saying
    // why it appears; from the button always.
    if (offered && !TableFilesThere(Folder())) return false;
    const QString chosen =
        TableFileOpenAsk(offered ? kOfferTitle : kFileDialogTitle, Folder(),
                         Q(FileNamePart(Std(MJinName->text()))), "人員構成");
    if (chosen.isEmpty()) return false;
    return FileLoad(chosen);
}

bool TEJinInKouseF::JinKdata_Save() {
    // The folder is made before the dialog opens, so that the proposed path lies in a folder that
    // exists.
    QDir().mkpath(Folder());
    const QString proposed =
        QDir(Folder()).filePath(Q(JinKouseFileDefaultName(Std(MJinName->text()), Now())));
    const QString chosen = FileSaveAsk({kFileDialogTitle, proposed, QtFileFilter(kJinFilter)});
    const QString path = reports::TableSavePath(chosen, ".txt");
    if (path.isEmpty()) return false;
    return FileSave(path);
}

// --- Buttons and keys ----------------------------------------------------------------------

void TEJinInKouseF::OkBtnClick() {
    // A count still in the editor belongs to the table. Committing it comes before the test of
    // modified_, which that very edit may set.
    if (Sg->editorVisible()) Sg->commitEditor();
    // Declining to save, or cancelling the file dialog, does not stop OK: the question about
    // appending follows in each case.
    if (modified_ && AskOkNo("構成ファイル", "デ－タが変更されています。,,登録しますか？", 12))
        JinKdata_Save();
    if (AskOkNo("人員構成", "設定情報をグル-プデ－タ,,の最後に追加します。", 12))
        done(QDialog::Accepted);
    else
        done(kJinAbortResult);  // nothing is appended
}

void TEJinInKouseF::NOBtnClick() {
    if (AskOkNo("人員構成", "処理を,,中止しますか？", 12)) done(QDialog::Rejected);
}

// Moves to the next input cell in the chosen direction and wraps at the edges. Going right, the
// last band leads to the first band one row down; going down, the last input row leads to row 1 of
// the next band. The last cell returns to the first.
void TEJinInKouseF::EnterKey(int& key) {
    if (!IsEnterKey(key)) return;
    key = 0;
    if (Sg->editorVisible()) Sg->commitEditor();
    int col = Sg->col(), row = Sg->row();
    if (enterDown_) {
        if (++row > kJinInputRows) {
            row = 1;
            col = col + 1 >= kFirstBandCol + kJinBands ? kFirstBandCol : col + 1;
        }
    } else if (++col >= kFirstBandCol + kJinBands) {
        col = kFirstBandCol;
        row = row >= kJinInputRows ? 1 : row + 1;
    }
    Sg->setCurrent(col, row);
    // Going right from a subtotal cell stays in that calculated row, and no editor may open there.
    if (InputCell(col, row)) Sg->showEditor();
}

// --- Entries -----------------------------------------------------------------------------------

bool JinKouse_Call(const QString& groupName, const QString& baseFolder, QWidget* owner) {
    // Starts from the counts accepted last time. The shared record is written only after OK and
    // the confirmation, so any other ending leaves it as it was and gives false.
    TEJinInKouseF form(baseFolder, owner);
    form.FormInit(groupName);
    JinKouseShare& share = JinKouseShared();
    form.JKouH2Grid(share.store);
    if (ScreenExec(form) != QDialog::Accepted) return false;
    share.lines = Std(form.Grid2List());
    form.Grid2JKouH(share.store);
    return true;
}

// Appends the accepted table below the last used row of the group grid. Rows already filled in
// keep their contents, apart from the renumbering at the end.
void JinKouse2Grp(StringGrid& grid) {
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < grid.rowCount(); ++r) cells.push_back(Std(grid.rowCells(r)));
    const int last = GroupLastUsedRow(cells);
    const GroupGridRows rows = JinKouseGroupRows(JinKouseShared().lines, last + 1);
    if (rows.empty()) return;
    // Leaves 20 spare rows below the new ones. With the last used row at 12 and five rows to add,
    // they go to rows 13 to 17 and the grid needs 12 + 1 + 5 + 20 = 38 rows.
    const int needed = last + 1 + static_cast<int>(rows.size()) + 20;
    grid.beginUpdate();
    if (grid.rowCount() < needed) grid.setRowCount(needed);
    for (std::size_t i = 0; i < rows.size(); ++i)
        grid.setRowCells(last + 1 + static_cast<int>(i), Q(rows[i]));
    GridNumberRows(grid);
    grid.endUpdate();
}

}  // namespace santei::ui
