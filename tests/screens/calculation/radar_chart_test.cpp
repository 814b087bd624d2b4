// Radar chart geometry, checked on the computed layout and on the pixels of
// the rendered image.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "screens/calculation/radar_chart.h"
#include "ui/colors.h"

using namespace santei::ui;

namespace {

const QString kElevenLabels =
    QStringLiteral("ｴﾈﾙｷﾞ-,たんぱく質,脂質,炭水化物,ｶﾙｼｳﾑ,鉄,V.A,V.B1,V.B2,V.C,食塩");

std::vector<double> Targets() { return {2650, 60, 65, 398, 650, 7.5, 850, 1.4, 1.6, 100, 9}; }

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The value polygon (fill or outline) of the fulfilment chart.
bool IsValuePolygon(const QColor& c) {
    return Near(c, BgrColor(0x00FFB7B7)) || Near(c, BgrColor(0x00FF00FF));
}

}  // namespace

class RadarTest : public QObject {
    Q_OBJECT
private slots:
    void valueAtItsTargetIsThreePixelsInsideTheRing();
    void valuePastTheLimitIsCutWithARedAxis();
    void zeroValueAndZeroTarget();
    void pfcFifteenTwentyFiveSixty();
    void pfcProteinPastTheLimit();
    void hugeValuesAreCutAtTheOuterRing();
    void smallChartsUseTheSmallFont();
    void labelsStayInsideTheImage();
    void printerPageKeepsItsBackground();
};

void RadarTest::valueAtItsTargetIsThreePixelsInsideTheRing() {
    QImage image(350, 350, QImage::Format_RGB32);
    RadarLayout layout;
    QCOMPARE(RadarFulfil("充足率", image, kElevenLabels, true, Targets(), Targets(), &layout), 11);
    QCOMPARE(layout.unitRadius, 100);
    QCOMPARE(layout.outerRadius, 120);
    QCOMPARE(layout.innerRadius, 100);
    QCOMPARE(layout.centre, QPoint(175, 175 + 175 / 8));
    for (const RadarAxis& axis : layout.axes) {
        QCOMPARE(axis.radius, 97);
        QVERIFY(axis.inside);
        QCOMPARE(axis.axisWidth, 1);
    }
    QCOMPARE(layout.axes[0].valuePoint, layout.centre - QPoint(0, 97));
    // On the image, 3 pixels right of the upward axis: the polygon ends at
    // radius 97, the aqua of the 100 % area follows, then its black edge.
    const int x = layout.centre.x() + 3, cy = layout.centre.y();
    QVERIFY(IsValuePolygon(At(image, x, cy - 94)));
    QVERIFY(IsValuePolygon(At(image, x, cy - 97)));
    QVERIFY(Near(At(image, x, cy - 98), QColor(0, 255, 255)));
    QCOMPARE(At(image, x, cy - 99), QColor(Qt::black));
    // The pink band between 100 % and 120 %.
    QVERIFY(Near(At(image, x, cy - 110), BgrColor(0x00F3BEFE)));
}

void RadarTest::valuePastTheLimitIsCutWithARedAxis() {
    std::vector<double> values = Targets();
    values[0] = 2650 * 1.3;  // 130 %: radius 127
    QImage image(350, 350, QImage::Format_RGB32);
    RadarLayout layout;
    RadarFulfil("充足率", image, kElevenLabels, true, values, Targets(), &layout);
    QCOMPARE(layout.axes[0].radius, 120);
    QVERIFY(!layout.axes[0].inside);
    QCOMPARE(layout.axes[0].axisWidth, 2);
    QCOMPARE(layout.axes[0].axisColour, QColor(Qt::red));
    const int cx = layout.centre.x(), cy = layout.centre.y();
    // The red axis, two pixels wide, drawn over the polygon.
    int redColumns = 0;
    for (int dx = -1; dx <= 1; ++dx) redColumns += At(image, cx + dx, cy - 60) == QColor(Qt::red);
    QCOMPARE(redColumns, 2);
    QVERIFY(IsValuePolygon(At(image, cx + 3, cy - 117)));
    QCOMPARE(At(image, cx + 3, cy - 121), QColor(Qt::white));  // the background past 120
    // Other axes stay orange and thin.
    QCOMPARE(layout.axes[1].axisColour, BgrColor(0x004080FF));

    // Without the mark flag an eleven-axis chart never marks.
    RadarFulfil("充足率", image, kElevenLabels, false, values, Targets(), &layout);
    QCOMPARE(layout.axes[0].radius, 120);
    QCOMPARE(layout.axes[0].axisWidth, 1);
    QCOMPARE(At(image, cx, cy - 60), BgrColor(0x004080FF));
}

