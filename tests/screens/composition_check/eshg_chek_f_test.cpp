// The food composition check on the offscreen platform: the plan split on
// opening and merged on OK, the invisible run after a calculation, the
// targets rewritten from the trial, restoring the initial grams, the slider
// steps, selection that never changes grams, typing, nudging, charts that
// select rows, the group view, the file panel, the composition row rewrite
// and the four settings.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QFontMetricsF>
#include <QtMath>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <filesystem>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/settings.h"
#include "engine/composition_row.h"
#include "engine/food_check.h"
#include "engine/santei_files.h"
#include "reports/help_dfn.h"
#include "screens/composition_check/eshg_chek_f.h"
#include "screens/composition_check/pie_label_arms.h"
#include "screens/composition_check/share_charts.h"
#include "ui/dialog_seam.h"
#include "ui/help.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"
#include "../shared/widget_find.h"

using namespace santei;
using namespace santei::ui;

using santei::testing::Child;
using santei::testing::Click;

namespace {

// Looks a grid up by its object name. Sg1 holds the grams, Sg2 the supply worked out from them,
// Sg3 the targets and CGrid the balance limits, so renaming a grid in the form breaks these
// lookups.
StringGrid* Grid(QWidget& form, const char* name) { return Child<StringGrid>(form, name); }
// Column 1 of Sg1 rows 1..14 as numbers.
std::vector<int> PlanColumn(QWidget& form, int col = 1) {
    // The vector counts from 0 and the grid rows from 1: shown[4] is row 5. Text that is no whole
    // number reads as 0, since toInt gives 0 on failure.
    std::vector<int> grams;
    for (int r = 1; r <= kCheckRowCount; ++r) grams.push_back(Grid(form, "Sg1")->cell(col, r).trimmed().toInt());
    return grams;
}

// The 30-49-year-old man's row of the fixture table (code 2112), with the
// beans and sugar given.
PlanCells ManPlan(int beans = 70, int sugar = 15) {
    // One figure per food group in the order of the plan cells, beans as the fifth and sugar as
    // the eleventh.
    const int grams[] = {120, 100, 50, 200, beans, 120, 230, 150, 400, 60, sugar, 30};
    // Groups count from 1, so cell 0 is left as an empty string. The figures are written without
    // padding, which lets a test tell an untouched cell ("7") from one the screen wrote back ("
    // 60").
    PlanCells cells{};
    for (int g = 1; g <= kFoodGroupCount; ++g) cells[g] = std::to_string(grams[g - 1]);
    return cells;
}

// Cuts at each separator and keeps empty parts, so the number of parts is the number of separators
// plus one. "0.0%:0.0%:0.0%,0.0%,0.0%," split at commas gives four parts, the last one empty.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(sep, start)) != std::string::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    // The rest after the last separator is added even when it is empty; without this a text with
    // no separator would give no parts at all.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// Fixture for the check screen. Qt Test calls init and cleanup around each private slot, so a test
// starts with its own temporary folder, settings file and engine state, and may rewrite tables and
// targets freely. Screens are driven in two ways: ShgChek_Call with a scripted handler covers the
// whole trip from plan to plan, while a TEShgChekF built on the stack lets a test look at the form
// between steps.
class ShgChekTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Replaced in init, so a change to the targets, the tables or ProSpecOn in one test does not
    // reach the next.
    std::unique_ptr<EngineState> state_;
    // The base targets as text, made once per test in init. It stays the same when a run rewrites
    // sEiyH, so it can be handed to several calls.
    std::string targets_;

