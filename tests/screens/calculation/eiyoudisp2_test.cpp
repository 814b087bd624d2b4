// The nutrient display frame: engine tables in, edits back out, the stored
// prescription line round trip, the rounding of the target column.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/display_texts.h"
#include "screens/calculation/eiyoudisp2.h"
#include "screens/calculation/pfc_chart_view.h"
#include "ui/string_grid.h"
#include "../shared/widget_find.h"

using namespace santei;
using namespace santei::ui;

using santei::testing::Child;
using santei::testing::Click;

namespace {

// The frame's controls, found by their names.
StringGrid* SgEiy0(QWidget& frame) { return Child<StringGrid>(frame, "SgEiy0"); }
StringGrid* SgShg(QWidget& frame) { return Child<StringGrid>(frame, "SgShg"); }
QLineEdit* Led(QWidget& frame, const char* name) { return Child<QLineEdit>(frame, name); }
QPushButton* Button(QWidget& frame, const char* name) { return Child<QPushButton>(frame, name); }

// A calculation result as the engine leaves it: reference texts and working
// targets of a 40-year-old man, and a food composition plan.
void FillTables(EngineTables& t) {
    t.EiyRefText[kAverageRequirement][kProtein] = "50g";
    t.EiyRefText[kRecommended][kProtein] = "60g";
    t.EiyRefText[kTarget][kFat] = "20~25%";
    t.EiyRefText[kTarget][kCarbohydrate] = "50~70%";
    t.EiyRefText[kTarget][kFibre] = "19g";
    t.EiyRefText[kAverageRequirement][kVitaminB1] = "1.2mg";
    t.EiyRefText[kRecommended][kVitaminB1] = "1.4mg";
    t.EiyRefText[kTarget][kSalt] = "9.0g";
    t.EiyRefText[kAverageRequirement][kIron] = "6.5mg";
    t.EiyRefText[kRecommended][kIron] = "7.5mg";
    t.EiyRefText[kUpperLevel][kIron] = "55mg";
    t.EiyRefText[kAdequateIntake][kVitaminD] = "5.5μg";
    t.sEiyH = {};
    t.sEiyH[kEnergy] = 2650;
    t.sEiyH[kProtein] = 60;
    t.sEiyH[kFat] = 65;
    t.sEiyH[kCarbohydrate] = 398;
    t.sEiyH[kFibre] = 26;
    t.sEiyH[kSalt] = 9;
    t.ShgGram = {2650, 80, 80, 50, 250, 80, 150, 250, 150, 360, 60, 15, 0};
}

}  // namespace

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void layoutTitlesAndModes();
    void string2SgFillsFromTheEngine();
    void shgGramsShowAndReadBack();
    void commaTextOfAnEmptyFrame();
    void commaTextRoundTrip();
    void shortLineClearsTheFrame();
    void array2SgWithoutOverwriteKeepsWhatIsThere();
    void targetColumnRounding();
    void shg2sEiyHKeepsNonPositive();
    void sg2sEiyHReadsEditsUnrounded();
    void doubleClickTogglesTheEditMode();
    void enterModeMovesAcross();
    void readBackTakesTheCellBeingTyped();
    void buttonsBelongToTheEmbeddingScreen();
    void calculationNoticeUpdatesTheFrame();
    void aGoneFrameHearsNoMore();
    void pfcChartFollowsLed0AndItsSize();
};

void FrameTest::layoutTitlesAndModes() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    QCOMPARE(SgEiy0(frame)->colCount(), 6);
    QCOMPARE(SgEiy0(frame)->rowCount(), 35);
    QCOMPARE(SgEiy0(frame)->cell(5, 0), QStringLiteral("目標量"));
    QCOMPARE(SgEiy0(frame)->cell(0, 22), QStringLiteral("食塩(ﾅﾄﾘｳﾑ）"));
    QCOMPARE(SgEiy0(frame)->cell(0, 34), QStringLiteral("ﾓﾘﾌﾞﾃﾞﾝ"));
    QCOMPARE(SgEiy0(frame)->colWidth(1), 103);
    QCOMPARE(SgEiy0(frame)->rowHeight(3), 18);
    QVERIFY(SgEiy0(frame)->rowSelect());
    QVERIFY(!SgEiy0(frame)->editing());
    QCOMPARE(SgShg(frame)->rowCount(), 13);
    QCOMPARE(SgShg(frame)->cell(1, 0), QStringLiteral("目標  g"));
    QCOMPARE(SgShg(frame)->cell(0, 9), QStringLiteral("穀類"));
    QCOMPARE(SgShg(frame)->rowHeight(7), 22);
    QVERIFY(SgShg(frame)->editing());
    QVERIFY(Led(frame, "Led0")->isReadOnly());
}