void RadarTest::zeroValueAndZeroTarget() {
    std::vector<double> values = Targets(), targets = Targets();
    values[2] = 0;
    targets[3] = 0;   // counts as 1
    values[3] = 0.5;  // 50 % of 1
    QImage image(350, 350, QImage::Format_RGB32);
    RadarLayout layout;
    RadarFulfil("充足率", image, kElevenLabels, true, values, targets, &layout);
    QCOMPARE(layout.axes[2].radius, 5);
    QCOMPARE(layout.axes[3].radius, 47);

    // All values zero: the polygon shrinks to radius 5 and the rings show,
    // red inside 40 %, yellow out to 80 %.
    RadarFulfil("充足率", image, kElevenLabels, true, std::vector<double>(11, 0), Targets(), &layout);
    for (const RadarAxis& axis : layout.axes) QCOMPARE(axis.radius, 5);
    const int x = layout.centre.x() + 3, cy = layout.centre.y();
    QVERIFY(IsValuePolygon(At(image, x - 2, cy - 4)));
    QVERIFY(Near(At(image, x, cy - 30), QColor(Qt::red)));
    QVERIFY(Near(At(image, x, cy - 60), QColor(255, 255, 0)));
    QVERIFY(Near(At(image, x, cy - 90), QColor(0, 255, 255)));
}

void RadarTest::pfcFifteenTwentyFiveSixty() {
    QImage image(300, 300, QImage::Format_RGB32);
    RadarLayout layout;
    QCOMPARE(RadarPfcText("PFCﾊﾞﾗﾝｽ", image, "15:25:60", &layout), 3);
    QCOMPARE(layout.unitRadius, 100);
    QCOMPARE(layout.outerRadius, 120);
    QCOMPARE(layout.axes[0].radius, 117);
    QCOMPARE(layout.axes[1].radius, 97);
    QCOMPARE(layout.axes[2].radius, 100);
    for (const RadarAxis& axis : layout.axes) {
        QVERIFY(axis.inside);
        QCOMPARE(axis.axisWidth, 1);
    }
    // P points up, F down right, C down left.
    const QPoint c = layout.centre;
    QCOMPARE(layout.axes[0].valuePoint, c - QPoint(0, 117));
    QCOMPARE(layout.axes[1].valuePoint, c + QPoint(84, 48));  // -48.5 rounds to even
    QCOMPARE(layout.axes[2].valuePoint, c + QPoint(-87, 50));
    // On the image: the green outline reaches about 117 up the P axis, and
    // nothing green lies beyond it.
    int outermost = 0;
    for (int r = 0; r <= 125; ++r)
        if (Near(At(image, c.x() + 1, c.y() - r), BgrColor(0x0000FF00), 60)) outermost = r;
    QVERIFY2(outermost >= 114 && outermost <= 118, qPrintable(QString::number(outermost)));
    // The background of the PFC colour set.
    QCOMPARE(At(image, 2, image.height() - 2), BgrColor(0x00FDFFF7));
}

void RadarTest::pfcProteinPastTheLimit() {
    QImage image(300, 300, QImage::Format_RGB32);
    RadarLayout layout;
    RadarPfc("PFC", image, {16, 25, 59}, &layout);
    QCOMPARE(layout.axes[0].radius, 120);
    QVERIFY(!layout.axes[0].inside);
    QCOMPARE(layout.axes[0].axisWidth, 2);
    const QPoint c = layout.centre;
    int red = 0;
    for (int dx = -1; dx <= 1; ++dx) red += At(image, c.x() + dx, c.y() - 40) == QColor(Qt::red);
    QCOMPARE(red, 2);
    QCOMPARE(layout.axes[1].axisColour, BgrColor(0x004080FF));
}

