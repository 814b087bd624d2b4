#include "screens/composition_check/shg_chek_grids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "register/qt_text.h"
#include "ui/colors.h"
#include "ui/grid_helpers.h"
#include "ui/string_grid.h"

namespace santei::ui {

namespace {

constexpr int kGramCol = 1, kInitialCol = 2;
constexpr std::array<int, 3> kPlanColWidths{70, 53, 50};
constexpr int kSupplyColWidth = 45;
constexpr std::uint32_t kSumRowColour = 0x00FFF0FF;
constexpr std::uint32_t kChosenColColour = 0x00CAFFCA;

bool IsPlanRow(int row) { return row >= 1 && row <= kCheckRowCount; }

// Grid lines, frames and scroll bars as the three grids share them.
void GridLook(StringGrid* grid) {
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setCellAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setSelectionColours(QColor(), Qt::black, false);
    grid->setColSizing(false);
}

int GridWidth(const StringGrid* grid) {
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->colCount(); ++c) width += grid->colWidth(c) + grid->gridLineWidth();
    return width;
}

}  // namespace

ShgChekGrids::ShgChekGrids(QWidget* parent) : QWidget(parent) {
    setObjectName("ShgChekGrids");
    selectionColour_ = BgrColor(0x00DFFFFF);
    Sg1 = new StringGrid(this);
    Sg1->setObjectName("Sg1");
    Sg2 = new StringGrid(this);
    Sg2->setObjectName("Sg2");
    Sg3 = new StringGrid(this);
    Sg3->setObjectName("Sg3");
    BuildPlanGrid();
    BuildSupplyGrid();
    BuildTargetGrid();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(2);
    layout->addWidget(Sg1, 0, 0);
    layout->addWidget(Sg2, 0, 1);
    auto* targetTitle = new QLabel(QStringLiteral("目標量"), this);
    targetTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(targetTitle, 1, 0);
    layout->addWidget(Sg3, 1, 1);
    layout->setRowStretch(0, 1);
    RowSelect(1);
}

void ShgChekGrids::BuildPlanGrid() {
    Sg1->setColCount(3);
    Sg1->setRowCount(kCheckSumRow + 1);
    Sg1->setFixedCols(1);
    Sg1->setFixedRows(1);
    GridLook(Sg1);
    const std::array<const char*, 3> titles{" ", "目標量 g", "初期値 "};
    for (int c = 0; c < 3; ++c) {
        Sg1->setCell(c, 0, titles[c]);
        Sg1->setColWidth(c, kPlanColWidths[c]);
    }
    for (int r = 1; r <= kCheckRowCount; ++r) Sg1->setCell(0, r, kCheckRows[r].caption);
    Sg1->setCell(0, kCheckSumRow, QStringLiteral("計"));
    Sg1->setFixedWidth(GridWidth(Sg1));
    Sg1->setStyler([this](int col, int row, bool selected, CellStyle& style) {
        if (row == 0) style.alignment = Qt::AlignCenter;
        if (col == 0 && row > 0) style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (row == kCheckSumRow) style.background = BgrColor(kSumRowColour);
        if (selected && col >= Sg1->fixedCols() && row >= Sg1->fixedRows())
            style.background = selectionColour_;
    });
    // Only the current grams are typed; the initial column and the sum are the program's.
    connect(Sg1, &StringGrid::currentCellChanged, this, [this](int col, int row) {
        Sg1->setEditing(col == kGramCol && IsPlanRow(row));
        if (selecting_) return;
        RowSelect(row);
        emit RowChosen(row, false);
    });
    connect(Sg1, &StringGrid::cellClicked, this, &ShgChekGrids::Sg1MouseDown);
    connect(Sg1, &StringGrid::cellEdited, this, [this](int col, int row) {
        if (col == kGramCol && IsPlanRow(row)) emit GramsTyped(row, Sg1->cell(col, row));
    });
    Sg1->setKeyHandler([this](int& key, Qt::KeyboardModifiers) { Sg1KeyDown(key); });
    Sg1->viewport()->installEventFilter(this);
}

void ShgChekGrids::BuildSupplyGrid() {
    Sg2->setColCount(kCheckShareCol + 1);
    Sg2->setRowCount(kCheckSumRow + 1);
    Sg2->setFixedCols(0);
    Sg2->setFixedRows(1);
    Sg2->setRowSelect(true);
    Sg2->setRangeSelect(false);
    GridLook(Sg2);
    // Titles in a smaller font keep the nutrient columns narrow.
    QFont titleFont = font();
    titleFont.setPixelSize(11);
    Sg2->setFixedFont(titleFont);
    QFont numberFont = font();
    numberFont.setPixelSize(12);
    Sg2->setDataFont(numberFont);
    const QFontMetrics metrics(titleFont);
    // The widest sum a column shows ("%6.1f" of a day's sodium).
    const int numberWidth = QFontMetrics(numberFont).horizontalAdvance(QStringLiteral("8888.8"));
    for (int c = 0; c < kCheckNutrients; ++c) Sg2->setCell(c, 0, kCheckNutrientTitles[c]);
    for (int c = 0; c <= kCheckShareCol; ++c) {
        // Titles and numbers wider than a column widen it, so that none is cut.
        const QString title = c == kCheckShareCol ? Q(ShareTitle(0)) : Sg2->cell(c, 0);
        Sg2->setColWidth(c, std::max({kSupplyColWidth, metrics.horizontalAdvance(title) + 8,
                                      numberWidth + 8}));
    }
    Sg2->setFixedWidth(GridWidth(Sg2));
    Sg2->setStyler([this](int col, int row, bool selected, CellStyle& style) {
        if (row == 0) {
            style.alignment = Qt::AlignCenter;
            return;
        }
        if (col == choice_) style.background = BgrColor(kChosenColColour);
        if (row == kCheckSumRow) style.background = BgrColor(kSumRowColour);
        if (selected) style.background = selectionColour_;
    });
    connect(Sg2, &StringGrid::currentCellChanged, this, [this](int, int row) {
        if (selecting_) return;
        RowSelect(row);
        emit RowChosen(row, false);
    });
    connect(Sg2, &StringGrid::cellClicked, this, &ShgChekGrids::Sg2MouseDown);
}