void FrameTest::string2SgFillsFromTheEngine() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    SgEiy0(frame)->setCell(3, 30, QStringLiteral("old"));
    frame.String2Sg();
    QCOMPARE(SgEiy0(frame)->cell(1, 1), QStringLiteral("50g"));
    QCOMPARE(SgEiy0(frame)->cell(2, 1), QStringLiteral("60g"));
    QCOMPARE(SgEiy0(frame)->cell(3, 30), QString());
    QCOMPARE(SgEiy0(frame)->cell(4, 27), QStringLiteral("55mg"));
    // The five rows replaced from the working targets, padded to three.
    QCOMPARE(SgEiy0(frame)->cell(5, 1), QStringLiteral(" 60g"));
    QCOMPARE(SgEiy0(frame)->cell(5, 2), QStringLiteral(" 65g"));
    QCOMPARE(SgEiy0(frame)->cell(5, 7), QStringLiteral("398g"));
    QCOMPARE(SgEiy0(frame)->cell(5, 8), QStringLiteral(" 26g↑"));
    QCOMPARE(SgEiy0(frame)->cell(5, 22), QStringLiteral("9.0g↓"));
    // Other target cells keep the reference text.
    QCOMPARE(SgEiy0(frame)->cell(5, 10), QString());
    // The cursor after a calculation.
    QCOMPARE(SgEiy0(frame)->col(), 5);
    QCOMPARE(SgEiy0(frame)->row(), 1);
    QCOMPARE(SgShg(frame)->col(), 1);
    QCOMPARE(SgShg(frame)->row(), 9);
}

void FrameTest::shgGramsShowAndReadBack() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    frame.String2SgShg();
    QCOMPARE(SgShg(frame)->cell(1, 1), QStringLiteral("   80"));
    QCOMPARE(SgShg(frame)->cell(1, 12), QString());  // zero grams: empty
    state.tables.ShgGram = {};
    SgShg(frame)->setCell(1, 3, QStringLiteral("52.5"));
    frame.Sg2sEiyH();
    QCOMPARE(state.tables.ShgGram[1], 80);
    QCOMPARE(state.tables.ShgGram[3], 52);  // halves to even
    QCOMPARE(state.tables.ShgGram[12], 0);
    // A number beyond every range stays in range instead of failing.
    SgShg(frame)->setCell(1, 4, QStringLiteral("99999999999999"));
    frame.Sg2sEiyH();
    QCOMPARE(state.tables.ShgGram[4], INT_MAX);
    // The plan cells the food composition check takes and gives back.
    const PlanCells cells = frame.ShgPlanCells();
    QCOMPARE(cells[1], std::string("   80"));
    QCOMPARE(cells[3], std::string("52.5"));
    PlanCells back = cells;
    back[5] = "    60";
    frame.ShgPlanCellsSet(back);
    QCOMPARE(SgShg(frame)->cell(1, 5), QStringLiteral("    60"));
    QCOMPARE(SgShg(frame)->cell(1, 1), QStringLiteral("   80"));
}

void FrameTest::commaTextOfAnEmptyFrame() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    QString expected = "2300, ,";
    for (int i = 0; i < 34; ++i) expected += "||||,";
    expected += QString(16, ',');
    QCOMPARE(QString::fromStdString(frame.Sg2CommaText("2300")), expected);
    QCOMPARE(expected.count(','), 2 + 50);
}

void FrameTest::commaTextRoundTrip() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    frame.String2Sg();
    SgEiy0(frame)->setCell(5, 27, QStringLiteral("8mg"));  // an edited target
    Led(frame, "Led0")->setText(QStringLiteral("15.2:24.8:60.0"));
    Led(frame, "Led1")->setText(QStringLiteral("47.2"));
    Led(frame, "Led2")->setText(QStringLiteral("24.8"));
    Led(frame, "Led3")->setText(QStringLiteral("48.5"));
    const std::string line = "仮ｺ-ﾄﾞ," + frame.Sg2CommaText("2650");

    EngineState other;
    TEiyoudisp2Fm restored(other);
    SgShg(restored)->setCell(1, 12, QStringLiteral("99"));
    QCOMPARE(QString::fromStdString(restored.CommaText2Sg(line)), QStringLiteral("2650"));
    for (int r = 1; r <= 34; ++r)
        for (int c = 1; c <= 5; ++c)
            QCOMPARE(SgEiy0(restored)->cell(c, r), SgEiy0(frame)->cell(c, r).trimmed());
    for (int g = 1; g <= 12; ++g) QCOMPARE(SgShg(restored)->cell(1, g), SgShg(frame)->cell(1, g).trimmed());
    QCOMPARE(Led(restored, "Led0")->text(), QStringLiteral("15.2:24.8:60.0"));
    QCOMPARE(Led(restored, "Led3")->text(), QStringLiteral("48.5"));
    QCOMPARE(restored.Sg2CommaText("2650"), frame.Sg2CommaText("2650"));
}

