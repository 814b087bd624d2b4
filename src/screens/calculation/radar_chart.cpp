/*
 * Draws radar charts onto an image or a printer page and reports where each part landed. The entry
 * points turn their input into a RadarSpec (labels, values, targets, unit radius, colours) and
 * pass it to RadarDraw, which keeps no state between calls. Image callers run PrepareImage first,
 * since the unit radius is taken from the image width and a painter needs a non-null image.
 * RadarDraw works from back to front: background, title, rings, value polygon, axes, labels. The
 * RadarLayout it fills on the way also feeds its own later steps.
 */
#include "screens/calculation/radar_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/format.h"
#include "common/numbers.h"
#include "common/width.h"
#include "ui/colors.h"

namespace santei::ui {

namespace {

// The program rounds to nearest with halves to even.
int Round(double v) { return static_cast<int>(RoundHalfEven(v)); }

QFont ChartFont(int pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Noto Sans Mono CJK JP"),
                      QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(pointSize);
    return font;
}

QPolygon RingPolygon(const QPoint& centre, int n, int radius) {
    QPolygon polygon;
    for (int i = 0; i < n; ++i) polygon << RadarPoint(centre, i, n, radius);
    return polygon;
}

// Images are drawn at the screen's 96 dots per inch, so point sizes match.
void PrepareImage(QImage& image) {
    // QPainter cannot paint on a null image, so one gets a 100 × 100 canvas here, before its width
    // is read.
    if (image.isNull()) image = QImage(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
}

}  // namespace

// The initialisers are matched to RadarColours by position, so reordering the struct's fields
// would shift the colours.
RadarColours RadarDefaultColours() {
    return {Qt::SolidPattern,        BgrColor(0x00FFFFFF), BgrColor(0x00800000),
            BgrColor(0x0000FFFF),    BgrColor(0x00FF00FF), BgrColor(0x00FFB7B7),
            BgrColor(0x00FF00FF),    BgrColor(0x004080FF)};
}

// The hatched fill paints just its pattern lines, so the ring beneath stays visible through the
// value polygon.
RadarColours RadarPfcColours() {
    return {Qt::DiagCrossPattern,    BgrColor(0x00FDFFF7), BgrColor(0x00000000),
            BgrColor(0x00FFFFFF),    BgrColor(0x0000FF00), BgrColor(0x00FFFFFF),
            BgrColor(0x0000FF00),    BgrColor(0x004080FF)};
}

// The angle starts at 90° and shrinks with the axis number, and y is subtracted because it grows
// downwards. With four axes, axis 1 has angle 0 and lies right of the centre.
QPoint RadarPoint(const QPoint& centre, int axis, int axisCount, int radius) {
    const double step = 2 * std::numbers::pi / axisCount;
    const double angle = std::numbers::pi / 2 - axis * step;
    return {centre.x() + Round(std::cos(angle) * radius), centre.y() - Round(std::sin(angle) * radius)};
}

// The painter's state is saved and restored on both ways out, so the caller's pen, brush and font
// survive.
RadarLayout RadarDraw(QPainter& painter, const QRect& rect, bool printer, const RadarSpec& spec) {
    RadarLayout layout;
    const int n = static_cast<int>(spec.labels.size());
    const int left = rect.left(), top = rect.top();
    // These edges lie one past the last pixel, unlike QRect::right() and QRect::bottom().
    const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
    const int hw = (right - left) / 2, hh = (bottom - top) / 2;
    const int R = spec.unitRadius;
    layout.halfWidth = hw;
    layout.halfHeight = hh;
    // The centre sits an eighth of the half height below the middle, leaving room for the title: a
    // height of 200 puts it at top + 112.
    layout.centre = QPoint(left + hw, top + hh + hh / 8);
    layout.unitRadius = R;
    layout.outerRadius = Round(R * kRadarLimit / 100.0);
    layout.innerRadius = Round(R * (hw < 40 ? 1.05 : 1.0));
    layout.fontSize = R <= 80 ? 6 : (printer ? 8 : 7);
    const QPoint c = layout.centre;
    const RadarColours& colours = spec.colours;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, printer);
    if (!printer) painter.fillRect(rect, colours.background);
    // Lines keep their screen thickness on a printer's finer dots.
    const int pen = printer && painter.device() ? std::max(1, painter.device()->logicalDpiX() / 96) : 1;

