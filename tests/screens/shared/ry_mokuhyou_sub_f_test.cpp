// The reference window: one page per mode, the activity items and what a
// click returns, the body and metabolic texts, the dish tables and their
// energy tabs from the installation's files, the zoom kept in the settings
// and the title panel's border switch.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/settings.h"
#include "screens/shared/ry_mokuhyou_sub_f.h"
#include "ui/dfn_topics.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "widget_find.h"
#include "../../common/cp932_file.h"
#include "../../common/program_folders.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;


namespace {

QString PaneText(QWidget& form, const char* name) {
    return Child<QTextEdit>(form, name)->toPlainText();
}

// The tabs the page control shows.
QStringList VisibleTabs(QWidget& form) {
    auto* pages = Child<QTabWidget>(form, "PageCtl");
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->isTabVisible(i)) tabs << pages->tabText(i);
    return tabs;
}

const char* const kMes =
    "<chapter>体重測定\r\n朝、トイレの後に測ります。\r\n"
    "<chapter>ＢＭＩ\r\n体重÷身長÷身長\r\n"
    "<chapter>腹囲測定\r\nおへその高さで測ります。\r\n"
    "<chapter>メタボリック\r\n{\\rtf1 \\b 内臓脂肪\\b0\\par}\r\n"
    "<chapter>2200a\r\n2200kcalの料理例\r\n"
    "<chapter>2400a\r\n2400kcalの料理例\r\n";

// Title, then five tables of six rows with a line between them; the last
// table is cut short.
std::string DishFile() {
    std::string text = "料理単位\r\n";
    const char* names[] = {"主食", "副菜", "主菜", "乳製品", "果物"};
    for (int t = 0; t < 5; ++t) {
        text += std::string("料理,SV\r\n");
        const int rows = t == 4 ? 2 : 5;
        for (int r = 1; r <= rows; ++r)
            text += std::string(names[t]) + std::to_string(r) + "," + std::to_string(r) + "\r\n";
        if (t < 4) text += "--\r\n";
    }
    return text;
}

}  // namespace

class MokuhyouTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString btext_;