void FrameTest::shortLineClearsTheFrame() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    frame.String2Sg();
    Led(frame, "Led0")->setText(QStringLiteral("15:25:60"));
    QString line = "x,2000";
    for (int i = 0; i < 38; ++i) line += ",7";  // 40 fields
    QCOMPARE(QString::fromStdString(frame.CommaText2Sg(line.toStdString())), QString());
    for (int r = 1; r <= 34; ++r)
        for (int c = 1; c <= 5; ++c) QCOMPARE(SgEiy0(frame)->cell(c, r), QString());
    for (int g = 1; g <= 12; ++g) QCOMPARE(SgShg(frame)->cell(1, g), QString());
    QCOMPARE(Led(frame, "Led0")->text(), QString());
    QCOMPARE(SgEiy0(frame)->cell(0, 1), QStringLiteral("たんぱく質"));  // titles stay
}

void FrameTest::array2SgWithoutOverwriteKeepsWhatIsThere() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    frame.String2Sg();
    DisplayTexts display{};
    display[kProtein] = "||||70g";
    frame.Array2Sg_0(display, false);
    QCOMPARE(SgEiy0(frame)->cell(1, 1), QStringLiteral("50g"));
    QCOMPARE(SgEiy0(frame)->cell(2, 1), QStringLiteral("60g"));
    QCOMPARE(SgEiy0(frame)->cell(5, 1), QStringLiteral("70g"));
    QCOMPARE(SgShg(frame)->cell(1, 9), QStringLiteral("  360"));
    frame.Array2Sg_0(display, true);
    QCOMPARE(SgEiy0(frame)->cell(1, 1), QString());
    QCOMPARE(SgShg(frame)->cell(1, 9), QString());
}

void FrameTest::targetColumnRounding() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    struct Case {
        int row;
        const char* cell;
        double value;
    };
    const Case cases[] = {
        {22, "7.5g↓", 7.5}, {22, "7.46g↓", 7.5}, {27, "2.5mg", 2}, {28, "7.5mg", 8},
        {13, "1.36mg", 1.4}, {30, "3.95mg", 4.0}, {1, " 60g", 60}, {21, "-5", -5}, {24, "abc", 0},
    };
    for (const Case& c : cases) SgEiy0(frame)->setCell(5, c.row, QString::fromUtf8(c.cell));
    frame.SgEiy0sEiyH(2000);
    QCOMPARE(state.tables.sEiyH[0], 2000.0);
    for (const Case& c : cases) QCOMPARE(state.tables.sEiyH[c.row], c.value);
}

void FrameTest::shg2sEiyHKeepsNonPositive() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    SgEiy0(frame)->setCell(5, 1, QStringLiteral("72.5g"));
    SgEiy0(frame)->setCell(5, 2, QStringLiteral("0g"));
    SgEiy0(frame)->setCell(5, 7, QStringLiteral("abc"));
    SgEiy0(frame)->setCell(5, 22, QStringLiteral("6g"));
    frame.Shg2sEiyH(2400);
    QCOMPARE(state.tables.sEiyH[0], 2400.0);
    QCOMPARE(state.tables.sEiyH[kProtein], 72.0);
    QCOMPARE(state.tables.sEiyH[kFat], 65.0);
    QCOMPARE(state.tables.sEiyH[kCarbohydrate], 398.0);
    QCOMPARE(state.tables.sEiyH[kSalt], 9.0);  // only P, F and C are read
}

void FrameTest::sg2sEiyHReadsEditsUnrounded() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    SgEiy0(frame)->setCell(5, 27, QStringLiteral("7.25mg"));
    frame.Sg2sEiyH();
    QCOMPARE(state.tables.sEiyH[27], 7.25);
}

