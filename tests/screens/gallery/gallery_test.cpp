// The screen gallery runs as a user's machine would run it and leaves one
// picture per screen, none of them blank.
#include <QColor>
#include <QDir>
#include <QProcessEnvironment>

#include <algorithm>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The share of pixels that differ from the commonest colour, and the number
// of colours: a blank or single-colour picture has almost none of either.
struct Spread {
    double otherShare = 0;
    int colours = 0;
};

Spread SpreadOf(const QImage& image) {
    QHash<QRgb, int> counts;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2) ++counts[rgb.pixel(x, y)];
    int total = 0, most = 0;
    for (int n : counts) {
        total += n;
        most = std::max(most, n);
    }
    return {total ? 1.0 - double(most) / total : 0, int(counts.size())};
}

}  // namespace

class GalleryTest : public QObject {
    Q_OBJECT

private slots:
    void everyScreenLeavesAPictureThatIsNotBlank() {
        QProcess list;
        list.start(SCREEN_GALLERY, {"--list"});
        QVERIFY(list.waitForFinished(60000));
        const QStringList names =
            QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The screens that exist must stay in the gallery.
        for (const char* name : {"main_menu", "master_list", "basic_data", "table_editor_dri",
                                 "table_editor_edit_mode", "frame_person", "frame_group",
                                 "radar_fulfil", "radar_pfc", "dialog_error_display", "help_48"})
            QVERIFY2(names.contains(name), name);

        QTemporaryDir folder;
        QProcess gallery;
        gallery.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        gallery.start(SCREEN_GALLERY, {folder.path()});
        QVERIFY(gallery.waitForFinished(300000));
        QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gallery.exitCode(), 0);

        for (const QString& name : names) {
            const QImage image(folder.path() + "/" + name + ".png");
            QVERIFY2(!image.isNull(), qPrintable(name));
            QVERIFY2(image.width() >= 150 && image.height() >= 100, qPrintable(name));
            const Spread spread = SpreadOf(image);
            QVERIFY2(spread.otherShare > 0.02 && spread.colours >= 8,
                     qPrintable(QString("%1 looks blank: %2 of its pixels differ, %3 colours")
                                    .arg(name)
                                    .arg(spread.otherShare)
                                    .arg(spread.colours)));
        }
    }

    // On a laptop's screen (1366×768 less a 40 px panel) every window, page
    // and dialog opens no larger than the screen; what needs more room
    // scrolls. Pictures of paper (sheets) and of single panels are no windows.
    // On a laptop's screen every window opens inside it, and can be made
    // as small as its layout allows without leaving it (each window shrunk
    // to its minimum before its picture).
    void everyWindowFitsALaptopScreen_data() {
        QTest::addColumn<bool>("minimum");
        QTest::newRow("as opened") << false;
        QTest::newRow("at its minimum size") << true;
    }
    void everyWindowFitsALaptopScreen() {
        QFETCH(bool, minimum);
        QTemporaryDir folder;
        QProcess gallery;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" SANTEI_LAPTOP_SCREEN);
        gallery.setProcessEnvironment(env);
        gallery.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        gallery.start(SCREEN_GALLERY, minimum ? QStringList{"--minimum", folder.path()}
                                              : QStringList{folder.path()});
        QVERIFY(gallery.waitForFinished(300000));
        QCOMPARE(gallery.exitCode(), 0);
        const QStringList paper{"calc_sheet_", "survey_sheet_", "frame_", "karada_pictures"};
        constexpr int kFrame = 2;  // the offscreen platform's window frame, each side
        int windows = 0;
        for (const QString& file : QDir(folder.path()).entryList({"*.png"})) {
            if (std::any_of(paper.begin(), paper.end(), [&](const QString& p) { return file.startsWith(p); }))
                continue;
            const QImage image(folder.path() + "/" + file);
            ++windows;
            QVERIFY2(image.width() + 2 * kFrame <= 1366 && image.height() + 2 * kFrame <= 728,
                     qPrintable(QString("%1 is %2×%3").arg(file).arg(image.width()).arg(image.height())));
        }
        QVERIFY(windows > 50);
    }
};

QTEST_GUILESS_MAIN(GalleryTest)
#include "gallery_test.moc"