    // Valid from init onwards; before that state_ is null.
    EngineState& State() { return *state_; }
    std::string CompositionPath() { return SanteiPath(State().files, kSlotComposition); }
    // Reads the file from disk at each call, so comparing two results shows whether the file
    // itself changed and not just the lines held in memory.
    std::vector<std::string> CompositionLines() { return ReadCp932Lines(CompositionPath()).lines; }

private slots:
    // The chart module path is set once for the whole run and init does not repeat it. A test that
    // points it elsewhere has to set it back.
    void initTestCase() { ShareChartModuleSet(SANTEI_CHARTS_MODULE); }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        // Settings go to an INI file in the temporary folder. They last across two calls within a
        // test, but the next test starts with a new folder.
        SettingsFileSet(dir_->filePath("santei.INI").toStdString());
        HelpFolderSet(SANTEI_DATA_SOURCE "/help");
        const std::string btext = dir_->filePath("btext").toStdString();
        // The tables are copied because some tests write to them; the fixture folder in the source
        // tree is just read.
        std::filesystem::copy(SANTEI_FIXTURES "/engine", btext, std::filesystem::copy_options::recursive);
        state_ = std::make_unique<EngineState>();
        QVERIFY(SanteiFilesInit(State().files, btext, SanteiSettings{}).ok);
        // Loading comes after SanteiFilesInit, which is given the copied folder. The two tables
        // are the ones these tests work with: the composition rows and the weighted average per
        // 100 g.
        for (int slot : {kSlotComposition, kSlotWeightedAverage}) SanteiLoad(State().files, slot);
        PersonHeader& p = State().ShoyouM.Knj;
        p.Name = "山田　太郎";
        p.Sex = kMale;
        p.SexText = "男性";
        p.Kyoudo = 1;
        p.KyoudoText = "普通";
        p.Tosi = 40;
        p.Sinchou = 170;
        p.Taijyu = 65;
        p.MTaijyu = 63.5f;
        p.BMI = 22.5f;
        // 1 gives the view of a single person. The group test sets 2 before it builds the form.
        State().SanteiKind = 1;
        State().defaults.hosei = {1.0, 25, 60, 50, 50, 35};
        State().tables.ShgGram[0] = 2650;
        auto& t = State().tables.sEiyH;
        t[kEnergy] = 2650;
        t[kProtein] = 60;
        t[kFat] = 65;
        t[kCarbohydrate] = 398;
        t[kCalcium] = 650;
        t[kIron] = 7.5;
        t[kSalt] = 9;
        t[kVitaminA] = 850;
        t[kVitaminB1] = 1.4;
        t[kVitaminB2] = 1.6;
        t[kVitaminC] = 100;
        // Has to follow the assignments above, since the text is made from the values t holds at
        // this moment.
        targets_ = CheckTargetText(t);
        SoundOn = true;
    }
    void cleanup() {
        // topLevelWidgets returns a list of its own, so closing windows does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        SettingsFileSet("");
        SoundOn = false;
    }

    // The full round trip: twelve plan cells are split into fourteen rows, shown, and merged to
    // twelve again on OK. Groups after the beans sit one row lower on the screen, so group 9 is
    // row 10.
    void opensSplitAndOkMergesBack() {
        ScriptedScreens screens;
        RecordedSounds sounds;
        std::vector<int> shown, initial;
        QString caption;
        // The handler is queued before the call because the form exists only while ShgChek_Call
        // runs. What it reads is copied into locals and compared afterwards.
        screens.Then([&](QDialog& form) {
            caption = form.windowTitle();
            shown = PlanColumn(form);
            initial = PlanColumn(form, 2);
            Click(form, "R_OkBtn");
        });
        // Beans 60 become 10 and 50 in rows 5 and 6, and sugar 4 becomes 2 and 2 in rows 12 and
        // 13.
        PlanCells plan = ManPlan(60, 4);
        std::string result;
        QVERIFY(ShgChek_Call(State(), "2112", "山田　太郎", plan, result, true, targets_));
        QCOMPARE(caption, QString("食品構成（確認・試算）"));
        const std::vector<int> expected{120, 100, 50, 200, 10, 50, 120, 230, 150, 400, 60, 2, 2, 30};
        QCOMPARE(shown, expected);
        QCOMPARE(initial, expected);
        // The merge adds the two halves again, 10 + 50 = 60 and 2 + 2 = 4, and writes cells
        // right-aligned to six characters.
        QCOMPARE(plan[5], std::string("    60"));
        QCOMPARE(plan[11], std::string("     4"));
        QCOMPARE(plan[9], std::string("   400"));
        // Four balance texts, the first the PFC ratio.
        const std::vector<std::string> parts = Split(result, ',');
        QCOMPARE(parts.size(), std::size_t(4));
        // The three shares of the ratio are joined by colons, the balance texts by commas, so the
        // two levels can be split apart again.
        QCOMPARE(Split(parts[0], ':').size(), std::size_t(3));
        QVERIFY(sounds.Names().contains(SoundNameFile("SubStart")));
    }

    void beansSevenSplitThreeAndFour() {
        ScriptedScreens screens;
        std::vector<int> shown;
        // The handler presses nothing, so the form ends without OK and the call returns false.
        screens.Then([&](QDialog& form) { shown = PlanColumn(form); });
        PlanCells plan = ManPlan(7, 15);
        // Starts with a text of its own so that the clearing can be seen: a call closed without OK
        // must empty the result and not leave the old one.
        std::string result = "old";
        QVERIFY(!ShgChek_Call(State(), "2112", "", plan, result, true, targets_));
        // The halves stay whole grams and add up to the beans given: 3 + 4 = 7.
        QCOMPARE(shown[4], 3);
        QCOMPARE(shown[5], 4);
        // Closed without OK: nothing comes back.
        QCOMPARE(result, std::string());
        // Still the unpadded "7"; a merge would have written it padded to six characters.
        QCOMPARE(plan[5], std::string("7"));
    }

    // With the visible flag false no form is shown, yet the call does what OK does: it returns
    // true, fills the result, writes the plan back padded and puts new targets into sEiyH.
    void invisibleRunReturnsTheBalanceTextsAndNewTargets() {
        ScriptedScreens screens;
        PlanCells plan = ManPlan();
        std::string result;
        QVERIFY(ShgChek_Call(State(), "2112", "山田　太郎", plan, result, false, targets_));
        QVERIFY(screens.Shown().isEmpty());
        // The same texts the rules give for this plan and table.
        const WeightedAverageResult table = CheckTableRead(State());
        // Goes through the same steps by hand: read the cells, split into rows, calculate against
        // the table. It takes a new ManPlan() because the call has already rewritten plan.
        const CheckFigures f = CheckCalc(CheckSplit(PlanGramsRead(ManPlan())), table.table, 0);
        QCOMPARE(result, CheckResultText(CheckBalanceTexts(f)));
        QVERIFY(result.find("%:") != std::string::npos);
        QCOMPARE(Split(result, ',').size(), std::size_t(4));
        QCOMPARE(plan[1], std::string("   120"));
        NutrientValues expected = {};
        // Applied to an all-zero set, so energy and protein here come from the calculated sums
        // alone and not from the targets init stored.
        CheckTargetsApply(expected, f.sums);
        QCOMPARE(State().tables.sEiyH[kEnergy], expected[kEnergy]);
        QCOMPARE(State().tables.sEiyH[kProtein], expected[kProtein]);
        QCOMPARE(State().tables.sEiyH[kCalcium], 650.0);  // the others stay
        // The new energy target is a multiple of 100 kcal.
        QVERIFY(std::fmod(State().tables.sEiyH[kEnergy], 100) == 0);
    }

    void abortKeepsPlanAndTargets() {
        ScriptedScreens screens;
        RecordedSounds sounds;
        screens.Then([&](QDialog& form) {
            // Sets all rows to 100 g first, so the screen differs from the plan when it is
            // aborted. Without this step an abort that wrote the plan back could go unnoticed.
            Click(form, "KhyouCkBtn");
            Click(form, "R_AbortBtn");
        });
        PlanCells plan = ManPlan();
        // A copy, not a reference, so it keeps the values from before the call.
        const NutrientValues before = State().tables.sEiyH;
        std::string result;
        QVERIFY(!ShgChek_Call(State(), "2112", "", plan, result, true, targets_));
        QVERIFY(plan == ManPlan());
        QVERIFY(State().tables.sEiyH == before);
        QVERIFY(sounds.Names().contains(SoundNameFile("po")));
    }

    // Puts 100 g in all rows to show the table's own figures, then brings back the grams FmInit
    // was given. The form is used without being shown, as buttons and grids work from the moment
    // FmInit has filled them.
    void tableCheckThenInitialValues() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "山田　太郎");
        form.FmInit(ManPlan(), targets_);
        const std::vector<int> initial = PlanColumn(form);
        RecordedSounds sounds;
        // Supply is grams / 100 times the table figure, so at 100 g the factor is 1 and Sg2 can be
        // compared with the table directly.
        Click(form, "KhyouCkBtn");
        QCOMPARE(PlanColumn(form), std::vector<int>(kCheckRowCount, 100));
        // 100 g of each row shows the table itself: fish line 1, miso line 13.
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1).trimmed(), QString("145"));
        QCOMPARE(Grid(form, "Sg2")->cell(1, 5).trimmed(), QString("12.5"));
        // Fourteen rows of 100 g: 14 × 100 = 1400.
        QCOMPARE(Grid(form, "Sg1")->cell(1, kCheckSumRow).trimmed(), QString("1400"));
        Click(form, "ClrarBtn");
        QCOMPARE(PlanColumn(form), initial);
        // Column 2 holds the initial grams, which neither button may alter; column 1 returns to
        // them.
        QCOMPARE(PlanColumn(form, 2), initial);
        // The whole list is compared, so an extra or repeated sound fails as well as a missing
        // one.
        QCOMPARE(sounds.Names(), QStringList({SoundKindFile(1), SoundKindFile(0)}));
    }

    // The slider belongs to the row selected in Sg1: selecting a row loads its grams and step, and
    // moving the slider writes to that row. The selection therefore has to come before setValue.
    void sliderStepsOnFatsAndGrains() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        auto* bar = Child<QSlider>(form, "DgBar");
        QCOMPARE(bar->maximum(), 600);
        Grid(form, "Sg1")->setCurrent(1, 14);  // 油脂類
        QCOMPARE(bar->value(), 30);
        QCOMPARE(bar->singleStep(), 5);
        bar->setValue(37);
        // Values are cut down to a multiple of the row's step: 37 with step 5 gives 7 × 5 = 35.
        QCOMPARE(form.Grams()[14], 35.0);
        QCOMPARE(Grid(form, "Sg1")->cell(1, 14).trimmed(), QString("35"));
        Grid(form, "Sg1")->setCurrent(1, 10);  // 穀類
        QCOMPARE(bar->singleStep(), 10);
        bar->setValue(437);
        // 437 shows that the cut goes down and not to the nearest step: 43 × 10 = 430, where
        // rounding would give 440.
        QCOMPARE(form.Grams()[10], 430.0);
        QCOMPARE(form.Grams()[14], 35.0);
        // The sum row is no row of grams.
        Grid(form, "Sg1")->setCurrent(1, kCheckSumRow);
        // With the sum row selected the slider has no row to write to, so row 10, the last one
        // moved, keeps its 430.
        bar->setValue(100);
        QCOMPARE(form.Grams()[10], 430.0);
    }

    // Selecting a row sets the slider from code, which must not be taken for a move by the user.
    // If it were, grams off the step would be cut as soon as their row was selected, on opening
    // too.
    void selectingNeverChangesGrams() {
        ScriptedScreens screens;
        std::vector<int> afterOpen;
        // -1 is no possible amount, so a handler that never ran fails the comparisons below.
        int sliderAfterOpen = -1, sliderOnRow13 = -1;
        double row13 = -1;
        screens.Then([&](QDialog& dialog) {
            // Grams() is not part of QDialog. The cast is unchecked and relies on ShgChek_Call
            // opening this form as its first screen.
            auto& form = static_cast<TEShgChekF&>(dialog);
            afterOpen = PlanColumn(form);
            sliderAfterOpen = Child<QSlider>(form, "DgBar")->value();
            // The selection is made in Sg2 on purpose: both grids share the current row, so the
            // slider has to follow from here too.
            Grid(form, "Sg2")->setCurrent(0, 13);  // confectionery, 13 g: not a multiple of 5
            sliderOnRow13 = Child<QSlider>(form, "DgBar")->value();
            row13 = form.Grams()[13];
            Click(form, "R_OkBtn");
        });
        // Sugar 18 leaves 13 g in row 13, which is merged back to 18 at the end.
        PlanCells plan = ManPlan(70, 18);
        plan[1] = "75";  // fish 75 g would snap to 70 on a slider step
        std::string result;
        QVERIFY(ShgChek_Call(State(), "2112", "", plan, result, true, targets_));
        QCOMPARE(afterOpen[0], 75);
        QCOMPARE(sliderAfterOpen, 75);
        QCOMPARE(sliderOnRow13, 13);
        QCOMPARE(row13, 13.0);
        QCOMPARE(plan[1], std::string("    75"));
        QCOMPARE(plan[11], std::string("    18"));
    }

    // Both ways a cell reaches the grams: text typed in the editor and committed with Enter, and
    // text already in the cell when Enter is pressed. The second is used to try an amount below
    // zero.
    void typedGramsRecalculateAndNegativeIsRefused() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        StringGrid* sg1 = Grid(form, "Sg1");
        sg1->setFocus();
        sg1->setCurrent(1, 1);
        QTest::keyClicks(sg1, "2");  // the first key opens the cell editor
        auto* editor = sg1->findChild<QLineEdit*>();
        // Also guards the next lines: QVERIFY leaves the test when the editor is missing, before
        // it is used as a pointer.
        QVERIFY(editor && editor->isVisible());
        QTest::keyClicks(editor, "00");
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(form.Grams()[1], 200.0);
        // 145 × 200 / 100 = 290.
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1).trimmed(), QString("290"));  // 145 kcal per 100 g
        QCOMPARE(sg1->row(), 2);  // Enter moves down
        QCOMPARE(Child<QSlider>(form, "DgBar")->value(), 100);  // meat's grams, shown

        ScriptedDialogs dialogs;
        // The answer is queued before the key press because the message is asked while the key is
        // being handled.
        dialogs.Ok();
        // setCell places the text without opening an editor, so the Enter below goes to the grid
        // itself.
        sg1->setCell(1, 3, "-20");
        sg1->setCurrent(1, 3);
        QTest::keyClick(sg1, Qt::Key_Return);
        QCOMPARE(form.Grams()[3], 50.0);
        // A refused amount leaves the grams alone and puts the old figure back in the cell, so the
        // grid and Grams() agree again.
        QCOMPARE(sg1->cell(1, 3).trimmed(), QString("50"));
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        QVERIFY(dialogs.Last().text.contains("0 g 以上"));
    }

    // OK pressed while a cell editor is still open takes what was typed in it.
    void okWithAnOpenCellEditorKeepsTheTypedGrams() {
        ScriptedScreens screens;
        // Noted in the handler and checked after the call. A QVERIFY inside the lambda would leave
        // just the lambda and let the test go on.
        bool editorOpen = false;
        screens.Then([&](QDialog& dialog) {
            auto& form = static_cast<TEShgChekF&>(dialog);
            StringGrid* sg1 = Grid(form, "Sg1");
            sg1->setFocus();
            sg1->setCurrent(1, 1);
            QTest::keyClicks(sg1, "2");
            auto* editor = sg1->findChild<QLineEdit*>();
            editorOpen = editor && editor->isVisible();
            if (editor) QTest::keyClicks(editor, "00");
            // No Enter comes before this click: OK itself has to close the editor and take 200
            // before the rows are merged into the plan.
            Click(form, "R_OkBtn");
        });
        PlanCells plan = ManPlan();
        std::string result;
        QVERIFY(ShgChek_Call(State(), "2112", "", plan, result, true, targets_));
        QVERIFY(editorOpen);
        QCOMPARE(plan[1], std::string("   200"));
    }

    // A nudge button moves a set of rows at once, each by its own step, then refreshes the slider
    // for the selected row. The buttons are hidden until the check box is set.
    void nudgeButtonsAndTheirSounds() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        QWidget* energy = Child<QWidget>(form, "UpDown_E");
        QVERIFY(!energy->isVisible());
        Child<QCheckBox>(form, "UpDnDispBtn")->setChecked(true);
        QVERIFY(energy->isVisible());
        // Row 10 is one of the rows the energy button moves, so the slider must go from 400 to 410
        // without a new selection.
        Grid(form, "Sg1")->setCurrent(1, 10);
        // Recording starts after the check box and the selection, so the list below holds the
        // sounds of the two clicks alone.
        RecordedSounds sounds;
        QTest::mouseClick(Child<QToolButton>(*energy, "Up"), Qt::LeftButton);
        // Fruit, grains, potatoes, confectionery, fats.
        QCOMPARE(form.Grams()[9], 160.0);
        // The steps differ from row to row: fruit 150 + 10, grains 400 + 10, potatoes 60 + 2,
        // confectionery 10 + 2, fats 30 + 10.
        QCOMPARE(form.Grams()[10], 410.0);
        QCOMPARE(form.Grams()[11], 62.0);
        QCOMPARE(form.Grams()[13], 12.0);
        QCOMPARE(form.Grams()[14], 40.0);
        QCOMPARE(Child<QSlider>(form, "DgBar")->value(), 410);
        QTest::mouseClick(Child<QToolButton>(*Child<QWidget>(form, "UpDown_P"), "Down"), Qt::LeftButton);
        QCOMPARE(form.Grams()[4], 180.0);
        QCOMPARE(sounds.Names(), QStringList({SoundKindFile(14), SoundKindFile(5)}));
        // The pointer over a button shows its nutrient.
        QEvent enter(QEvent::Enter);
        // sendEvent delivers the event at once and does not take ownership, so an event on the
        // stack will do and no real pointer has to move.
        QApplication::sendEvent(Child<QWidget>(form, "UpDown_F"), &enter);
        QCOMPARE(Child<QComboBox>(form, "PckCbox")->currentIndex(), 2);
        // Down stops at 0.
        for (int i = 0; i < 30; ++i) form.UpDownClick(1, false);
        // Thirty clicks are more than the rows can give: row 4 stands at 180 and loses 20 a click,
        // so it would end far below zero if nothing stopped it.
        QCOMPARE(form.Grams()[1], 0.0);
        QCOMPARE(form.Grams()[4], 0.0);
    }

    // A gram typed without leaving the cell counts before a nudge button
    // acts: 150 typed into row 4, P↑: 170, not 220; a typed
    // row outside the button's set keeps what was typed.
    void aNudgeButtonFirstTakesTheCellBeingTyped() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        Child<QCheckBox>(form, "UpDnDispBtn")->setChecked(true);
        StringGrid* sg1 = Grid(form, "Sg1");
        // Types an amount and leaves the editor open. The first character goes to the grid, which
        // opens the editor, and the rest to the editor; there is no Enter, so the amount is not
        // yet in Grams().
        const auto type = [&](int row, const char* grams) {
            sg1->setFocus();
            sg1->setCurrent(1, row);
            QTest::keyClicks(sg1, QString(grams).left(1));
            auto* editor = sg1->findChild<QLineEdit*>();
            QVERIFY(editor && editor->isVisible());
            QTest::keyClicks(editor, QString(grams).mid(1));
        };
        const double before4 = form.Grams()[4];
        type(4, "150");
        QTest::mouseClick(Child<QToolButton>(*Child<QWidget>(form, "UpDown_P"), "Up"), Qt::LeftButton);
        QCOMPARE(before4, 200.0);
        QCOMPARE(form.Grams()[4], 170.0);  // 150 typed + the step of 20, not 200 + 20
        // Row 12 is not moved by the protein button, so the typed 33 must come out without a step
        // added.
        type(12, "33");
        QTest::mouseClick(Child<QToolButton>(*Child<QWidget>(form, "UpDown_P"), "Up"), Qt::LeftButton);
        QCOMPARE(form.Grams()[12], 33.0);
        QVERIFY(!sg1->editorVisible());
    }

    // Checks the placing rule alone, on plain numbers without a chart. For each share it returns
    // whether the label is shown and which arm length it hangs on; labels on the same side must
    // lie at least a line height apart.
    void pieLabelsTakeTheShortestArmThatKeepsThemApart() {
        const double radius = 100, line = 14;
        // Wide slices: every label on the shortest arm.
        auto places = PieLabelArms({25, 25, 25, 25}, {true, true, true, true}, radius, line);
        // Quarter slices have their middles at 45, 135, 225 and 315 degrees. That puts two labels
        // on each side, far apart in height, so the shortest arm is enough.
        for (const PieLabelPlace& p : places) QVERIFY(p.shown && p.arm == kPieArms[0]);
        // Three narrow neighbours at twelve o'clock: each further out than the last.
        places = PieLabelArms({88, 4, 4, 4}, {true, true, true, true}, radius, line);
        // The middles lie at 324, 338.4 and 352.8 degrees, clockwise from the top. On the rim of a
        // circle of radius 100 their heights are about 81, 93 and 99, closer than the line of 14,
        // so the arms have to spread them.
        QVERIFY(places[1].shown && places[2].shown && places[3].shown);
        QVERIFY(places[1].arm < places[2].arm && places[2].arm < places[3].arm);
        // A label not wanted takes no room.
        const auto without = PieLabelArms({88, 4, 4, 4}, {true, true, false, true}, radius, line);
        // Label 2 is switched off by its flag, and label 3 can then take a shorter arm than it had
        // with label 2 in the way.
        QVERIFY(!without[2].shown && without[3].shown);
        QVERIFY(without[3].arm < places[3].arm);
        // Forty slivers cannot all be labelled: some are left out, none overlap.
        const std::vector<double> slivers(40, 2.5);
        // Forty slices of 2.5 % are 9 degrees each, about twenty to a side, more than the
        // available arms can keep a line apart.
        places = PieLabelArms(slivers, std::vector<bool>(40, true), radius, line);
        int shown = 0;
        for (const PieLabelPlace& p : places) shown += p.shown;
        QVERIFY(shown > 4 && shown < 40);
        // Nothing to share: nothing labelled.
        places = PieLabelArms({0, 0}, {true, true}, radius, line);
        // The shares add up to 0, so there are no angles to work out and labels are refused even
        // though they are wanted.
        QVERIFY(!places[0].shown && !places[1].shown);
    }

    // The nutrient box drives the share column, the column selected in Sg3 and the pie; in return
    // a slice selects its row and a column title its nutrient.
    void chartsSelectRowsAndFollowTheNutrient() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        Child<QTabWidget>(form, "ChartPage")->setCurrentIndex(0);
        Child<QComboBox>(form, "PckCbox")->setCurrentIndex(1);
        QCOMPARE(Grid(form, "Sg2")->cell(kCheckShareCol, 0), QString(" [たんぱく質] ％"));
        QCOMPARE(Grid(form, "Sg3")->col(), 1);
        QCOMPARE(Grid(form, "Sg2")->cell(kCheckShareCol, kCheckSumRow).trimmed(), QString("100.0"));
        // value(0) gives null for an empty list and qobject_cast passes null on, so a chart
        // without a pie fails at the QVERIFY and does not crash.
        auto* pie = qobject_cast<QPieSeries*>(Child<QChartView>(form, "Chart1")->chart()->series().value(0));
        QVERIFY(pie);
        QCOMPARE(pie->count(), kCheckRowCount);
        // The energy pie of the man's plan has narrow neighbours (いも類 3%,
        // 菓子類 3%, 油脂類 7%): every label wanted is shown, and no two on the
        // same side hang at the same height.
        Child<QComboBox>(form, "PckCbox")->setCurrentIndex(0);
        // The series is fetched again after each change of nutrient, so the test does not depend
        // on the chart keeping the same series object.
        pie = qobject_cast<QPieSeries*>(Child<QChartView>(form, "Chart1")->chart()->series().value(0));
        const QRectF area = Child<QChartView>(form, "Chart1")->chart()->plotArea();
        // pieSize is a share of the plot area, 1.0 filling its smaller side; half of that gives
        // the radius in pixels.
        const double radius = pie->pieSize() * std::min(area.width(), area.height()) / 2;
        const double line = QFontMetricsF(pie->slices().at(0)->labelFont()).height();
        // Where a label hangs: its height relative to the pie's centre, negative upwards, and the
        // side it is on.
        struct Hung { double height; bool right; QString label; };
        std::vector<Hung> hung;
        for (const QPieSlice* slice : pie->slices()) {
            // The limit is 2.5 %: the 3 % slices of this plan get a label, smaller ones go
            // without.
            QCOMPARE(slice->isLabelVisible(), slice->percentage() >= 0.025);
            if (!slice->isLabelVisible()) continue;
            // Qt measures pie angles in degrees clockwise from twelve o'clock, so cosine gives the
            // height and sine the side: a slice centred at 90 degrees is level with the centre, on
            // the right.
            const double middle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
            const Hung h{-radius * (1 + slice->labelArmLengthFactor()) * std::cos(middle),
                         std::sin(middle) >= 0, slice->label()};
            for (const Hung& other : hung)
                if (other.right == h.right)
                    QVERIFY2(std::fabs(other.height - h.height) >= line,
                             qPrintable(other.label + " / " + h.label));
            // Added after the comparison, so a label is checked against the earlier ones and not
            // against itself.
            hung.push_back(h);
        }
        Child<QComboBox>(form, "PckCbox")->setCurrentIndex(1);
        pie = qobject_cast<QPieSeries*>(Child<QChartView>(form, "Chart1")->chart()->series().value(0));
        const double before = form.Grams()[2];
        // The signal is emitted directly, so no point inside the slice has to be found. Slices
        // count from 0 and rows from 1: slice 1 is row 2.
        emit pie->slices().at(1)->clicked();  // 肉類
        QCOMPARE(Grid(form, "Sg1")->row(), 2);
        QCOMPARE(Grid(form, "Sg2")->row(), 2);
        QCOMPARE(form.Grams()[2], before);
        // A column title chooses the nutrient.
        QTest::mouseClick(Grid(form, "Sg2")->viewport(), Qt::LeftButton, {},
                          Grid(form, "Sg2")->cellRect(3, 0).center());
        QCOMPARE(Child<QComboBox>(form, "PckCbox")->currentIndex(), 3);
    }

    void groupViewHidesThePersonAndUsesChildValues() {
        // Set before the form is built, as the form chooses its view from it.
        State().SanteiKind = 2;
        TEShgChekF form(State());
        form.HeaderSet("2112", "特養さくら苑");
        form.FmInit(ManPlan(), targets_);
        form.show();
        QCOMPARE(Child<QLabel>(form, "NameLb")->text(), QString("特養さくら苑"));
        QVERIFY(!Child<QWidget>(form, "LeSex")->isVisible());
        QVERIFY(!Child<QWidget>(form, "E_MBMI")->isVisible());
        QVERIFY(!Child<QGroupBox>(form, "KojinOrGrpPn1")->isVisible());
        QVERIFY(!Child<QPushButton>(form, "SgReWriteBtn")->isVisible());
        // These limits differ from the adult ones in the next test, for example fat 25~30% here
        // against 20～25％ there.
        QCOMPARE(Grid(form, "CGrid")->rowCells(1),
                 QStringList({"15%", "25~30%", "55~60%", "50.0%", "25.0%", "45~50%"}));
    }

    void personHeaderAndAdultValues() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "山田　太郎");
        form.FmInit(ManPlan(), targets_);
        form.show();
        QVERIFY(Child<QWidget>(form, "LeSex")->isVisible());
        // Numbers are padded on the left to a fixed width, so the leading space is part of what is
        // expected.
        QCOMPARE(Child<QLineEdit>(form, "LeTosi")->text(), QString(" 40"));
        QCOMPARE(Child<QLineEdit>(form, "E_MTaijyu")->text(), QString(" 63.5"));
        QCOMPARE(Child<QLineEdit>(form, "San_Code")->text(), QString("2112"));
        QCOMPARE(Child<QLineEdit>(form, "San_Enrg")->text(), QString("2650kcal"));
        QCOMPARE(Grid(form, "CGrid")->rowCells(1),
                 QStringList({"15％", "20～25％", "60～65％", "50.0%", "25.0%", "40~45%"}));
        // Targets are shown by nutrient: protein with one decimal, energy as a whole number.
        QCOMPARE(Grid(form, "Sg3")->cell(1, 0), QString("  60.0"));
        QCOMPARE(Grid(form, "Sg3")->cell(0, 0), QString("2650"));
        // Professional use is off: the file panel says so and does nothing.
        QVERIFY(!Child<QComboBox>(form, "CBox2")->isEnabled());
        QVERIFY(Child<QLabel>(form, "ProBox")->isVisible());
    }

    // The rewrite goes from the form's grams through a question to the file. The first click is
    // answered No and must leave the file alone; the second is answered OK and the row is read
    // back from disk.
    void rewriteTheCompositionRow() {
        // Set before the form is built, since the file panel and its boxes depend on it.
        State().ProSpecOn = true;
        TEShgChekF form(State());
        form.HeaderSet("2112", "山田　太郎");
        form.FmInit(ManPlan(60, 4), targets_);
        form.show();
        QVERIFY(Child<QComboBox>(form, "CBox2")->isEnabled());
        QVERIFY(!Child<QLabel>(form, "ProBox")->isVisible());
        // Row 1 is the selected row when the form opens, so no selection is needed. 150 is on the
        // slider's step and is not cut.
        Child<QSlider>(form, "DgBar")->setValue(150);  // fish (row 1) to 150 g
        const std::vector<std::string> before = CompositionLines();
        ScriptedDialogs dialogs;
        dialogs.No();
        Click(form, "SgReWriteBtn");
        QCOMPARE(dialogs.Last().title, QString("食品構成表の書き換え"));
        QVERIFY(dialogs.Last().text.contains("コ－ド「2112」 所要量「2650kcal」"));
        QVERIFY(CompositionLines() == before);
        dialogs.Ok();
        Click(form, "SgReWriteBtn");
        const CompositionRowResult row = CompositionRowFind("2112", CompositionLines(), "x");
        QVERIFY(row.found);
        // The energy comes first, then the twelve groups, merged again: fish at its new 150, beans
        // 10 + 50 = 60, sugar 2 + 2 = 4.
        const int expected[] = {2650, 150, 100, 50, 200, 60, 120, 230, 150, 400, 60, 4, 30};
        for (int g = 0; g <= kFoodGroupCount; ++g) QCOMPARE(row.grams[g], expected[g]);
        QCOMPARE(dialogs.Asked().size(), std::size_t(2));  // no message after the rewrite
    }

    void rewriteWithoutARowSaysSo() {
        State().ProSpecOn = true;
        TEShgChekF form(State());
        form.HeaderSet("9999", "");
        form.FmInit(ManPlan(), targets_);
        const std::vector<std::string> before = CompositionLines();
        ScriptedDialogs dialogs;
        // Two answers are needed: one for the question whether to rewrite, one for the message
        // that code 9999 has no row.
        dialogs.Ok().Ok();
        form.SgReWriteBtnClick();
        QCOMPARE(dialogs.Asked().size(), std::size_t(2));
        QVERIFY(dialogs.Last().text.contains("9999"));
        QVERIFY(CompositionLines() == before);
    }

    void overlongTableLineIsRefusedWithFileAndLine() {
        // A reference to the lines already loaded, so the extra columns exist in memory and the
        // file on disk stays as it was.
        auto& lines = State().files.Slot(kSlotWeightedAverage).lines;
        lines[2] += ",1,2,3,4";
        ScriptedDialogs dialogs;
        // Queued before the form is built, as the table is read and refused while the form is
        // being set up.
        dialogs.Ok();
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        QVERIFY(dialogs.Last().text.contains("my施設荷重平均成分表.csv の 3 行目"));
        // No table: no supply, no division by zero.
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1), QString());
        // Without a table all shares are given as 0.0%. The comma at the end stands before an
        // empty fourth text.
        QCOMPARE(form.ResultText(), std::string("0.0%:0.0%:0.0%,0.0%,0.0%,"));
    }

    void anotherWeightedAverageTableRecalculates() {
        // A second table whose fish line gives 200 kcal per 100 g.
        const std::string folder = State().files.BTextFolder + "/荷重平均";
        std::vector<std::string> lines = State().files.Slot(kSlotWeightedAverage).lines;
        lines[1] = "魚介類,200,20,5,0,0,0,0,0,0,0,0";
        QVERIFY(WriteCp932Lines(folder + "/高齢者施設.csv", lines));
        // The folder has to be listed again before the form is built, or its box would not offer
        // the new file.
        SanteiListFiles(State().files, kSlotWeightedAverage);
        State().ProSpecOn = true;
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1).trimmed(), QString("174"));  // 120 g × 145
        auto* combo = Child<QComboBox>(form, "CBox4");
        QVERIFY(combo->findText("高齢者施設.csv") >= 0);
        form.CBox_Select(kSlotWeightedAverage, "高齢者施設.csv");
        // 120 g × 200 / 100 = 240, so the pick has loaded the new table and recalculated with the
        // grams unchanged.
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1).trimmed(), QString("240"));
        QCOMPARE(State().files.Slot(kSlotWeightedAverage).fileName, std::string("高齢者施設.csv"));
        QCOMPARE(combo->currentText(), QString("高齢者施設.csv"));
        QCOMPARE(combo->itemText(0), QString("高齢者施設.csv"));  // the pick goes to the top

        // An edit in the table editor reaches the screen through the file.
        ScriptedScreens screens;
        QString edited;
        // Takes the place of the table editor: it writes the file while the editor is open, and
        // the form has to read it again when the editor closes.
        screens.Then([&](QDialog& editor) {
            edited = editor.windowTitle();
            lines[1] = "魚介類,100,20,5,0,0,0,0,0,0,0,0";
            QVERIFY(WriteCp932Lines(folder + "/高齢者施設.csv", lines));
        });
        Click(form, "SpeedButton2");
        QCOMPARE(edited, QString("表の編集と確認"));
        // 120 g at 100 kcal per 100 g gives 120.
        QCOMPARE(Grid(form, "Sg2")->cell(0, 1).trimmed(), QString("120"));
    }

    void barClickSelectsAndKondateHelpOpens() {
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        Child<QTabWidget>(form, "ChartPage")->setCurrentIndex(1);
        auto* bars = qobject_cast<QHorizontalBarSeries*>(Child<QChartView>(form, "Chart2")->chart()->series().value(0));
        QVERIFY(bars);
        QCOMPARE(bars->barSets().value(0)->count(), kCheckRowCount);
        // Bars count from the bottom and rows from the top, so bar 0 is row 14 and bar 4 is row 14
        // - 4 = 10.
        emit bars->clicked(4, bars->barSets().value(0));  // 穀類: the fifth bar from the bottom
        QCOMPARE(Grid(form, "Sg1")->row(), 10);
        QCOMPARE(Child<QSlider>(form, "DgBar")->value(), 400);

        // The help definitions viewer opens at the topic, in the shipped file.
        FolderPathsReset();
        // Points the program folders into the temporary folder. QFile::copy creates no folders, so
        // the text folder has to exist before the definitions are copied into it.
        FolderPathsInit((dir_->path() + "/app/santei").toStdString());
        QVERIFY(QFile::copy(SANTEI_DATA_SOURCE "/btext/Velkora.Dfn",
                            QString::fromStdString(Folders().BTextFolder) + "/Velkora.Dfn"));
        ScriptedScreens screens;
        QString topic;
        screens.Then([&](QDialog& viewer) { topic = Child<QLabel>(viewer, "EdMLabel")->text(); });
        Click(form, "HelpKondate");
        QCOMPARE(screens.Shown(), QStringList{"THelpDfnF"});
        QCOMPARE(topic, QString("食品構成表作成"));
        // The viewer's definitions and the folder paths outlive the form, so both are given up
        // here and the next test does not find them pointing into this test's folder.
        reports::HelpDfnFree();
        FolderPathsReset();
    }

    // Without the chart module the chart pages say so; the grids, the
    // fulfilment picture and OK still work.
    void aMissingChartModuleIsToldOnThePagesAndTheScreenWorks() {
        QTemporaryDir empty;
        // A path in an empty folder, set before the form is built so that loading the module
        // fails.
        ShareChartModuleSet(empty.filePath(kShareChartsModule));
        TEShgChekF form(State());
        form.HeaderSet("2112", "");
        form.FmInit(ManPlan(), targets_);
        form.show();
        Child<QTabWidget>(form, "ChartPage")->setCurrentIndex(0);
        // The name Chart1 now belongs to a label with a message, where the other tests find a
        // QChartView under it.
        auto* missing = Child<QLabel>(form, "Chart1");
        QVERIFY(missing->text().contains(kShareChartsModule));
        QVERIFY(!form.findChild<QChartView*>());
        Child<QTabWidget>(form, "ChartPage")->setCurrentIndex(2);
        QVERIFY(!Child<QLabel>(form, "Image1")->pixmap().isNull());
        QCOMPARE(PlanColumn(form).at(9), 400);
        // Set back by hand, because initTestCase sets the path just once and later tests need the
        // charts.
        ShareChartModuleSet(SANTEI_CHARTS_MODULE);
    }

    // Two calls, two handlers: the first changes the four settings and aborts, the second reads
    // them from a new form. Abort drops the grams but still keeps the settings.
    void theFourSettingsAreKeptBetweenUses() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            Child<QComboBox>(form, "PckCbox")->setCurrentIndex(3);
            Child<QTabWidget>(form, "ChartPage")->setCurrentIndex(2);
            Child<QCheckBox>(form, "UpDnDispBtn")->setChecked(true);
            Child<QCheckBox>(form, "ChartMk_CkBox")->setChecked(true);
            Click(form, "R_AbortBtn");
        });
        // The starting values all differ from the expected ones, so a second form that never
        // opened cannot pass.
        int choice = -1, page = -1;
        bool nudges = false, mark = false;
        QLabel* fulfil = nullptr;
        bool drawn = false;
        screens.Then([&](QDialog& form) {
            choice = Child<QComboBox>(form, "PckCbox")->currentIndex();
            page = Child<QTabWidget>(form, "ChartPage")->currentIndex();
            nudges = Child<QWidget>(form, "UpDown_C")->isVisible();
            mark = Child<QCheckBox>(form, "ChartMk_CkBox")->isChecked();
            fulfil = Child<QLabel>(form, "Image1");
            // Worked out while the form is alive; after the call the label may be gone, so just
            // the result is kept.
            drawn = !fulfil->pixmap().isNull();
        });
        PlanCells plan = ManPlan();
        std::string result;
        ShgChek_Call(State(), "2112", "", plan, result, true, targets_);
        ShgChek_Call(State(), "2112", "", plan, result, true, targets_);
        QCOMPARE(choice, 3);
        QCOMPARE(page, 2);
        QVERIFY(nudges);
        QVERIFY(mark);
        QVERIFY(drawn);
        // The defaults 0 and false differ from what was chosen, so these values must come from the
        // INI file.
        QCOMPARE(IniReadInt("EShgChekF", "PckCbox", 0), 3);
        QCOMPARE(IniReadBool("EShgChekF", "ChartMk_CkBox", false), true);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ShgChekTest)
#include "eshg_chek_f_test.moc"