void FrameTest::doubleClickTogglesTheEditMode() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    frame.show();
    const QPoint cell = SgEiy0(frame)->cellRect(5, 3).center();
    QTest::mouseDClick(SgEiy0(frame)->viewport(), Qt::LeftButton, {}, cell);
    QVERIFY(frame.EditToggle());
    QVERIFY(SgEiy0(frame)->editing());
    QVERIFY(!SgEiy0(frame)->rowSelect());
    QCOMPARE(SgEiy0(frame)->toolTip(), QStringLiteral("ダブルｸﾘｯｸで行選択ﾓｰﾄﾞに変わります"));
    // The toggle is shared: a double-click on the food group grid flips it back
    // and puts that grid into row selection.
    QTest::mouseDClick(SgShg(frame)->viewport(), Qt::LeftButton, {},
                       SgShg(frame)->cellRect(1, 2).center());
    QVERIFY(!frame.EditToggle());
    QVERIFY(!SgShg(frame)->editing());
    QVERIFY(SgEiy0(frame)->editing());
    // A double click on the cell whose editor the first click opened counts
    // too: twice here, as the shared toggle first sets the mode it has.
    StringGrid& eiy = *SgEiy0(frame);
    eiy.setCurrent(5, 4);
    for (bool toggle : {true, false}) {
        QTest::mouseClick(eiy.viewport(), Qt::LeftButton, {}, eiy.cellRect(5, 4).center());
        auto* editor = eiy.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor && eiy.editorVisible());
        QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center());
        QCOMPARE(frame.EditToggle(), toggle);
        QVERIFY(!eiy.editorVisible());
    }
    QVERIFY(!eiy.editing());
    QVERIFY(eiy.rowSelect());
    QCOMPARE(eiy.toolTip(), QStringLiteral("ダブルｸﾘｯｸで編集ﾓｰﾄﾞに変わります"));
}

void FrameTest::enterModeMovesAcross() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    frame.SetEnterMode(1);
    frame.show();
    SgEiy0(frame)->setCurrent(5, 3);
    QTest::keyClick(SgEiy0(frame), Qt::Key_Return);
    QCOMPARE(SgEiy0(frame)->col(), 1);
    QCOMPARE(SgEiy0(frame)->row(), 4);
    frame.SetEnterMode(0);
    QTest::keyClick(SgEiy0(frame), Qt::Key_Return);
    QCOMPARE(SgEiy0(frame)->row(), 5);
}

void FrameTest::readBackTakesTheCellBeingTyped() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    frame.show();
    frame.String2Sg();
    QCOMPARE(SgShg(frame)->cell(1, 9).trimmed(), QStringLiteral("360"));
    // 250 typed for 穀類; the editor is still open when
    // a button that takes no focus reads the frame back.
    SgShg(frame)->setFocus();
    QTest::keyClicks(SgShg(frame), "2");
    auto* editor = SgShg(frame)->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "50");
    QVERIFY(SgShg(frame)->editorVisible());
    Button(frame, "SSet2")->setFocusPolicy(Qt::NoFocus);
    QObject::connect(&frame, &TEiyoudisp2Fm::SSet2Clicked, &frame, [&frame] { frame.Sg2sEiyH(); });
    QTest::mouseClick(Button(frame, "SSet2"), Qt::LeftButton);
    QCOMPARE(state.tables.ShgGram[9], 250);
    DisplayTexts display{};
    BalanceTexts balance{};
    frame.Sg2Array(display, balance);
    QCOMPARE(display[kFirstGroupText + 8], std::string("250"));
    // A recalculation puts its result in; the old typing never comes back over it.
    state.tables.ShgGram[9] = 330;
    frame.String2Sg();
    QVERIFY(!SgShg(frame)->editorVisible());
    SgShg(frame)->setCurrent(1, 10);
    SgEiy0(frame)->setFocus();
    QCOMPARE(SgShg(frame)->cell(1, 9).trimmed(), QStringLiteral("330"));
}

void FrameTest::buttonsBelongToTheEmbeddingScreen() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    frame.ButtonsSet(QStringLiteral("構成表試算"), QStringLiteral("食品構成　確認"),
                     QStringLiteral("食品構成表を試作します。"));
    QCOMPARE(Button(frame, "SSet2")->text(), QStringLiteral("構成表試算"));
    QCOMPARE(Button(frame, "ShgCheckBtn")->text(), QStringLiteral("食品構成　確認"));
    QCOMPARE(Button(frame, "SSet2")->toolTip(),
             QStringLiteral("エネルギ－とたんぱく質から・\n食品構成表を試作します。\n魚と肉が少なめ"));
    QStringList clicked;
    connect(&frame, &TEiyoudisp2Fm::SSet2Clicked, [&] { clicked << "SSet2"; });
    connect(&frame, &TEiyoudisp2Fm::ShgCheckClicked, [&] { clicked << "ShgCheckBtn"; });
    frame.show();
    QTest::mouseClick(Button(frame, "ShgCheckBtn"), Qt::LeftButton);
    QTest::mouseClick(Button(frame, "SSet2"), Qt::LeftButton);
    QCOMPARE(clicked, QStringList({"ShgCheckBtn", "SSet2"}));
}

