/*
 * Shows the food balance serving table for an age beside the guide's chart and lets one of its
 * rows be taken over into an editable target row. Tek_DispMain stores the person and preselects a
 * row by energy; Enter or a double-click then converts the current row with Ms_Grd1CommaStr, which
 * needs that stored person. If the target row holds different data, the row waits in pending_
 * until ConfirmAnswer. The cells of the target grid are themselves the store of the target:
 * TargetCells reads them, TargetRowSet writes them and TargetText gives them out as text after
 * checking. Key filtering for the cell editor and the sizing of the table run through eventFilter.
 */
#include "screens/food_balance/tekiryou_set2_fm.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/fields.h"
#include "common/width.h"
#include "register/qt_text.h"
#include "reports/help_dfn.h"
#include "screens/shared/ry_mokuhyou_sub_f.h"
#include "screens/food_balance/tekiryou_chart.h"
#include "ui/colors.h"
#include "ui/dialogs.h"
#include "ui/grid_helpers.h"
#include "ui/pointer.h"
#include "ui/string_grid.h"

namespace santei::ui {

namespace {

// One heading above the serving table. topic is the text looked up by HelpDfn, and colour has to
// pass through BgrColor before Qt can use it.
struct HeadButton {
    const char* name;
    const char* caption;
    const char* topic;
    std::uint32_t colour;
};
// The index is the table column: the same entry gives the heading button, the tint of the cells
// below it and the help tag. Reordering the entries without the table's columns would put headings
// over the wrong figures.
constexpr HeadButton kHeads[kBalanceColCount] = {
    {"RplB0", "エネルギ－", "食事バランスを", 0x00FFFFFF},
    {"RplB1", "主食", "主食", 0x00CFFEFC},
    {"RplB2", "副菜", "副菜", 0x00CEFFCA},
    {"RplB3", "主菜", "主菜", 0x00FFF0FF},
    {"RplB4", "乳製品", "乳製品", 0x00FFDDDD},
    {"RPlb5", "果物", "果物", 0x00FED8B6},
};
constexpr std::uint32_t kChosenRowColour = 0x00ABBF64;
constexpr int kEnergyButtonWidth = 92;
constexpr int kHeadHeight = 34;
// Pixel widths of the target grid's columns. The grid has no scroll bars and is sized to fit, so a
// change here also changes its fixed size in FrameInit.
constexpr int kGrd2Widths[kBalanceTargetCount] = {80, 63, 58, 53, 63, 56, 46, 79};
constexpr int kGrd2Heights[3] = {22, 16, 32};
// Rows 0 and 1 are the fixed title and unit rows, so this is the one row that takes input.
constexpr int kTargetRow = 2;

QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TTekiryouSet2Fm::TTekiryouSet2Fm(EngineState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
    setObjectName("T_setFm");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(TablePart(), 3);
    TSet1 = new TTekiryouChart(this);
    top->addWidget(TSet1, 2);
    root->addLayout(top, 1);
    PageCtl_ = new QTabWidget(this);
    PageCtl_->setObjectName("PageCtl");
    PageCtl_->addTab(CommentPage(), U("コメント"));
    PageCtl_->addTab(TargetPage(), U("目標量"));
    PageCtl_->setFixedHeight(184);
    root->addWidget(PageCtl_);
    // Has to come last, because it fills both grids, resets the chart and turns the page, all of
    // which must exist by then.
    FrameInit();
}

// Builds the headings and the grid without a layout. Their places come from PnL1_sizeSet, which
// the event filter runs whenever this panel is resized.
QWidget* TTekiryouSet2Fm::TablePart() {
    Grd1PnL_ = new QWidget(this);
    Grd1PnL_->setObjectName("Grd1PnL");
    Grd1PnL_->setMinimumSize(480, 300);
    for (int c = 0; c < kBalanceColCount; ++c) {
        auto* button = new QPushButton(U(kHeads[c].caption), Grd1PnL_);
        button->setObjectName(kHeads[c].name);
        // Clicking a heading for its explanation leaves the keyboard focus where it was, so work
        // in the table can go on.
        button->setFocusPolicy(Qt::NoFocus);
        // Inside a dialog an auto-default button would answer Enter, which is needed here for
        // taking over a row.
        button->setAutoDefault(false);
        button->setToolTip(U("「%1」の説明").arg(U(kHeads[c].caption)));
        button->setStyleSheet(QString("QPushButton { background: %1; border: 1px solid #8c8c8c;"
                                      " border-radius: 3px; font-weight: bold; }")
                                  .arg(BgrColor(kHeads[c].colour).name()));
        connect(button, &QPushButton::clicked, this, [this, c] { HelpDfn(c); });
        headBtn_[c] = button;
    }
    Ms_Grd1 = new StringGrid(Grd1PnL_);
    Ms_Grd1->setObjectName("Ms_Grd1");
    Grd1PnL_->installEventFilter(this);
    Ms_Grd1->installEventFilter(this);
    return Grd1PnL_;
}

QWidget* TTekiryouSet2Fm::CommentPage() {
    auto* page = new QWidget(this);
    page->setObjectName("ComPage");
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    ComBtn_ = new QPushButton(page);
    ComBtn_->setObjectName("ComBtn");
    ComBtn_->setFocusPolicy(Qt::NoFocus);
    ComBtn_->setAutoDefault(false);
    left->addWidget(ComBtn_);
    MesText = new QLabel(page);
    MesText->setObjectName("MesText");
    MesText->setWordWrap(true);
    MesText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(MesText, 1);
    row->addLayout(left, 1);
    // Disp_Init hides this box; it comes back when Tek_DispMain finds additions for the person's
    // stage.
    TrsPnLBaby = new QPlainTextEdit(page);
    TrsPnLBaby->setObjectName("TrsPnLBaby");
    TrsPnLBaby->setReadOnly(true);
    TrsPnLBaby->setFixedWidth(230);
    TrsPnLBaby->setStyleSheet("QPlainTextEdit { background: #fff4f8; color: #8a2050; }");
    row->addWidget(TrsPnLBaby);
    return page;
}

QWidget* TTekiryouSet2Fm::TargetPage() {
    auto* page = new QWidget(this);
    page->setObjectName("TargetPage");
    auto* column = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    Ms_Grd2 = new StringGrid(page);
    Ms_Grd2->setObjectName("Ms_Grd2");
    row->addWidget(Ms_Grd2);
    auto* hints = new QVBoxLayout;
    HintLbl1_ = new QLabel(page);
    HintLbl1_->setObjectName("HintLbl1");
    HintLbl2_ = new QLabel(page);
    HintLbl2_->setObjectName("HintLbl2");
    hints->addWidget(HintLbl1_);
    hints->addWidget(HintLbl2_);
    hints->addStretch();
    row->addLayout(hints, 1);
    RSansouBtn = new QPushButton(U("料理例"), page);
    RSansouBtn->setObjectName("RSansouBtn");
    RSansouBtn->setToolTip(U("選んだエネルギ－の料理の例を見ます。"));
    RSansouBtn->setAutoDefault(false);
    RSansouBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(RSansouBtn, &QPushButton::clicked, this, [this] { RSansouBtnClick(); });
    row->addWidget(RSansouBtn, 0, Qt::AlignTop);
    column->addLayout(row);

    // The question panel is part of the target page and not a dialog of its own, so the page has
    // to be in front for it to be seen. ConfirmShow sees to both.
    MChangeCkBtn = new QFrame(page);
    MChangeCkBtn->setObjectName("MChangeCkBtn");
    MChangeCkBtn->setStyleSheet(QString("#MChangeCkBtn { background: %1; border-radius: 4px; }"
                                        " #MChangeCkBtn QLabel { color: white; font-weight: bold; }")
                                    .arg(BgrColor(HighlightColour).name()));
    auto* panel = new QHBoxLayout(MChangeCkBtn);
    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(U(kBalanceReplaceQuestion), MChangeCkBtn));
    MChangeText_ = new QLabel(MChangeCkBtn);
    MChangeText_->setObjectName("MChangeText");
    texts->addWidget(MChangeText_);
    panel->addLayout(texts, 1);
    MChangeOkBtn_ = new QPushButton("OK", MChangeCkBtn);
    MChangeOkBtn_->setObjectName("MChangeOkBtn");
    MChangeNoBtn_ = new QPushButton("NO", MChangeCkBtn);
    MChangeNoBtn_->setObjectName("MChangeNoBtn");
    for (QPushButton* b : {MChangeOkBtn_, MChangeNoBtn_}) {
        b->setAutoDefault(false);
        // The filter lets Enter on either button be answered before the button itself handles the
        // key.
        b->installEventFilter(this);
        panel->addWidget(b);
    }
    connect(MChangeOkBtn_, &QPushButton::clicked, this, [this] { ConfirmAnswer(true); });
    connect(MChangeNoBtn_, &QPushButton::clicked, this, [this] { ConfirmAnswer(false); });
    MChangeCkBtn->hide();
    column->addWidget(MChangeCkBtn);
    column->addStretch();
    return page;
}

void TTekiryouSet2Fm::FrameInit() {
    Ms_Grd1->setColCount(kBalanceColCount);
    Ms_Grd1->setRowCount(kBalanceRowCount);
    Ms_Grd1->setFixedCols(0);
    Ms_Grd1->setFixedRows(0);
    Ms_Grd1->setEditing(false);
    Ms_Grd1->setRowSelect(true);
    Ms_Grd1->setRangeSelect(false);
    Ms_Grd1->setColSizing(false);
    Ms_Grd1->setCellAlignment(Qt::AlignCenter);
    Ms_Grd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ms_Grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ms_Grd1->viewport()->setCursor(Qt::PointingHandCursor);
    QFont big = Ms_Grd1->dataFont();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    Ms_Grd1->setDataFont(big);
    Ms_Grd1->setSelectionColours(BgrColor(kChosenRowColour), Qt::black, true);
    // Unselected cells take the tint of the heading above them; the selected row is left alone so
    // that its selection colours show.
    Ms_Grd1->setStyler([](int col, int, bool selected, CellStyle& style) {
        if (!selected && col >= 0 && col < kBalanceColCount) style.background = BgrColor(kHeads[col].colour);
    });
    Ms_Grd1->setKeyHandler([this](int& key, Qt::KeyboardModifiers) {
        if (!IsEnterKey(key)) return;
        // Zeroing the key through the reference marks Enter as used up, so the grid does not act
        // on it as well.
        key = 0;
        Grd1TwoGrd1_Check();
    });
    connect(Ms_Grd1, &StringGrid::cellDoubleClicked, this, [this](int, int) { Grd1TwoGrd1_Check(); });
    // Fills the table with the figures for age 30 so that it is not empty before a person is
    // known. Tek_DispMain loads it again for the real age.
    Ms_Grd1DataSet(30);

    Ms_Grd2->setColCount(kBalanceTargetCount);
    Ms_Grd2->setRowCount(3);
    Ms_Grd2->setFixedCols(0);
    Ms_Grd2->setFixedRows(2);
    Ms_Grd2->setEditing(true);
    Ms_Grd2->setRangeSelect(false);
    Ms_Grd2->setColSizing(false);
    Ms_Grd2->setCellAlignment(Qt::AlignCenter);
    Ms_Grd2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ms_Grd2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adds up the grid's size so that it fits without scroll bars. The eight widths make 498
    // pixels and the three heights 70; each column and row adds a line width, and the frame counts
    // on both sides.
    int width = 0, height = 0;
    for (int c = 0; c < kBalanceTargetCount; ++c) {
        Ms_Grd2->setColWidth(c, kGrd2Widths[c]);
        Ms_Grd2->setCell(c, 0, U(kBalanceTargetTitles[c]));
        Ms_Grd2->setCell(c, 1, U(kBalanceTargetUnits[c]));
        width += kGrd2Widths[c] + Ms_Grd2->gridLineWidth();
    }
    for (int r = 0; r < 3; ++r) {
        Ms_Grd2->setRowHeight(r, kGrd2Heights[r]);
        height += kGrd2Heights[r] + Ms_Grd2->gridLineWidth();
    }
    Ms_Grd2->setFixedSize(width + 2 * Ms_Grd2->frameWidth(), height + 2 * Ms_Grd2->frameWidth());
    Ms_Grd2->setCurrent(0, kTargetRow);
    Ms_Grd2->setKeyHandler([this](int& key, Qt::KeyboardModifiers) { Grd2KeyDown(key); });
    // The cell editor is created as a child of the viewport, so the viewport is where its arrival
    // can be noticed.
    Ms_Grd2->viewport()->installEventFilter(this);
    connect(Ms_Grd2, &StringGrid::currentCellChanged, this, [this](int col, int row) {
        if (row == kTargetRow) SentakuMsj2(BalanceRangeColumn(col) ? 1 : 2);
    });
    // The cell was made current before the signal was connected, so the first hint has to be set
    // by hand.
    SentakuMsj2(2);
    Disp_Init();
}

// Overwrites the text of each table row but does not move the selection; Tek_DispMain sets the
// current row afterwards.
void TTekiryouSet2Fm::Ms_Grd1DataSet(int age) {
    const BalanceTable table = BalanceTableFor(age);
    for (int r = 0; r < kBalanceRowCount; ++r) {
        QStringList cells;
        for (const std::string& cell : table[r]) cells << Q(cell);
        Ms_Grd1->setRowCells(r, cells);
    }
}

// Takes back whatever the previous person left on the chart and the comment page. The target row
// and the input flag stay as they are.
void TTekiryouSet2Fm::Disp_Init() {
    TSet1->Reset();
    TSet1->StageNameShow({});
    PageShow(kCommentPage);
    TrsPnLBaby->clear();
    TrsPnLBaby->hide();
    ComBtn_->setText(U(kBalanceDecideComment));
    ComBtn_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    ComBtn_->setStyleSheet({});
}

void TTekiryouSet2Fm::Tek_DispMain(const PersonHeader& person, int mode, int energy) {
    // Kept for later: Ms_Grd1CommaStr needs the sex and age when the user picks a row, long after
    // this call has returned.
    person_ = person;
    Disp_Init();
    TSet1->TabShow(BalanceMaleTab(person.Sex));
    const int row = BalanceEnergyRow(energy);
    Ms_Grd1DataSet(person.Tosi);
    // Without a choice for this person the chart stays plain as Disp_Init left it, but the row and
    // the message below are still set.
    if (const auto choice = BalanceChartChoice(person.Sex, person.Tosi, person.Kyoudo)) {
        if (!choice->maleTab) TSet1->StageNameShow(Q(StageName(person.Sex)));
        // A stage with additions turns the comment button into a highlighted notice and lists the
        // additions beside it.
        if (StageAdditionOf(person.Sex)) {
            ComBtn_->setText(Q(StageName(person.Sex)) + U(kBalanceStageComment));
            ComBtn_->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
            ComBtn_->setStyleSheet(QString("QPushButton { background: %1; color: white;"
                                           " font-weight: bold; }")
                                       .arg(BgrColor(HighlightColour).name()));
            QStringList lines;
            for (const std::string& line : StageAdditionLines(person.Sex)) lines << Q(line);
            TrsPnLBaby->setPlainText(lines.join('\n'));
            TrsPnLBaby->show();
        }
        TSet1->ChoiceShow(*choice);
    }
    Ms_Grd1->setCurrent(0, row);
    SentakuMsj1(mode, row);
}

// Empty text blanks the target row instead of being split. The row is replaced without the
// question that Grd1TwoGrd1_Check would ask.
void TTekiryouSet2Fm::Tek_DispMokStr(const std::string& text) {
    TargetRowSet(text.empty() ? BalanceTarget{} : BalanceTextSplit(text));
    PageShow(kTargetPage);
}

// Converts the cells as displayed in the current row, so a different current row or a newly loaded
// age changes the result at once.
BalanceTarget TTekiryouSet2Fm::Ms_Grd1CommaStr() const {
    BalanceRow row;
    for (int c = 0; c < kBalanceColCount; ++c) row[c] = Std(Ms_Grd1->cell(c, Ms_Grd1->row()));
    return BalanceRowTarget(row, person_.Sex, person_.Tosi);
}

// Tells whether taking over next would replace different data. Blanks around the present cells do
// not count: " 2200 " equals "2200".
bool TTekiryouSet2Fm::Ms_Grd2HenkouCk(const BalanceTarget& next) const {
    BalanceTarget now = TargetCells();
    for (std::string& cell : now) cell = TrimBlanks(cell);
    // A row with either of its first two cells blank counts as not filled in, whatever the later
    // cells hold, and is replaced without a question.
    if (now[0].empty() || now[1].empty()) return false;
    return BalanceTargetCommaText(now) != BalanceTargetCommaText(next);
}

void TTekiryouSet2Fm::Grd1TwoGrd1_Check() {
    const BalanceTarget next = Ms_Grd1CommaStr();
    if (Ms_Grd2HenkouCk(next)) {
        // Nothing is written yet. The target row changes in ConfirmAnswer, and only if the answer
        // is OK.
        ConfirmShow(next);
        return;
    }
    TargetRowSet(next);
    Ms_Grd2Show(true);
}

void TTekiryouSet2Fm::ConfirmShow(const BalanceTarget& next) {
    // A copy is held because the user can still move to another table row while the question
    // stands; OK then gives the row that was shown in the question.
    pending_ = next;
    MChangeText_->setText(Q(BalanceTextJoin(next)));
    PageShow(kTargetPage);
    MChangeCkBtn->show();
    MouseToControl(MChangeOkBtn_, 3, 1);
}

// NO leaves the target row untouched. Both answers end on the target page with its first cell
// current.
void TTekiryouSet2Fm::ConfirmAnswer(bool replace) {
    MChangeCkBtn->hide();
    if (replace) TargetRowSet(pending_);
    Ms_Grd2Show(replace);
}

void TTekiryouSet2Fm::Ms_Grd2Show(bool) {
    // The page is turned before the focus is set further down, since a grid on a hidden tab cannot
    // take the keyboard yet.
    PageShow(kTargetPage);
    SentakuMsj2(2);
    Ms_Grd1->setSelectionColours(BgrColor(HighlightColour), Qt::white, true);
    Ms_Grd2->setCurrent(0, kTargetRow);
    Ms_Grd2->setFocus();
}

// Enter walks through the target row from left to right and, on the last column, runs the check of
// the whole row. Each key that arrives here counts as input, even one that is then refused.
void TTekiryouSet2Fm::Grd2KeyDown(int& key) {
    inputActive_ = true;
    if (IsEnterKey(key)) {
        key = 0;
        if (Ms_Grd2->col() < kBalanceTargetCount - 1) Ms_Grd2->setCurrent(Ms_Grd2->col() + 1, kTargetRow);
        else Ms_Grd2_InpCheck();
        return;
    }
    // a character starting the cell's editor: only what the column takes
    if (key >= 0x20 && key < 0x7F && !BalanceTypedCharAllowed(Ms_Grd2->col(), char32_t(key))) key = 0;
}

// Checks first, then normalises the ranges, then asks whether the row is complete. A valid row
// with gaps gives false without a message and puts the cursor back on the first cell.
bool TTekiryouSet2Fm::Ms_Grd2_InpCheck() {
    BalanceTarget cells = TargetCells();
    if (const auto bad = BalanceTargetInvalidCell(cells)) {
        MsgInfo(U(BalanceRangeColumn(*bad) ? kBalanceRangeMessage : kBalanceNumberMessage));
        Ms_Grd2->setCurrent(*bad, kTargetRow);
        Ms_Grd2->setFocus();
        return false;
    }
    for (std::string& cell : cells) cell = BalanceRangeTyped(cell);
    TargetRowSet(cells);
    Ms_Grd2->setCurrent(0, kTargetRow);
    if (!BalanceTargetComplete(cells)) return false;
    // Cleared before the signal, so that a slot asking InputActive already gets false.
    inputActive_ = false;
    emit RowCompleted();
    return true;
}

// Unlike Ms_Grd2_InpCheck this accepts an incomplete row, emits nothing and leaves the input flag
// alone. On an invalid cell text is not changed.
bool TTekiryouSet2Fm::TargetText(std::string& text) {
    // A value still being typed is not in the cell yet; without the commit the text would carry
    // the old one.
    if (Ms_Grd2->editorVisible()) Ms_Grd2->commitEditor();
    BalanceTarget cells = TargetCells();
    if (const auto bad = BalanceTargetInvalidCell(cells)) {
        MsgInfo(U(BalanceRangeColumn(*bad) ? kBalanceRangeMessage : kBalanceNumberMessage));
        // The caller may ask while the comment page is in front, and the cell to be corrected has
        // to be visible.
        PageShow(kTargetPage);
        Ms_Grd2->setCurrent(*bad, kTargetRow);
        Ms_Grd2->setFocus();
        return false;
    }
    for (std::string& cell : cells) cell = BalanceRangeTyped(cell);
    TargetRowSet(cells);
    text = BalanceTextJoin(cells);
    return true;
}

BalanceTarget TTekiryouSet2Fm::TargetCells() const {
    BalanceTarget cells;
    for (int c = 0; c < kBalanceTargetCount; ++c) cells[c] = Std(Ms_Grd2->cell(c, kTargetRow));
    return cells;
}

void TTekiryouSet2Fm::TargetRowSet(const BalanceTarget& cells) {
    // An editor left open could write its old text over the new cell when it closes, so it is
    // dropped first.
    if (Ms_Grd2->editorVisible()) Ms_Grd2->cancelEditor();
    for (int c = 0; c < kBalanceTargetCount; ++c) Ms_Grd2->setCell(c, kTargetRow, Q(cells[c]));
}

void TTekiryouSet2Fm::SentakuMsj1(int mode, int row) { MesText->setText(Q(SentakuMsj1Text(mode, row))); }

// Kind 1 gives the hints for range columns; any other value gives those for plain numbers.
void TTekiryouSet2Fm::SentakuMsj2(int kind) {
    const bool range = kind == 1;
    HintLbl1_->setText(U(range ? kBalanceRangeHint1 : kBalanceTargetHint1));
    HintLbl2_->setText(U(range ? kBalanceRangeHint2 : kBalanceTargetHint2));
}

void TTekiryouSet2Fm::Ms_Grd1_InpStart() {
    Ms_Grd1->setSelectionColours(BgrColor(HighlightColour), Qt::white, true);
    PageShow(kCommentPage);
    Ms_Grd1->setFocus();
}

// The Page values are used as tab indices, so they have to follow the order in which the
// constructor adds the tabs.
void TTekiryouSet2Fm::PageShow(Page page) { PageCtl_->setCurrentIndex(page); }

// Fits the table to its panel and lines the headings up with the columns. With a panel 480 wide
// and a frame of 1, inner is 478, the first column 90 and the other five (478 - 6 - 90) / 5 = 76
// each.
void TTekiryouSet2Fm::PnL1_sizeSet() {
    const int gridTop = kHeadHeight + 2;
    const int gridWidth = Grd1PnL_->width();
    const int gridHeight = std::max(Grd1PnL_->height() - gridTop, 60);
    Ms_Grd1->setGeometry(0, gridTop, gridWidth, gridHeight);
    const int inner = gridWidth - 2 * Ms_Grd1->frameWidth();
    const int first = kEnergyButtonWidth - 2;
    const int other = (inner - kBalanceColCount - first) / (kBalanceColCount - 1);
    Ms_Grd1->setColWidth(0, first);
    for (int c = 1; c < kBalanceColCount; ++c) Ms_Grd1->setColWidth(c, other);
    // Takes off the frame, one line per row and 6 spare pixels before dividing. The result is
    // raised to 12 below, so that a low panel cannot squash the rows to nothing.
    const int rowHeight =
        (gridHeight - 2 * Ms_Grd1->frameWidth() - kBalanceRowCount - 6) / kBalanceRowCount;
    for (int r = 0; r < kBalanceRowCount; ++r) Ms_Grd1->setRowHeight(r, std::max(rowHeight, 12));
    headBtn_[0]->setGeometry(0, 0, kEnergyButtonWidth, kHeadHeight);
    // Frame, first column and one grid line: 1 + 90 + 1 = 92, which is where the energy button
    // ends. Each further heading is one pixel wider than its column to cover the line.
    int x = Ms_Grd1->frameWidth() + first + 1;
    for (int c = 1; c < kBalanceColCount; ++c) {
        headBtn_[c]->setGeometry(x, 0, other + 1, kHeadHeight);
        x += other + 1;
    }
}

void TTekiryouSet2Fm::HelpDfn(int tag) {
    if (tag < 0 || tag >= kBalanceColCount) return;
    reports::DfnViewerShow(U(kHeads[tag].topic), 2);
}

void TTekiryouSet2Fm::RSansouBtnClick() {
    // The dishes follow the row selected in the serving table, not the energy typed in the target
    // row.
    MokuhyouSub_Show(state_, kModeDishes, BalanceDishTab(Ms_Grd1->row()), window());
}

// Returning true swallows an event. Resizing, focus and editor creation are only watched and still
// go on to the base class.
bool TTekiryouSet2Fm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grd1PnL_ && event->type() == QEvent::Resize) {
        PnL1_sizeSet();
    } else if (watched == Ms_Grd1 && event->type() == QEvent::FocusIn) {
        // working in the table
        Ms_Grd1->setSelectionColours(BgrColor(HighlightColour), Qt::white, true);
    } else if (watched == Ms_Grd2->viewport() && event->type() == QEvent::ChildPolished) {
        // the cell editor, once made: typed characters are filtered before
        // it takes them
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            editor->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == MChangeOkBtn_ || watched == MChangeNoBtn_) {
            if (IsEnterKey(key->key())) {
                ConfirmAnswer(true);  // Enter on the panel means OK
                return true;
            }
        } else if (qobject_cast<QLineEdit*>(watched) && watched->parent() == Ms_Grd2->viewport()) {
            inputActive_ = true;
            // Keys such as Backspace give no printable character and pass through, so editing
            // keeps working. The text is read as whole code points, so a character outside the
            // basic plane is tested as one.
            const QList<uint> chars = key->text().toUcs4();
            if (!chars.isEmpty() && QChar::isPrint(chars.front()) &&
                !BalanceTypedCharAllowed(Ms_Grd2->col(), char32_t(chars.front())))
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace santei::ui
