// The share charts module: a pie and horizontal bars with Qt Charts.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QHorizontalBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <algorithm>

#include "screens/composition_check/pie_label_arms.h"
#include "screens/composition_check/share_charts.h"

namespace {

using santei::ui::ShareChartRow;

// Used both for the label radius and for the drawn pie, so that the label heights are computed for
// the size shown.
constexpr double kPieSize = 0.45;

QChartView* ChartViewMake(const char* name, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->chart()->setMargins(QMargins(2, 2, 2, 2));
    view->chart()->legend()->hide();
    view->chart()->setAnimationOptions(QChart::NoAnimation);
    return view;
}

// Holds the two views but does not own them: their Qt parent deletes them. The click handlers call
// back into this object, so it has to exist for as long as the charts can be clicked.
class Views : public santei::ui::ShareChartViews {
public:
    Views(QWidget* parent, const char* pieName, const char* barName)
        : pie_(ChartViewMake(pieName, parent)), bar_(ChartViewMake(barName, parent)) {}

    QWidget* Pie() override { return pie_; }
    QWidget* Bar() override { return bar_; }

    void PieShow(const QString& title, const std::vector<ShareChartRow>& rows) override {
        QChart* chart = pie_->chart();
        // Also deletes the old series with its slices and their click connections, so repeated
        // calls do not report a click twice.
        chart->removeAllSeries();
        chart->setTitle(title);
        auto* series = new QPieSeries(chart);
        QFont labelFont = pie_->font();
        labelFont.setPixelSize(10);
        std::vector<double> shares;
        std::vector<bool> wanted;
        for (const ShareChartRow& row : rows) {
            shares.push_back(row.share);
            wanted.push_back(row.labelShown);
        }
        // The pie's radius as Qt Charts draws it: its size share of half the
        // shorter side of the chart.
        const QRectF area = chart->plotArea().isEmpty() ? QRectF(pie_->rect()) : chart->plotArea();
        // Halved because the size is a share of the diameter: an area of 300 by 200 gives 0.45 *
        // 200 / 2 = 45 pixels.
        const double radius = kPieSize * std::min(area.width(), area.height()) / 2;
        // The two extra pixels keep a small gap between neighbouring labels. One place comes back
        // for each row, in row order, so the loop below can index both alike.
        const std::vector<santei::ui::PieLabelPlace> places =
            santei::ui::PieLabelArms(shares, wanted, radius, QFontMetricsF(labelFont).height() + 2);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* slice = series->append(rows[i].caption, rows[i].share);
            slice->setColor(rows[i].colour);
            slice->setLabel(rows[i].label);
            slice->setLabelVisible(places[i].shown);
            slice->setLabelArmLengthFactor(places[i].arm);
            slice->setLabelFont(labelFont);
            QObject::connect(slice, &QPieSlice::clicked, pie_, [this, i] { Tell(static_cast<int>(i)); });
        }
        series->setPieSize(kPieSize);
        chart->addSeries(series);
    }

    // The first row on top, so every caption fits beside its bar.
    void BarShow(const QString& title, const std::vector<ShareChartRow>& rows) override {
        QChart* chart = bar_->chart();
        chart->removeAllSeries();
        // Removing the series leaves the axes in the chart, and removeAxis hands each one to the
        // caller. Without the delete they would leak, and without the removal each call would add
        // another pair.
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        chart->setTitle(title);
        auto* set = new QBarSet(QStringLiteral("%"));
        set->setColor(QColor(0x5c8ed6));
        QStringList categories;
        // Starting at 10 keeps the axis from shrinking to nothing when there are no rows or all
        // shares are zero.
        int highest = 10;
        // The category axis counts from the bottom up, so the rows go in backwards to bring the
        // first one to the top. Shares and captions are filled in the same pass to stay paired.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            *set << row->share;
            highest = std::max(highest, row->share);
            categories << row->caption;
        }
        auto* series = new QHorizontalBarSeries(chart);
        series->append(set);
        series->setBarWidth(0.7);
        chart->addSeries(series);
        QFont small = bar_->font();
        small.setPixelSize(10);
        auto* groups = new QBarCategoryAxis(chart);
        groups->append(categories);
        groups->setLabelsFont(small);
        // An axis has to belong to the chart before the series can be attached to it.
        chart->addAxis(groups, Qt::AlignLeft);
        series->attachAxis(groups);
        auto* percent = new QValueAxis(chart);
        // Ticks at whole tens or twenties, at most six of them.
        const int step = highest <= 50 ? 10 : 20;
        // Rounds up to a whole step: 35 gives steps of 10 up to 40, and 73 gives steps of 20 up to
        // 80, five ticks each with the one at zero.
        const int top = (highest + step - 1) / step * step;
        percent->setRange(0, top);
        percent->setTickCount(top / step + 1);
        percent->setLabelFormat("%d%%");
        percent->setLabelsFont(small);
        chart->addAxis(percent, Qt::AlignBottom);
        series->attachAxis(percent);
        const int count = static_cast<int>(rows.size());
        // Undoes the reversal above: with 14 rows, bar 13 at the top is row 0. The count is
        // captured by value and goes away with this series when the next call replaces it.
        QObject::connect(series, &QHorizontalBarSeries::clicked, bar_,
                         [this, count](int index, QBarSet*) { Tell(count - 1 - index); });
    }

private:
    void Tell(int row) {
        // Calling an empty std::function would throw, so clicks are dropped until a handler is
        // set.
        if (rowClicked) rowClicked(row);
    }

    QChartView* pie_;
    QChartView* bar_;
};

}  // namespace

// C linkage keeps the name unmangled so that it can be looked up as kShareChartsEntry, and default
// visibility exports it. The caller takes ownership of the returned object.
extern "C" __attribute__((visibility("default"))) santei::ui::ShareChartViews*
santei_share_charts_create(QWidget* parent, const char* pieName, const char* barName) {
    return new Views(parent, pieName, barName);
}