    const QFont font = ChartFont(layout.fontSize);
    painter.setFont(font);
    painter.setPen(colours.text);
    // Measured for the painter's own device, so that label sizes also fit a printer's resolution.
    const QFontMetrics metrics(font, painter.device());
    painter.drawText(QPoint(left + hw / 6, top + 2 * (hh / 8) + metrics.ascent()), spec.title);
    // Fewer than three axes enclose no area: just the title is drawn and the layout returns
    // without axes.
    if (n < 3) {
        painter.restore();
        return layout;
    }

    // The outer polygon must come first; the inner one covers its middle and leaves the band
    // between them.
    if (spec.bands) {
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(BgrColor(0x00F3BEFE));
        painter.drawPolygon(RingPolygon(c, n, layout.outerRadius));
        painter.setBrush(QColor(0, 255, 255));
        painter.drawPolygon(RingPolygon(c, n, layout.innerRadius));
    }

    const int ring80 = 8 * R / 10;
    painter.setPen(QPen(colours.ringOutline, pen));
    painter.setBrush(colours.ringFill);
    painter.drawEllipse(c, ring80, ring80);
    if (spec.bands) {
        const int ring40 = 4 * R / 10;
        painter.setPen(QPen(Qt::black, pen));
        painter.setBrush(Qt::red);
        painter.drawEllipse(c, ring40, ring40);
    }

