/*
 * Draws one set of food check figures as a pie, as horizontal bars or as a radar image, one per
 * tab. FiguresSet stores the figures, targets and choice, and Chart_DispCall then redraws just the
 * tab in front; a tab change redraws the newly shown one from the same stored state. Clicking a
 * slice or bar emits RowClicked with the row number, counted from 1. The radar is a bitmap, so an
 * event filter on its label draws it again on resize.
 */
#include "screens/shg_chek_charts.h"

#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

#include "common/numbers.h"
#include "register/qt_text.h"
#include "screens/radar_chart.h"

namespace santei::ui {

namespace {

// Slice colours by kind of food: fish and meat reds, vegetables greens,
// grains and sugar browns, fats yellow.
constexpr std::array<QRgb, kCheckRowCount + 1> kRowColours{
    0,        0xe57373, 0xd84343, 0xffb74d, 0xf5f5dc, 0xa1887f, 0xc5a880, 0x43a047,
    0xaed581, 0xff8a65, 0xd7a86e, 0x9c7b55, 0xf0e68c, 0xce93d8, 0xfdd835};

QChartView* ChartViewMake(const char* name, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->setMargins(QMargins(2, 2, 2, 2));
    view->chart()->legend()->hide();
    view->chart()->setAnimationOptions(QChart::NoAnimation);
    return view;
}

// Pie and bars both take their percentages from here, so they agree. Rounding row by row means the
// total can miss 100: three equal thirds show 33 each, 99 in all. Undefined shares become 0.
int ShareRounded(const CheckFigures& f, int row) {
    return f.shareDefined ? static_cast<int>(RoundHalfEven(f.share[row])) : 0;
}

}  // namespace

ShgChekCharts::ShgChekCharts(QWidget* parent) : QWidget(parent) {
    setObjectName("ShgChekCharts");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ChartPage = new QTabWidget(this);
    ChartPage->setObjectName("ChartPage");
    layout->addWidget(ChartPage);

    Chart1 = ChartViewMake("Chart1", ChartPage);
    Chart2 = ChartViewMake("Chart2", ChartPage);
    // Page() returns the tab index, so the order of the addTab calls must agree with the page
    // constants.
    ChartPage->addTab(Chart1, QStringLiteral("circle"));
    ChartPage->addTab(Chart2, QStringLiteral("bar"));

    auto* fulfil = new QWidget(ChartPage);
    auto* fulfilLayout = new QVBoxLayout(fulfil);
    fulfilLayout->setContentsMargins(2, 2, 2, 2);
    fulfilLayout->setSpacing(2);
    Image1 = new QLabel(fulfil);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 200);
    // Ignored keeps the pixmap's size hint out of the layout; otherwise a picture drawn to the
    // label's size could hold the label at that size.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->installEventFilter(this);
    fulfilLayout->addWidget(Image1, 1);
    for (const char* note : {"ブル－の領域は、充足率が80~100％です。", "ピンク の領域は、100から120％以上です。"}) {
        auto* label = new QLabel(QString::fromUtf8(note), fulfil);
        label->setWordWrap(true);
        fulfilLayout->addWidget(label);
    }
    ChartMk_CkBox = new QCheckBox(QStringLiteral("120％超をマーク"), fulfil);
    ChartMk_CkBox->setObjectName("ChartMk_CkBox");
    ChartMk_CkBox->setToolTip(QStringLiteral("120％を超えると　\nマ-クします。"));
    fulfilLayout->addWidget(ChartMk_CkBox);
    ChartPage->addTab(fulfil, QStringLiteral("充足率"));

    // Connected after the tabs are added, because the first addTab itself emits currentChanged and
    // would start a drawing half-way through construction.
    connect(ChartPage, &QTabWidget::currentChanged, this, [this] { Chart_DispCall(); });
    connect(ChartMk_CkBox, &QCheckBox::toggled, this, [this] { FulfilDraw(); });
}

void ShgChekCharts::FiguresSet(const CheckFigures& figures, const CheckTargets& targets, int choice) {
    figures_ = figures;
    targets_ = targets;
    choice_ = choice;
    Chart_DispCall();
}

int ShgChekCharts::Page() const { return ChartPage->currentIndex(); }
bool ShgChekCharts::Mark() const { return ChartMk_CkBox->isChecked(); }