void FrameTest::calculationNoticeUpdatesTheFrame() {
    EngineState state;
    FillTables(state.tables);
    TEiyoudisp2Fm frame(state);
    SgEiy0(frame)->setCell(3, 30, QStringLiteral("old"));
    state.calcNotice.Changed(kCalcResult);
    // As String2Sg: the grids refilled, the working targets over the reference texts.
    QCOMPARE(SgEiy0(frame)->cell(3, 30), QString());
    QCOMPARE(SgEiy0(frame)->cell(2, 1), QStringLiteral("60g"));
    QCOMPARE(SgEiy0(frame)->cell(5, 22), QStringLiteral("9.0g↓"));
    QCOMPARE(SgShg(frame)->cell(1, 1), QStringLiteral("   80"));
    QCOMPARE(SgShg(frame)->row(), 9);
    QCOMPARE(Led(frame, "Led0")->text(), QString());  // the balance is told apart

    // New targets alone: the five target cells change, nothing else.
    SgEiy0(frame)->setCell(5, 27, QStringLiteral("8mg"));
    state.tables.sEiyH[kSalt] = 7.5;
    state.tables.ShgGram[1] = 95;
    state.calcNotice.Changed(kCalcTargets);
    QCOMPARE(SgEiy0(frame)->cell(5, 22), QStringLiteral("7.5g↓"));
    QCOMPARE(SgEiy0(frame)->cell(5, 27), QStringLiteral("8mg"));
    QCOMPARE(SgShg(frame)->cell(1, 1), QStringLiteral("   80"));
    // A new plan: the grams.
    state.calcNotice.Changed(kCalcPlan);
    QCOMPARE(SgShg(frame)->cell(1, 1), QStringLiteral("   95"));
    QCOMPARE(SgEiy0(frame)->cell(5, 27), QStringLiteral("8mg"));

    state.tables.balance = {"15.2:24.8:60.0", "47.2", "24.8", "48.5"};
    state.calcNotice.Changed(kCalcBalance);
    QCOMPARE(Led(frame, "Led0")->text(), QStringLiteral("15.2:24.8:60.0"));
    QCOMPARE(Led(frame, "Led3")->text(), QStringLiteral("48.5"));
    auto* chart = Child<PfcChartView>(frame, "Image1");
    QVERIFY(chart->Drawn());
    QCOMPARE(chart->ChartText(), QStringLiteral("15.2:24.8:60.0"));
}

void FrameTest::aGoneFrameHearsNoMore() {
    EngineState state;
    FillTables(state.tables);
    {
        TEiyoudisp2Fm frame(state);
        TEiyoudisp2Fm second(state);
        QCOMPARE(state.calcNotice.Subscribers(), 2);
    }
    QCOMPARE(state.calcNotice.Subscribers(), 0);
    state.calcNotice.Changed(kCalcResult | kCalcBalance);  // nobody left to touch
}

void FrameTest::pfcChartFollowsLed0AndItsSize() {
    EngineState state;
    TEiyoudisp2Fm frame(state);
    auto* chart = Child<PfcChartView>(frame, "Image1");
    QVERIFY(!chart->Drawn());  // nothing to show before a result
    QVERIFY(chart->pixmap().isNull());
    BalanceTexts balance{"15:25:60", "", "", ""};
    frame.Array2Sg(DisplayTexts{}, balance);
    QCOMPARE(chart->ChartText(), QStringLiteral("15:25:60"));
    frame.resize(TEiyoudisp2Fm::kDesignWidth, TEiyoudisp2Fm::kDesignHeight);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(chart->pixmap().size(), chart->size().expandedTo(QSize(100, 100)));
    frame.resize(TEiyoudisp2Fm::kDesignWidth, TEiyoudisp2Fm::kDesignHeight + 120);
    QApplication::processEvents();
    QCOMPARE(chart->pixmap().size(), chart->size().expandedTo(QSize(100, 100)));
    // A line that clears the frame clears the chart's values too.
    frame.CommaText2Sg("x,2000");
    QCOMPARE(chart->ChartText(), QString());
}

QTEST_MAIN(FrameTest)
#include "eiyoudisp2_test.moc"
