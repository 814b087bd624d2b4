#include "screens/composition_check/shg_chek_charts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "common/numbers.h"
#include "register/qt_text.h"
#include "screens/calculation/radar_chart.h"
#include "screens/composition_check/share_charts.h"

namespace santei::ui {

namespace {

// Slice colours by kind of food: fish and meat reds, vegetables greens,
// grains and sugar browns, fats yellow.
constexpr std::array<QRgb, kCheckRowCount + 1> kRowColours{
    0,        0xe57373, 0xd84343, 0xffb74d, 0xf5f5dc, 0xa1887f, 0xc5a880, 0x43a047,
    0xaed581, 0xff8a65, 0xd7a86e, 0x9c7b55, 0xf0e68c, 0xce93d8, 0xfdd835};

// A page saying the chart module is missing, in place of a chart.
QWidget* ChartMissingPage(const char* name, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("グラフを表示する部品（%1）が見つかりません。\n"
                                            "プログラムを入れ直してください。")
                                 .arg(ShareChartModulePath()),
                             parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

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

    charts_ = ShareChartViewsMake(ChartPage, "Chart1", "Chart2");
    if (charts_) {
        charts_->rowClicked = [this](int index) { emit RowClicked(index + 1); };
        ChartPage->addTab(charts_->Pie(), QStringLiteral("circle"));
        ChartPage->addTab(charts_->Bar(), QStringLiteral("bar"));
    } else {
        ChartPage->addTab(ChartMissingPage("Chart1", ChartPage), QStringLiteral("circle"));
        ChartPage->addTab(ChartMissingPage("Chart2", ChartPage), QStringLiteral("bar"));
    }

    auto* fulfil = new QWidget(ChartPage);
    auto* fulfilLayout = new QVBoxLayout(fulfil);
    fulfilLayout->setContentsMargins(2, 2, 2, 2);
    fulfilLayout->setSpacing(2);
    Image1 = new QLabel(fulfil);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 200);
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

std::vector<ShareChartRow> ShgChekCharts::ShareRows() const {
    std::vector<ShareChartRow> rows;
    for (int r = 1; r <= kCheckRowCount; ++r) {
        ShareChartRow row;
        row.caption = QString::fromUtf8(kCheckRows[r].caption);
        row.share = ShareRounded(figures_, r);
        row.label = QString("%1 %2%").arg(row.caption).arg(row.share);
        row.colour = QColor(kRowColours[r]);
        // Small slices keep their labels to themselves.
        row.labelShown = row.share >= 3;
        rows.push_back(row);
    }
    return rows;
}

void ShgChekCharts::PieDraw() {
    if (charts_) charts_->PieShow(QString::fromUtf8(kCheckChoiceItems[choice_]), ShareRows());
}

// Horizontal bars, the first row on top, so that every group name fits.
void ShgChekCharts::BarDraw() {
    if (charts_) charts_->BarShow(QString::fromUtf8(kCheckChoiceItems[choice_]), ShareRows());
}

void ShgChekCharts::FulfilDraw() {
    const int side = std::max(120, std::min(Image1->width(), Image1->height()));
    QImage image(side, side, QImage::Format_RGB32);
    RadarFulfil(QStringLiteral("充足率"), image, Q(FulfilLabels()), Mark(),
                FulfilValues(figures_.sums), FulfilTargets(targets_));
    Image1->setPixmap(QPixmap::fromImage(image));
}

bool ShgChekCharts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::Resize && Page() == kFulfilPage) FulfilDraw();
    return QWidget::eventFilter(watched, event);
}

}  // namespace santei::ui
