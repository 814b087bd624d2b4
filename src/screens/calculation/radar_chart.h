#pragma once
// Radar (spider) charts that compare achieved amounts with their targets: the
// fulfilment chart of the food composition check and the PFC balance chart.
// One engine draws both, into an image or onto a printer page.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QPainter;

namespace santei::ui {

// The eight colours of a chart.
struct RadarColours {
    Qt::BrushStyle valueFillStyle;  // 0: fill style of the value polygon
    QColor background;              // 1
    QColor text;                    // 2: title and labels
    QColor ringFill;                // 3: the 80 % circle
    QColor ringOutline;             // 4
    QColor valueFill;               // 5
    QColor valueOutline;            // 6
    QColor axis;                    // 7
};
RadarColours RadarDefaultColours();
RadarColours RadarPfcColours();

// What to draw.
struct RadarSpec {
    QString title;
    QStringList labels;             // one per axis
    std::vector<double> values;
    std::vector<double> targets;
    int unitRadius = 100;           // R: the radius of 100 %
    RadarColours colours = RadarDefaultColours();
    bool markOutside = false;       // red axes past the limit (more than 4 axes)
    bool bands = false;             // the 100-120 % band and the 40 % ring
};

// Where everything went, for the callers and the tests.
struct RadarAxis {
    double target = 0, value = 0;
    int radius = 0;                 // of the value point
    bool inside = true;             // the value stays inside the limit
    QPoint outerPoint, valuePoint;
    QColor axisColour;
    int axisWidth = 1;
    QRect labelRect;
};
struct RadarLayout {
    int halfWidth = 0, halfHeight = 0;
    QPoint centre;
    int unitRadius = 0, outerRadius = 0, innerRadius = 0;
    int fontSize = 0;
    std::vector<RadarAxis> axes;
};

// The limit of the value radius, in percent of the target.
constexpr int kRadarLimit = 120;

// The point at radius r on axis i of n (axis 0 up, then clockwise).
QPoint RadarPoint(const QPoint& centre, int axis, int axisCount, int radius);

// Draws the chart into `rect` of the painter. On a printer the background is
// left unpainted and the fonts are one size larger.
RadarLayout RadarDraw(QPainter& painter, const QRect& rect, bool printer, const RadarSpec& spec);

// The fulfilment chart: R = width × 10 div 35, default colours, bands.
// Returns the number of axes.
int RadarFulfil(const QString& title, QImage& image, const QString& labels, bool mark,
                const std::vector<double>& values, const std::vector<double>& targets,
                RadarLayout* layout = nullptr);
// The PFC chart: three axes "P:15.0%" ..., targets 12.5, 25.0 and 58.5 % of
// energy, R = width × 10 div 30, PFC colours, no bands.
int RadarPfc(const QString& title, QImage& image, const std::array<double, 3>& values,
             RadarLayout* layout = nullptr);
// The PFC chart from a text "15:25:60".
int RadarPfcText(const QString& title, QImage& image, const QString& text,
                 RadarLayout* layout = nullptr);

// The PFC chart from such a text drawn on a printer page: lines and fonts at
// their printed sizes, so its labels read like the sheet's other small texts.
RadarLayout RadarPfcPrint(QPainter& painter, const QRect& rect, const QString& title,
                          const QString& text);

inline constexpr std::array<double, 3> kPfcTargets{12.5, 25.0, 58.5};

}  // namespace santei::ui
