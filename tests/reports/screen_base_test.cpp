// The screen base: the placement kept under the form name (restored on the
// first show, stored when the screen closes), the show hooks, the help topic,
// the status line and the screen print.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "common/settings.h"
#include "reports/screen_base.h"
#include "ui/dialog_seam.h"
#include "ui/help.h"
#include "ui/window_placement.h"

using namespace santei;
using namespace santei::reports;

namespace {

constexpr const char* kForm = "ScreenBaseTestF";

// A screen that notes what the base calls.
class NoteScreen : public ScreenDialog {
public:
    explicit NoteScreen(const char* helpTopic = "34", bool placeAtCreation = false)
        : ScreenDialog({kForm, "試験の画面", helpTopic, 0}, nullptr) {
        auto* layout = new QVBoxLayout(this);
        layout->addStretch();
        layout->addWidget(StatusLineMake("状態の文", "右の欄"));
        if (placeAtCreation) createdPlaced = PlacementRestore();
    }
    QStringList calls;
    QSize sizeAtFirstShow;
    bool createdPlaced = false;

protected:
    void FirstShow() override {
        calls << "first";
        sizeAtFirstShow = size();
    }
    void EachShow() override { calls << "each"; }
};

// A status line without a panel.
class PlainScreen : public ScreenDialog {
public:
    PlainScreen() : ScreenDialog({kForm, "試験の画面"}, nullptr) {
        (new QVBoxLayout(this))->addWidget(StatusLineMake("ただの文"));
    }
};

QRect Stored() {
    return QSettings("Tolvik", "santei").value(QString("WindowPlacement/") + kForm).toRect();
}
void Store(const QRect& rect) {
    QSettings("Tolvik", "santei").setValue(QString("WindowPlacement/") + kForm, rect);
}
void Forget() { QSettings("Tolvik", "santei").remove(QString("WindowPlacement/") + kForm); }

}  // namespace

class ScreenBaseTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        SettingsFileSet(dir_.filePath("santei.INI").toStdString());
        ui::HelpFolderSet(SANTEI_DATA_SOURCE "/help");
    }
    void init() { Forget(); }
    void cleanupTestCase() {
        Forget();
        SettingsFileSet("");
    }

    void firstShowRestoresThePlacementThenRunsTheHooksOnce() {
        Store(QRect(40, 50, 420, 310));
        NoteScreen screen;
        QCOMPARE(screen.windowTitle(), QString("試験の画面"));
        QVERIFY(screen.calls.isEmpty());
        screen.show();
        QCOMPARE(screen.calls, QStringList({"first", "each"}));
        QCOMPARE(screen.sizeAtFirstShow, QSize(420, 310));  // placed before the hook
        screen.hide();
        screen.resize(500, 330);
        screen.show();
        // A second show neither restores again nor repeats the first-show hook.
        QCOMPARE(screen.calls, QStringList({"first", "each", "each"}));
        QCOMPARE(screen.size(), QSize(500, 330));
    }

    void closingStoresThePlacementUnderTheFormName() {
        NoteScreen screen;
        screen.show();
        screen.resize(432, 321);
        screen.done(QDialog::Rejected);
        QCOMPARE(Stored().size(), QSize(432, 321));

        NoteScreen again;
        again.show();
        QCOMPARE(again.size(), QSize(432, 321));
    }

    // Opened and closed again and again without being moved, a window opens
    // where it was left: neither the position nor the size creeps.
    void aWindowOpensWhereItWasLeft() {
        QRect first;
        for (int opening = 0; opening < 4; ++opening) {
            NoteScreen screen;
            if (opening == 0) screen.setGeometry(200, 150, 420, 310);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            if (opening == 0) first = screen.geometry();
            QCOMPARE(screen.geometry(), first);
            screen.done(QDialog::Rejected);
            // What is kept is the window's inside, never its frame: a window
            // manager tells the frame only after the window is shown, so a
            // frame position read back as an inside one creeps up by the
            // title bar on every opening.
            QCOMPARE(Stored(), first);
        }
    }

    void aScreenNeverShownStoresNothing() {
        {
            NoteScreen screen;
            screen.resize(444, 333);
            screen.done(QDialog::Rejected);
        }
        QVERIFY(!Stored().isValid());
    }

    void aScreenPlacedAtCreationIsNotPlacedAgain() {
        Store(QRect(40, 50, 420, 310));
        NoteScreen screen("34", true);
        QVERIFY(screen.createdPlaced);
        QCOMPARE(screen.size(), QSize(420, 310));
        screen.resize(480, 360);  // what the screen did after its placement
        screen.show();
        QCOMPARE(screen.size(), QSize(480, 360));
    }

    void helpOpensTheTopicAndWithoutOneNothing() {
        NoteScreen screen;
        screen.show();
        QVERIFY(screen.HelpTopicShow());
        QVERIFY(ui::HelpCurrentPage().endsWith("34.html"));
        ui::HelpWindow()->close();
        QApplication::processEvents();

        NoteScreen silent(nullptr);
        silent.show();
        ui::ScriptedDialogs dialogs;
        QVERIFY(!silent.HelpTopicShow());
        QCOMPARE(dialogs.Asked().size(), size_t(0));
    }

    void statusLineShowsTheTextAndThePanel() {
        NoteScreen screen;
        QCOMPARE(screen.StatusText(), QString("状態の文"));
        auto* bar = screen.findChild<QStatusBar*>("StatusBar1");
        QVERIFY(bar);
        QCOMPARE(bar->findChild<QLabel*>("StatusPanel")->text(), QString("右の欄"));

        PlainScreen plain;
        QCOMPARE(plain.StatusText(), QString("ただの文"));
        QVERIFY(!plain.findChild<QLabel*>("StatusPanel"));
    }

    void printCancelledPrintsNothing() {
        NoteScreen screen;
        screen.show();
        ui::ScriptedDialogs dialogs;
        dialogs.No();
        QVERIFY(!screen.ScreenPrint());
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Last().kind, ui::DialogKind::Print);
    }
};

QTEST_MAIN(ScreenBaseTest)
#include "screen_base_test.moc"