    QPolygon values;
    for (int i = 0; i < n; ++i) {
        RadarAxis axis;
        // Values or targets missing at the end of a list count as 0, and surplus ones are ignored.
        axis.value = i < static_cast<int>(spec.values.size()) ? spec.values[i] : 0;
        axis.target = i < static_cast<int>(spec.targets.size()) ? spec.targets[i] : 0;
        // A zero target divides as 1, while the layout still reports 0.
        const double target = axis.target == 0 ? 1 : axis.target;
        // Held near the rings before it becomes an int, so that a huge value
        // is cut at the outer radius like any other value past the limit.
        double raw = axis.value / target * R - 3;
        // std::clamp lets NaN through, and converting NaN to int is undefined.
        if (std::isnan(raw)) raw = 0;
        // The reach must exceed the outer radius, or the test below could not notice a cut value.
        // With R = 100, 50 % of the target gives radius 47; 123 % gives 120 and stays inside; 124
        // % gives 121, is cut to 120 and marked as outside.
        const double reach = layout.outerRadius + 10.0;
        int r = Round(std::clamp(raw, -reach, reach));
        if (r > layout.outerRadius) {
            r = layout.outerRadius;
            axis.inside = false;
        }
        // Zero and negative radii become 5, which keeps the point on its own axis instead of at or
        // across the centre.
        if (r <= 0) r = 5;
        axis.radius = r;
        axis.valuePoint = RadarPoint(c, i, n, r);
        axis.outerPoint = RadarPoint(c, i, n, layout.outerRadius);
        values << axis.valuePoint;
        layout.axes.push_back(axis);
    }
    painter.setPen(QPen(colours.valueOutline, 2 * pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QBrush(colours.valueFill, colours.valueFillStyle));
    painter.drawPolygon(values);

    // Charts of up to four axes mark values past the limit even without markOutside.
    const bool marking = n <= 4 || spec.markOutside;
    for (RadarAxis& axis : layout.axes) {
        const bool red = marking && !axis.inside;
        axis.axisColour = red ? QColor(Qt::red) : colours.axis;
        axis.axisWidth = red ? 2 : 1;
        painter.setPen(QPen(axis.axisColour, axis.axisWidth * pen, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(c, axis.outerPoint);
    }

    painter.setPen(colours.text);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < n; ++i) {
        RadarAxis& axis = layout.axes[i];
        const QString label = spec.labels[i];
        const QString measured = label.size() == 1 ? label + ' ' : label;
        const int w = metrics.horizontalAdvance(measured), h = metrics.height();
        const QPoint p = axis.outerPoint;
        // Labels extend away from the centre and are centred on a point straight above or below
        // it. The equality test works because RadarPoint rounds to whole pixels.
        int x = p.x() < c.x() ? p.x() + 2 - w : (p.x() == c.x() ? p.x() - w / 2 : p.x());
        int y = p.y() < c.y() ? p.y() - h : (p.y() == c.y() ? p.y() - h / 2 : p.y());
        x = std::min(x, right - 2 - w);
        // The left limit is applied last, so a label wider than the chart keeps its beginning
        // visible.
        x = std::max(x, left + 2);
        axis.labelRect = QRect(x, y, w, h);
        painter.drawText(QPoint(x, y + metrics.ascent()), label);
    }
    painter.restore();
    return layout;
}

int RadarFulfil(const QString& title, QImage& image, const QString& labels, bool mark,
                const std::vector<double>& values, const std::vector<double>& targets,
                RadarLayout* layout) {
    PrepareImage(image);
    RadarSpec spec;
    spec.title = title;
    spec.labels = labels.split(',');
    // "a,b," splits into three parts and the empty last one is dropped. An empty text still counts
    // as one label.
    if (spec.labels.size() > 1 && spec.labels.back().isEmpty()) spec.labels.removeLast();  // a final comma
    spec.values = values;
    spec.targets = targets;
    // A width of 350 gives R = 100 and an outer radius of 120, leaving space at the sides for
    // labels.
    spec.unitRadius = image.width() * 10 / 35;
    spec.colours = RadarDefaultColours();
    spec.markOutside = mark;
    spec.bands = true;
    QPainter painter(&image);
    RadarLayout drawn = RadarDraw(painter, image.rect(), false, spec);
    if (layout) *layout = drawn;
    return static_cast<int>(spec.labels.size());
}

namespace {

// The PFC chart of the given width: three axes "P:15.0%" ...
RadarSpec PfcSpec(const QString& title, const std::array<double, 3>& values, int width) {
    RadarSpec spec;
    spec.title = title;
    const char* stems[] = {"P:", "F:", "C:"};
    for (int i = 0; i < 3; ++i)
        spec.labels << QString::fromStdString(Format("%s%3.1f%%", stems[i], values[i]));
    spec.values.assign(values.begin(), values.end());
    spec.targets.assign(kPfcTargets.begin(), kPfcTargets.end());
    // A width of 300 gives R = 100; protein at 15.0 against 12.5 is then 120 %, drawn at radius
    // 117.
    spec.unitRadius = width * 10 / 30;
    spec.colours = RadarPfcColours();
    spec.markOutside = true;
    spec.bands = false;
    return spec;
}

// The text is narrowed before it is split at the colons. Missing parts stay 0 and parts after the
// third are ignored.
std::array<double, 3> PfcValues(const QString& text) {
    const QStringList parts = QString::fromStdString(ToHalfWidth(text.toStdString())).split(':');
    std::array<double, 3> values{};
    for (int i = 0; i < 3 && i < parts.size(); ++i) values[i] = NumberRead(parts[i].toStdString());
    return values;
}

}  // namespace

int RadarPfc(const QString& title, QImage& image, const std::array<double, 3>& values,
             RadarLayout* layout) {
    PrepareImage(image);
    const RadarSpec spec = PfcSpec(title, values, image.width());
    QPainter painter(&image);
    RadarLayout drawn = RadarDraw(painter, image.rect(), false, spec);
    if (layout) *layout = drawn;
    return 3;
}

RadarLayout RadarPfcPrint(QPainter& painter, const QRect& rect, const QString& title,
                          const QString& text) {
    // The unit radius comes from the rectangle's width in the printer's dots, so the chart scales
    // with its place on the page.
    return RadarDraw(painter, rect, true, PfcSpec(title, PfcValues(text), rect.width()));
}

int RadarPfcText(const QString& title, QImage& image, const QString& text, RadarLayout* layout) {
    return RadarPfc(title, image, PfcValues(text), layout);
}

}  // namespace santei::ui
