/*
 * Shows a person's serving targets on a sheet: a table of energy and five food groups above, and
 * below it a numbered strip of boxes per group, beside a picture. KomaData_MokHyou_Set1 fills the
 * table from the balance text and passes the text to Init_KomaData, which stores the ranges;
 * KomaLayout turns each range into a number of cells for the upper or lower bound. The checked
 * state of MinMaxBtn is the sole record of which bound is on. Resizes come back through
 * eventFilter, which updates the design widths and lays the boxes out again.
 */
#include "screens/survey/koma_pnl.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "common/help_topics.h"
#include "register/qt_text.h"
#include "screens/survey/tray_fm.h"
#include "ui/string_grid.h"

namespace santei::ui {

namespace {

// The captions double as the topics that TopicAsked emits, so a changed caption also changes the
// topic asked for.
constexpr std::array<const char*, kSurveyCategoryCount> kButtonCaptions{
    "主食", "副菜", "主菜", help_topics::kDairyButton, "果物"};
// The boxes grow with the sheet, within room for a pen's tick.
constexpr int kBoxHeight = 30, kBoxMaxHeight = 56;

QString ButtonStyle(const QColor& c) {
    return QString("QPushButton { background: %1; border: 1px solid #777; padding: 2px 4px; }")
        .arg(c.name());
}

}  // namespace

TKomaPnL::TKomaPnL(QWidget* parent) : QFrame(parent) {
    setObjectName("KomaPnL");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(4);

    Ms_Grd2 = new StringGrid(this);
    Ms_Grd2->setObjectName("Ms_Grd2");
    Ms_Grd2->setColCount(6);
    Ms_Grd2->setRowCount(3);
    Ms_Grd2->setFixedCols(0);
    Ms_Grd2->setFixedRows(2);
    Ms_Grd2->setCellAlignment(Qt::AlignCenter);
    Ms_Grd2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ms_Grd2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 6; ++c) Ms_Grd2->setColWidth(c, kSurveyTargetWidths[c]);
    Ms_Grd2->setRowHeight(0, 22);
    Ms_Grd2->setRowHeight(1, 18);
    Ms_Grd2->setRowHeight(2, 28);
    // Sum of the three row heights plus 6 spare pixels; with the scroll bar off, a taller row
    // would be cut off unless this grows too.
    Ms_Grd2->setFixedHeight(22 + 18 + 28 + 6);
    Ms_Grd2->setFocusPolicy(Qt::NoFocus);
    Ms_Grd2->viewport()->installEventFilter(this);
    // Category colours start at column 1, as column 0 is energy: column 3 takes colour 2. The
    // units row stays white throughout.
    Ms_Grd2->setStyler([](int col, int row, bool, CellStyle& style) {
        // A sheet to print: no cell stands out as the current one.
        style.background = col >= 1 && row != 1 ? CategoryColour(col - 1) : QColor(Qt::white);
        style.text = Qt::black;
        if (row == 2) style.bold = true;
    });
    root->addWidget(Ms_Grd2);