void ShgChekCharts::Chart_DispCall() {
    switch (Page()) {
    case kCirclePage: PieDraw(); break;
    case kBarPage: BarDraw(); break;
    default: FulfilDraw(); break;
    }
}

void ShgChekCharts::PieDraw() {
    QChart* chart = Chart1->chart();
    // removeAllSeries deletes the old series with its slices, so their click connections go too
    // and don't pile up.
    chart->removeAllSeries();
    chart->setTitle(QString::fromUtf8(kCheckChoiceItems[choice_]));
    auto* series = new QPieSeries(chart);
    QFont labelFont = font();
    labelFont.setPixelSize(10);
    for (int r = 1; r <= kCheckRowCount; ++r) {
        const int share = ShareRounded(figures_, r);
        auto* slice = series->append(QString::fromUtf8(kCheckRows[r].caption), share);
        slice->setColor(QColor(kRowColours[r]));
        slice->setLabel(QString("%1 %2%").arg(QString::fromUtf8(kCheckRows[r].caption)).arg(share));
        // Small slices keep their labels to themselves.
        slice->setLabelVisible(share >= 3);
        slice->setLabelFont(labelFont);
        connect(slice, &QPieSlice::clicked, this, [this, r] { emit RowClicked(r); });
    }
    series->setPieSize(0.45);
    chart->addSeries(series);
}

// Horizontal bars, the first row on top, so that every group name fits.
void ShgChekCharts::BarDraw() {
    QChart* chart = Chart2->chart();
    chart->removeAllSeries();
    // Axes outlive their series and would add up with each redraw. removeAxis hands ownership
    // back, hence the delete.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(QString::fromUtf8(kCheckChoiceItems[choice_]));
    auto* set = new QBarSet(QStringLiteral("%"));
    set->setColor(QColor(0x5c8ed6));
    QStringList categories;
    // Starting at 10 keeps the axis from collapsing to 0..0 when no share is above zero.
    int highest = 10;
    // Categories are laid from the bottom up, so the last row goes in first.
    for (int r = kCheckRowCount; r >= 1; --r) {
        const int share = ShareRounded(figures_, r);
        *set << share;
        highest = std::max(highest, share);
        categories << QString::fromUtf8(kCheckRows[r].caption);
    }
    auto* series = new QHorizontalBarSeries(chart);
    series->append(set);
    series->setBarWidth(0.7);
    chart->addSeries(series);
    QFont small = font();
    small.setPixelSize(10);
    auto* groups = new QBarCategoryAxis(chart);
    groups->append(categories);
    groups->setLabelsFont(small);
    chart->addAxis(groups, Qt::AlignLeft);
    series->attachAxis(groups);
    auto* percent = new QValueAxis(chart);
    // Ticks at whole tens or twenties, at most six of them.
    const int step = highest <= 50 ? 10 : 20;
    // Rounds up to a whole step: 37 gives (37 + 9) / 10 * 10 = 40, and 62 with step 20 gives 80.
    // The tick count includes both ends, so either case has 5 ticks.
    const int top = (highest + step - 1) / step * step;
    percent->setRange(0, top);
    percent->setTickCount(top / step + 1);
    percent->setLabelFormat("%d%%");
    percent->setLabelsFont(small);
    chart->addAxis(percent, Qt::AlignBottom);
    series->attachAxis(percent);
    // Undoes the reversed order: bar index 0 is row kCheckRowCount.
    connect(series, &QHorizontalBarSeries::clicked, this,
            [this](int index, QBarSet*) { emit RowClicked(kCheckRowCount - index); });
}

void ShgChekCharts::FulfilDraw() {
    // The square takes the shorter edge, so 300 by 220 gives 220, and is at least 120.
    const int side = std::max(120, std::min(Image1->width(), Image1->height()));
    QImage image(side, side, QImage::Format_RGB32);
    RadarFulfil(QStringLiteral("充足率"), image, Q(FulfilLabels()), Mark(),
                FulfilValues(figures_.sums), FulfilTargets(targets_));
    Image1->setPixmap(QPixmap::fromImage(image));
}

bool ShgChekCharts::eventFilter(QObject* watched, QEvent* event) {
    // The label already has its new size when this event arrives. A hidden page is skipped, as
    // currentChanged draws it when it is chosen.
    if (watched == Image1 && event->type() == QEvent::Resize && Page() == kFulfilPage) FulfilDraw();
    return QWidget::eventFilter(watched, event);
}

}  // namespace santei::ui
