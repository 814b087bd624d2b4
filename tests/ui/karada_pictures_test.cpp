// The body pictures: every index draws something of its own, at the asked
// size and screen density; an unknown index draws nothing.
#include <QImage>
#include <QSet>
#include <QTest>

#include "ui/karada_pictures.h"

using namespace santei::ui;

namespace {

// The share of pixels that are not transparent.
double Coverage(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++painted;
    return double(painted) / (image.width() * image.height());
}

}  // namespace

class KaradaPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void everyPictureIsDrawnAndDiffers() {
        QSet<QByteArray> seen;
        for (int i = 0; i < kPictureCount; ++i) {
            const QPixmap picture = KaradaPicture(i, 64);
            QCOMPARE(picture.size(), QSize(64, 64));
            const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
            const double coverage = Coverage(image);
            QVERIFY2(coverage > 0.4 && coverage < 0.95, qPrintable(QString::number(i)));
            const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
            QVERIFY2(!seen.contains(bytes), qPrintable(QString("picture %1 repeats another").arg(i)));
            seen.insert(bytes);
        }
    }

    void aHighDensityScreenGetsMorePixels() {
        const QPixmap sharp = KaradaPicture(7, 48, 2.0);
        QCOMPARE(sharp.size(), QSize(96, 96));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        const QIcon icon = KaradaIcon(7);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.pixmap(QSize(40, 40), 2.0).size(), QSize(80, 80));
    }

    void unknownIndexesDrawNothing() {
        QVERIFY(KaradaPicture(-1, 64).isNull());
        QVERIFY(KaradaPicture(kPictureCount, 64).isNull());
        QVERIFY(KaradaPicture(3, 0).isNull());
        QVERIFY(KaradaIcon(99).isNull());
    }
};

QTEST_MAIN(KaradaPicturesTest)
#include "karada_pictures_test.moc"