    // The illustration panel: the spinning top on the left, a row per category.
    auto* illust = new QFrame(this);
    illust->setObjectName("IllustPnL");
    auto* grid = new QGridLayout(illust);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    KomaImg_ = new KomaImg(illust);
    grid->addWidget(KomaImg_, 0, 0, kSurveyCategoryCount + 1, 1);
    auto* mokuhyou = new QLabel(QString::fromUtf8("目 標"), illust);
    mokuhyou->setObjectName("MokuhyouLbl");
    QFont bold = mokuhyou->font();
    bold.setBold(true);
    mokuhyou->setFont(bold);
    MinMaxBtn = new QPushButton(illust);
    MinMaxBtn->setObjectName("MinMaxBtn");
    MinMaxBtn->setCheckable(true);
    MinMaxBtn->setChecked(true);
    MinMaxBtn->setFixedWidth(34);
    MinMaxBtn->setToolTip(QString::fromUtf8("目標の上限(高)・下限(低)を切り替えます。"));
    auto* bBtn = new QPushButton(QString::fromUtf8("Ｂ"), illust);
    bBtn->setObjectName("HelpBBtn");
    bBtn->setProperty("tag", 11);
    bBtn->setFixedWidth(30);
    auto* head = new QHBoxLayout;
    head->addWidget(mokuhyou);
    head->addWidget(MinMaxBtn);
    head->addStretch(1);
    head->addWidget(bBtn);
    grid->addLayout(head, 0, 1, 1, 2);
    for (int k = 0; k < kSurveyCategoryCount; ++k) {
        auto* button = new QPushButton(QString::fromUtf8(kButtonCaptions[k]), illust);
        button->setObjectName(QString("KomaBtn%1").arg(k + 1));
        button->setProperty(kSheetLabelProperty, true);
        button->setProperty("tag", k + 1);
        button->setStyleSheet(ButtonStyle(CategoryColour(k)));
        button->setFixedWidth(48);
        button->setMinimumHeight(kBoxHeight);
        button->setMaximumHeight(kBoxMaxHeight);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        grid->addWidget(button, k + 1, 1);
        connect(button, &QPushButton::clicked, this,
                [this, k] { emit TopicAsked(QString::fromUtf8(kButtonCaptions[k])); });

        auto* box = new StringGrid(illust);
        box->setObjectName(QString("CtGrid%1").arg(k + 1));
        box->setFrameShape(QFrame::NoFrame);
        box->setColCount(kKomaMaxCells);
        box->setRowCount(1);
        box->setFixedCols(0);
        box->setFixedRows(0);
        // Without scroll bars, new column widths leave the viewport's size alone, so KomaLayout
        // can't set off another resize of the box.
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFocusPolicy(Qt::NoFocus);
        box->setMinimumHeight(kBoxHeight);
        box->setMaximumHeight(kBoxMaxHeight);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->setRowHeight(0, kBoxHeight - 1);
        box->setCellAlignment(Qt::AlignLeft | Qt::AlignTop);
        box->setSelectionColours(Qt::white, QColor(90, 90, 90), false);
        QFont small = box->font();
        small.setPointSizeF(small.pointSizeF() * 0.7);
        box->setDataFont(small);
        box->setStyleSheet("QAbstractScrollArea { border: 1px solid #444; }");
        box->setStyler([](int, int, bool, CellStyle& style) {
            style.background = Qt::white;
            style.text = QColor(110, 110, 110);
        });
        CtGrid[k] = box;
        box->viewport()->installEventFilter(this);
        grid->addWidget(box, k + 1, 2);
    }
    // Spare width goes to the boxes; spare height is shared among the category rows, up to
    // kBoxMaxHeight.
    grid->setColumnStretch(2, 1);
    for (int k = 1; k <= kSurveyCategoryCount; ++k) grid->setRowStretch(k, 1);
    grid->setRowStretch(kSurveyCategoryCount + 1, 0);
    root->addWidget(illust, 1);

    connect(bBtn, &QPushButton::clicked, this,
            [this] { emit TopicAsked(QString::fromUtf8(help_topics::kIllustration)); });
    // A checkable button has already changed state when clicked arrives, so both calls see the new
    // bound.
    connect(MinMaxBtn, &QPushButton::clicked, this, [this] {
        MinMaxDisp();
        KomaLayout();
    });
    Grid2_Init();
    FormInit_CtGd();
    MinMaxDisp();
}

void TKomaPnL::Grid2_Init() {
    for (int c = 0; c < 6; ++c) Ms_Grd2->setCell(c, 0, QString::fromUtf8(kSurveyTargetTitles[c]));
}

// Writes energy and the five ranges to the bottom row as read from the text. Init_KomaData then
// reads the same text again for the boxes.
void TKomaPnL::KomaData_MokHyou_Set1(const std::string& baransuText) {
    const SurveyTargets t = SurveyTargetsRead(baransuText);
    Ms_Grd2->setCell(0, 2, Q(t.energy));
    for (int k = 0; k < kSurveyCategoryCount; ++k) Ms_Grd2->setCell(k + 1, 2, Q(t.ranges[k]));
    for (int c = 0; c < 6; ++c) Ms_Grd2->setCell(c, 1, QString::fromUtf8(kSurveyTargetUnits[c]));
    Init_KomaData(baransuText);
}

// Clears the target values but leaves ranges_ and text_ alone, so the boxes keep their last
// layout.
void TKomaPnL::KomaData_MokHyou_Set2() {
    Grid2_Init();
    for (int c = 0; c < 6; ++c) {
        Ms_Grd2->setCell(c, 1, QString::fromUtf8(kSurveyTargetUnits[c]));
        Ms_Grd2->setCell(c, 2, QString());
    }
}