void ShgChekGrids::BuildTargetGrid() {
    Sg3->setColCount(kCheckShareCol + 1);
    Sg3->setRowCount(1);
    Sg3->setFixedCols(0);
    Sg3->setFixedRows(0);
    GridLook(Sg3);
    for (int c = 0; c <= kCheckShareCol; ++c) Sg3->setColWidth(c, Sg2->colWidth(c));
    Sg3->setFixedWidth(GridWidth(Sg3));
    Sg3->setFixedHeight(Sg3->defaultRowHeight() + 2 * Sg3->frameWidth() + 1);
    Sg3->setStyler([](int, int, bool selected, CellStyle& style) {
        style.background = BgrColor(selected ? 0x00CAFFCA : 0x00F0FFFF);
    });
}

void ShgChekGrids::GramsShow(const CheckGrams& current, const CheckGrams& initial) {
    Sg1->beginUpdate();
    for (int r = 1; r <= kCheckRowCount; ++r) {
        Sg1->setCell(kGramCol, r, Q(CheckGramText(current[r])));
        Sg1->setCell(kInitialCol, r, Q(CheckGramText(initial[r])));
    }
    Sg1->endUpdate();
}

void ShgChekGrids::GramShow(int row, double grams) {
    if (IsPlanRow(row)) Sg1->setCell(kGramCol, row, Q(CheckGramText(grams)));
}

void ShgChekGrids::FiguresShow(const CheckFigures& f) {
    Sg2->beginUpdate();
    for (int r = 1; r <= kCheckRowCount; ++r) {
        for (int n = 0; n < kCheckNutrients; ++n) Sg2->setCell(n, r, Q(SupplyCellText(n, f.supply[r][n])));
        Sg2->setCell(kCheckShareCol, r, Q(ShareCellText(f, r)));
    }
    for (int n = 0; n < kCheckNutrients; ++n)
        Sg2->setCell(n, kCheckSumRow, Q(SupplyCellText(n, f.sums[n])));
    Sg2->setCell(kCheckShareCol, kCheckSumRow, Q(ShareCellText(f, kCheckSumRow)));
    Sg2->endUpdate();
    Sg1->setCell(kGramCol, kCheckSumRow, Q(PlanGramText(f.gramSum)));
}

void ShgChekGrids::TargetsShow(const CheckTargets& targets) {
    for (int n = 0; n < kCheckNutrients; ++n) Sg3->setCell(n, 0, Q(targets.cells[n]));
}

void ShgChekGrids::ChoiceShow(int choice) {
    choice_ = std::clamp(choice, 0, kCheckChoiceCount - 1);
    Sg2->setCell(kCheckShareCol, 0, Q(ShareTitle(choice_)));
    Sg3->setCurrent(choice_, 0);
    Sg2->viewport()->update();
}

void ShgChekGrids::EditCommit() {
    if (Sg1->editorVisible()) Sg1->commitEditor();
}

int ShgChekGrids::SelectedRow() const { return Sg1->row(); }

void ShgChekGrids::RowSelect(int row) {
    row = std::clamp(row, 1, kCheckSumRow);
    selecting_ = true;
    Sg1->setCurrent(Sg1->row() == row ? Sg1->col() : kGramCol, row);
    Sg1->setEditing(Sg1->col() == kGramCol && IsPlanRow(row));
    Sg2->setCurrent(Sg2->col(), row);
    selecting_ = false;
}

void ShgChekGrids::SelectionColourSet(const QColor& colour) {
    if (colour == selectionColour_) return;
    selectionColour_ = colour;
    Sg1->viewport()->update();
    Sg2->viewport()->update();
}

void ShgChekGrids::Sg1MouseDown(int col, int row) {
    if (!IsPlanRow(row) && row != kCheckSumRow) return;
    if (col == kInitialCol && IsPlanRow(row)) emit InitialClicked(row);
    emit RowChosen(row, true);
}

void ShgChekGrids::Sg2MouseDown(int col, int row) {
    if (row == 0 && col >= 0 && col < kCheckChoiceCount) emit NutrientClicked(col);
}

void ShgChekGrids::Sg1KeyDown(int& key) {
    if (!IsEnterKey(key)) return;
    const int row = Sg1->row();
    // Enter takes what stands in the cell even when it was not typed over.
    if (Sg1->col() == kGramCol && IsPlanRow(row)) emit GramsTyped(row, Sg1->cell(kGramCol, row));
    GridEnterNext(*Sg1, key, 1, false);
}

bool ShgChekGrids::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Sg1->viewport() && event->type() == QEvent::Resize) RowHeightsSpread();
    return QWidget::eventFilter(watched, event);
}

// Every row of Sg1 gets an even share of its height, the last row the
// remainder less 2 pixels; Sg2 takes the same heights so the rows line up.
void ShgChekGrids::RowHeightsSpread() {
    const int rows = Sg1->rowCount();
    const int available = Sg1->viewport()->height() - rows * Sg1->gridLineWidth();
    if (available <= rows) return;
    const int each = available / rows;
    for (int r = 0; r < rows; ++r) {
        const int height = r == rows - 1 ? available - each * (rows - 1) - 2 : each;
        Sg1->setRowHeight(r, height);
        Sg2->setRowHeight(r, height);
    }
}

}  // namespace santei::ui