private slots:
    void initTestCase() {
        btext_ = ProgramFoldersMake(dir_.path());
    }
    void cleanupTestCase() {
        ProgramFoldersForget();
    }
    void init() {
        SettingsFileFresh(dir_.path());
        WriteCp932(btext_ + "/VelkoraMes.Dfn", kMes);
        WriteCp932(btext_ + "/料理単位.txt", DishFile());
        DfnLookupForget();
    }
    void cleanup() { SettingsFileSet(""); }

    void dishTablesFromTheTextFile() {
        const DishTables tables = DishTablesRead(btext_ + "/料理単位.txt");
        QVERIFY(tables.ok);
        QCOMPARE(tables.rows[0].size(), std::size_t(6));
        QCOMPARE(tables.rows[0][0], QStringList({"料理", "SV"}));
        QCOMPARE(tables.rows[1][5], QStringList({"副菜5", "5"}));  // the line between skipped
        QCOMPARE(tables.rows[3][1], QStringList({"乳製品1", "1"}));
        QCOMPARE(tables.rows[4].size(), std::size_t(3));  // a short last table
        QVERIFY(!DishTablesRead(btext_ + "/none.txt").ok);
    }

    void eachModeShowsItsOwnPage() {
        const struct {
            int mode;
            const char* tab;
        } cases[] = {{0, "  身体活動レベル"}, {1, "  身体測定"}, {2, "  メタボリックシンドロ－ム"},
                     {6, "料理例"}};
        for (const auto& c : cases) {
            EngineState state;
            TRy_MokuhyouSubF form(state, c.mode, 0);
            QCOMPARE(VisibleTabs(form), QStringList({c.tab}));
            QCOMPARE(Child<QLabel>(form, "HeaderLbl")->text(), QString(c.tab).trimmed());
        }
    }

    void anActivityClickReturnsItsLevel() {
        for (int level : {0, 1, 2}) {
            EngineState state;
            state.KnjShare.Kyoudo = 1;
            ScriptedScreens screens;
            screens.Then([&](QDialog& form) {
                if (QCursor::pos() != QPoint()) {  // where the platform moves the pointer
                    auto* current = Child<QWidget>(form, "KyoudoBtn1");
                    QVERIFY(current->rect().contains(current->mapFromGlobal(QCursor::pos())));
                }
                QTest::mouseClick(Child<QPushButton>(form, QString("KyoudoBtn%1").arg(level)),
                                  Qt::LeftButton);
            });
            QCOMPARE(MokuhyouSub_Show(state, kModeActivity), level);
        }
        EngineState state;
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            QCOMPARE(Child<QLabel>(form, "KyoudoLbl2")->text(), QString("高い（Ⅲ）　2.00"));
            QTest::mouseClick(Child<QPushButton>(form, "ModoruBtn"), Qt::LeftButton);
        });
        QCOMPARE(MokuhyouSub_Show(state, kModeActivity), -1);
    }

    void bodyAndMetaboTexts() {
        EngineState state;
        TRy_MokuhyouSubF body(state, kModeBody);
        QCOMPARE(PaneText(body, "TaijyuRedit"), QString("朝、トイレの後に測ります。"));
        QCOMPARE(PaneText(body, "BmiRedit"), QString("体重÷身長÷身長"));
        QCOMPARE(PaneText(body, "FukuiRedit"), QString("おへその高さで測ります。"));
        body.resize(760, 620);
        body.show();
        QTest::qWait(20);
        const int h = Child<QWidget>(body, "TaijyuRedit")->height();
        QVERIFY(qAbs(Child<QWidget>(body, "FukuiRedit")->height() - h) <= 2);
        TRy_MokuhyouSubF metabo(state, kModeMetabo);
        QCOMPARE(PaneText(metabo, "MetaboRedit"), QString("内臓脂肪"));
    }

    void dishExamplesFollowTheEnergyTab() {
        EngineState state;
        TRy_MokuhyouSubF form(state, kModeDishes, 3);
        auto* tab = Child<QTabBar>(form, "EnergyTab");
        QCOMPARE(tab->tabText(tab->currentIndex()), QString("2200a"));
        QCOMPARE(PaneText(form, "RyouriRedit"), QString("2200kcalの料理例"));
        tab->setCurrentIndex(4);
        QCOMPARE(PaneText(form, "RyouriRedit"), QString("2400kcalの料理例"));
        tab->setCurrentIndex(0);  // no such section
        QCOMPARE(PaneText(form, "RyouriRedit"), QString());
        auto* main = Child<QTableWidget>(form, "Sg3");
        QCOMPARE(main->rowCount(), 6);
        QCOMPARE(main->item(2, 0)->text(), QString("主菜2"));
        QCOMPARE(Child<QTableWidget>(form, "Sg5")->rowCount(), 3);
    }

    void aMissingDishFileIsReported() {
        QFile::remove(btext_ + "/料理単位.txt");
        ScriptedDialogs dialogs;
        EngineState state;
        TRy_MokuhyouSubF form(state, kModeDishes, 0);
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        QVERIFY(dialogs.Asked()[0].text.contains("料理例の表を読めません。"));
        QCOMPARE(Child<QTableWidget>(form, "Sg1")->rowCount(), 0);
    }

    void zoomComesFromTheSettingsAndIsStored() {
        QVERIFY(IniWriteInt("Ry_MokuhyouSubF", "SpinEdit", 12));
        EngineState state;
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            QCOMPARE(Child<QSpinBox>(form, "SpinEdit")->value(), 12);
            auto* pane = Child<QTextEdit>(form, "MetaboRedit");
            QCOMPARE(TextPaneZoom(pane), 120);
            Child<QSpinBox>(form, "SpinEdit")->setValue(8);
            QCOMPARE(TextPaneZoom(pane), 80);
            QTest::mouseClick(Child<QPushButton>(form, "ModoruBtn"), Qt::LeftButton);
        });
        MokuhyouSub_Show(state, kModeMetabo);
        QCOMPARE(IniReadInt("Ry_MokuhyouSubF", "SpinEdit", 0), 8);
        QVERIFY(IniWriteInt("Ry_MokuhyouSubF", "SpinEdit", 40));  // edited by hand
        TRy_MokuhyouSubF form(state, kModeBody);
        QCOMPARE(Child<QSpinBox>(form, "SpinEdit")->value(), 15);
        QCOMPARE(TextPaneZoom(Child<QTextEdit>(form, "BmiRedit")), 150);
    }

    void doubleClickOnTheTitleSwitchesTheBorder() {
        EngineState state;
        TRy_MokuhyouSubF form(state, kModeBody);
        form.show();
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
        QTest::mouseDClick(Child<QWidget>(form, "TitlePnL"), Qt::LeftButton);
        QVERIFY(!(form.windowFlags() & Qt::FramelessWindowHint));
        QVERIFY(form.isVisible());
        QTest::mouseDClick(Child<QWidget>(form, "TitlePnL"), Qt::LeftButton);
        QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    }
};

QTEST_MAIN(MokuhyouTest)
#include "ry_mokuhyou_sub_f_test.moc"