// Starts each box with the full kKomaMaxCells cells, numbered from 1. The width taken here is
// provisional; the next viewport resize replaces it.
void TKomaPnL::FormInit_CtGd() {
    for (int k = 0; k < kSurveyCategoryCount; ++k) {
        StringGrid& box = *CtGrid[k];
        box.setColCount(kKomaMaxCells);
        for (int c = 0; c < kKomaMaxCells; ++c) box.setCell(c, 0, QString::number(c + 1));
        designWidth_[k] = box.viewport()->width();
    }
}

void TKomaPnL::Init_KomaData(const std::string& baransuText) {
    text_ = baransuText;
    const SurveyTargets t = SurveyTargetsRead(baransuText);
    for (int k = 0; k < kSurveyCategoryCount; ++k) {
        // A missing category keeps its previous range and so its layout.
        if (auto range = ServingRangeRead(t.ranges[k])) ranges_[k] = range;
    }
    KomaLayout();
}

// Recounts and renumbers the cells of each box that has a range, then fits their width to the box.
// Called after a change of range, bound or size, as each of these can alter the result.
void TKomaPnL::KomaLayout() {
    const bool high = MinMaxHigh();
    for (int k = 0; k < kSurveyCategoryCount; ++k) {
        if (!ranges_[k]) continue;
        StringGrid& box = *CtGrid[k];
        const int n = KomaCellCount(*ranges_[k], high);
        const int design = designWidth_[k] > 0 ? designWidth_[k] : box.viewport()->width();
        box.setColCount(n);
        for (int c = 0; c < n; ++c) box.setCell(c, 0, QString::number(c + 1));
        box.setDefaultColWidth(KomaCellWidth(design, box.gridLineWidth(), n));
    }
}

// The bound is read when this is called, so set it first; a later MinMaxSet leaves the printed
// caption as it was. Passing false brings back the plain caption.
void TKomaPnL::PrintLook(bool on) {
    auto* label = findChild<QLabel*>("MokuhyouLbl");
    // On paper the switch is gone; the caption says which bound is shown.
    label->setText(QString::fromUtf8(!on ? "目 標" : MinMaxHigh() ? "目 標（上限）" : "目 標（下限）"));
}

void TKomaPnL::MinMaxDisp() {
    MinMaxBtn->setText(QString::fromUtf8(MinMaxHigh() ? "高" : "低"));
}

bool TKomaPnL::MinMaxHigh() const { return MinMaxBtn->isChecked(); }

// setChecked doesn't emit clicked, so the button's handler stays silent and its two steps are
// repeated here.
void TKomaPnL::MinMaxSet(bool high) {
    MinMaxBtn->setChecked(high);
    MinMaxDisp();
    KomaLayout();
}

// category counts from 0. Before a range is read the answer is kKomaMaxCells.
int TKomaPnL::KomaCells(int category) const { return CtGrid[category]->colCount(); }

bool TKomaPnL::eventFilter(QObject* watched, QEvent* event) {
    // The design width follows the box as the sheet is laid out.
    if (event->type() == QEvent::Resize && watched == Ms_Grd2->viewport()) {
        // The target columns share the grid's width in their design proportions.
        const int width = static_cast<QResizeEvent*>(event)->size().width() - 8;
        const int design = std::accumulate(kSurveyTargetWidths.begin(), kSurveyTargetWidths.end(), 0);
        // Multiplying before dividing keeps the proportion in integer arithmetic. With a design
        // total of 300, a column of 60 becomes 60 * 450 / 300 = 90 at width 450; at 240 it would
        // be 48, so max holds it at 60.
        for (int c = 0; c < 6; ++c)
            Ms_Grd2->setColWidth(c, std::max(kSurveyTargetWidths[c], kSurveyTargetWidths[c] * width / design));
    }
    if (event->type() == QEvent::Resize) {
        for (int k = 0; k < kSurveyCategoryCount; ++k) {
            if (watched != CtGrid[k]->viewport()) continue;
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            designWidth_[k] = size.width();
            // Leaves one pixel below the row, so 40 gives 39; max keeps the height at 1 or more
            // for an empty viewport.
            CtGrid[k]->setRowHeight(0, std::max(size.height() - 1, 1));
            // Runs after designWidth_ is stored, as the cell widths are worked out from it.
            KomaLayout();
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace santei::ui