void RadarTest::hugeValuesAreCutAtTheOuterRing() {
    // A value millions of times its target, and a stored PFC text of a huge
    // protein share: cut at the outer ring with a red axis, never at the centre.
    std::vector<double> values = Targets();
    values[0] = 2650 * 3e7;
    values[1] = -60 * 3e7;  // below zero however large: the 5-pixel point
    QImage image(350, 350, QImage::Format_RGB32);
    RadarLayout layout;
    RadarFulfil("充足率", image, kElevenLabels, true, values, Targets(), &layout);
    QCOMPARE(layout.axes[0].radius, 120);
    QVERIFY(!layout.axes[0].inside);
    QCOMPARE(layout.axes[0].axisColour, QColor(Qt::red));
    QCOMPARE(layout.axes[1].radius, 5);
    QVERIFY(layout.axes[1].inside);

    QImage pfc(300, 300, QImage::Format_RGB32);
    RadarPfcText("PFC", pfc, "99999999999:25:60", &layout);
    QCOMPARE(layout.axes[0].radius, 120);
    QVERIFY(!layout.axes[0].inside);
    QCOMPARE(layout.axes[0].axisColour, QColor(Qt::red));
    QCOMPARE(layout.axes[0].axisWidth, 2);
    QCOMPARE(layout.axes[0].valuePoint, layout.centre - QPoint(0, 120));
    QCOMPARE(layout.axes[1].radius, 97);
}

void RadarTest::smallChartsUseTheSmallFont() {
    QImage small(283, 283, QImage::Format_RGB32), large(350, 350, QImage::Format_RGB32);
    RadarLayout layout;
    RadarFulfil("充足率", small, kElevenLabels, true, Targets(), Targets(), &layout);
    QCOMPARE(layout.unitRadius, 80);
    QCOMPARE(layout.fontSize, 6);
    RadarFulfil("充足率", large, kElevenLabels, true, Targets(), Targets(), &layout);
    QCOMPARE(layout.fontSize, 7);
    // A chart narrower than 80 pixels widens its inner band.
    QImage tiny(70, 70, QImage::Format_RGB32);
    RadarFulfil("充足率", tiny, kElevenLabels, true, Targets(), Targets(), &layout);
    QCOMPARE(layout.unitRadius, 20);
    QCOMPARE(layout.innerRadius, 21);
}

void RadarTest::labelsStayInsideTheImage() {
    QImage image(300, 300, QImage::Format_RGB32);
    RadarLayout layout;
    RadarPfcText("PFC", image, "15.2:24.8:60.0", &layout);
    const QRect inner = image.rect().adjusted(2, 0, -2, 0);
    for (const RadarAxis& axis : layout.axes) {
        QVERIFY(axis.labelRect.left() >= inner.left());
        QVERIFY(axis.labelRect.right() <= inner.right());
    }
    // P is centred above its point; F starts at its point, C ends 2 pixels right of it.
    const RadarAxis& p = layout.axes[0];
    QCOMPARE(p.labelRect.bottom() + 1, p.outerPoint.y());
    QVERIFY(std::abs(p.labelRect.center().x() - p.outerPoint.x()) <= 1);
    QCOMPARE(layout.axes[1].labelRect.top(), layout.axes[1].outerPoint.y());
    const RadarAxis& c = layout.axes[2];
    QVERIFY(c.labelRect.right() + 1 == c.outerPoint.x() + 2 || c.labelRect.left() == 2);
}

void RadarTest::printerPageKeepsItsBackground() {
    // On paper the rectangle is not filled and the fonts are a size larger.
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    RadarSpec spec;
    spec.labels = QStringList{"P:15.0%", "F:25.0%", "C:60.0%"};
    spec.values = {15, 25, 60};
    spec.targets = {12.5, 25, 58.5};
    spec.unitRadius = 100;
    spec.colours = RadarPfcColours();
    QPainter painter(&page);
    const RadarLayout layout = RadarDraw(painter, QRect(50, 50, 300, 300), true, spec);
    painter.end();
    QCOMPARE(layout.fontSize, 8);
    QCOMPARE(layout.axes[0].radius, 117);
    QCOMPARE(At(page, 55, 340), QColor(Qt::white));  // not the PFC background
}

QTEST_MAIN(RadarTest)
#include "radar_chart_test.moc"
