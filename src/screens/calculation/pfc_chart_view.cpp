#include "screens/calculation/pfc_chart_view.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>

#include "screens/calculation/radar_chart.h"

namespace santei::ui {

namespace {
// A chart smaller than this could not be read; the control shows a part of it.
constexpr int kLeastSide = 100;
}  // namespace

PfcChartView::PfcChartView(const QString& title, QWidget* parent) : QLabel(parent), title_(title) {
    setAlignment(Qt::AlignCenter);
}

void PfcChartView::ChartTextSet(const QString& text) {
    text_ = text;
    drawn_ = true;
    Draw();
}

void PfcChartView::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (drawn_) Draw();
}

void PfcChartView::Draw() {
    QImage image(std::max(width(), kLeastSide), std::max(height(), kLeastSide),
                 QImage::Format_RGB32);
    RadarPfcText(title_, image, text_);
    setPixmap(QPixmap::fromImage(image));
}

}  // namespace santei::ui
