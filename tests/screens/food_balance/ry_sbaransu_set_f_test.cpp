// The food balance screen as a dietitian drives it through the screen seam:
// the preselection for a person (rows by energy, the chart's buttons by
// age, sex and activity, the pregnancy comment), choosing a row with and
// without the replace question, typing ranges into the target row, a typed
// range that is not one, OK and the two ways back, the dish examples, and
// the calculation screen keeping the text with the calculation.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "common/settings.h"
#include "common/width.h"
#include "engine/food_balance.h"
#include "screens/calculation/esantei3_f.h"
#include "screens/food_balance/ry_sbaransu_set_f.h"
#include "screens/shared/santei_plugs.h"
#include "screens/food_balance/tekiryou_chart.h"
#include "screens/food_balance/tekiryou_set2_fm.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"
#include "../shared/widget_find.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;

namespace {

PersonHeader Person(const char* name, std::uint8_t sex, int age, std::uint8_t activity,
                    float height = 165, float weight = 60) {
    PersonHeader h;
    h.Name = name;
    h.Sex = sex;
    h.SexText = StageName(sex);
    h.Tosi = static_cast<std::int8_t>(age);
    h.Kyoudo = activity;
    h.KyoudoText = ActivityName(activity);
    h.Sinchou = height;
    h.Taijyu = weight;
    h.Fukui = 80;
    return h;
}

StringGrid* Serving(QWidget& form) { return Child<StringGrid>(form, "Ms_Grd1"); }
StringGrid* Target(QWidget& form) { return Child<StringGrid>(form, "Ms_Grd2"); }

QStringList TargetRow(QWidget& form) {
    QStringList cells;
    for (int c = 0; c < kBalanceTargetCount; ++c) cells << Target(form)->cell(c, 2);
    return cells;
}

// Enter on a row of the serving table.
void ChooseRow(QWidget& form, int row) {
    StringGrid* grid = Serving(form);
    grid->setCurrent(0, row);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
}

bool Chosen(QWidget& form, const char* name) {
    return Child<QWidget>(form, name)->property("chosen").toBool();
}

QStringList ChosenButtons(QWidget& form) {
    QStringList names;
    for (const char* name : {"plTosiB1", "plTosiB2", "plTosiB3", "plTosiB4", "plTosiB5", "plTosiB6",
                             "plTosiB7", "SnSe1B1", "SnSe1B2", "SnSe1B3"})
        if (Chosen(form, name)) names << name;
    return names;
}

// Types into a cell of the target row as the keyboard does: the first
// character opens the cell's editor, the rest go into it, Enter leaves it.
void TypeCell(QWidget& form, int col, const QString& text) {
    StringGrid* grid = Target(form);
    grid->setCurrent(col, 2);
    grid->setFocus();
    QLineEdit* editor = nullptr;
    for (QChar ch : text) {
        if (editor && editor->isVisible()) QTest::keyClicks(editor, QString(ch));
        else QTest::keyClicks(grid, QString(ch));
        editor = grid->viewport()->findChild<QLineEdit*>();
    }
    if (editor && editor->isVisible()) QTest::keyClick(editor, Qt::Key_Return);
    else QTest::keyClick(grid, Qt::Key_Return);
}

// Enter until the last cell of the target row is left.
void EnterToTheEnd(QWidget& form) {
    StringGrid* grid = Target(form);
    grid->setFocus();
    for (int c = grid->col(); c < kBalanceTargetCount; ++c) QTest::keyClick(grid, Qt::Key_Return);
}

}  // namespace

class SBaransuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    // Opens the screen on the person and text; `step` plays the user's part.
    static bool Run(EngineState& state, const PersonHeader& person, const std::string& text,
                    const ScriptedScreens::Step& step, bool header = true, bool comment = true) {
        ScriptedScreens screens;
        screens.Then(step);
        const bool ok = SBaransu_Call(state, person, text, header, comment);
        if (screens.Unanswered() != 0) qWarning("a screen came without a step");
        return ok;
    }

private slots:
    void init() {
        SoundOn = false;
        QStandardPaths::setTestModeEnabled(true);
        dir_ = std::make_unique<QTemporaryDir>();
        SettingsFileSet(dir_->filePath("santei.INI").toStdString());
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        SettingsFileSet("");
        dir_.reset();
    }

    void theEnergyOfTheTextPicksItsRow() {
        const struct {
            const char* text;
            int row;
            const char* energy;
        } cases[] = {{"2099", 3, "(2000kcal)"}, {"2100", 4, "(2200kcal)"}, {"1200", 0, "(1400kcal)"},
                     {"3500", 8, "(3000kcal)"}, {"abc", 0, "(1400kcal)"},
                     {"2400,6～8,6～7,4～6,2～3,2～3,7.5,2900", 5, "(2400kcal)"}};
        for (const auto& c : cases) {
            EngineState state;
            TRy_SbaransuSetF form(state);
            form.InpSt0(Person("佐藤　花子", kFemale, 35, 1), c.text);
            QCOMPARE(Serving(form)->row(), c.row);
            const QString message = Child<QLabel>(form, "MesText")->text();
            QVERIFY2(message.contains(QString::fromUtf8(c.energy)), qPrintable(message));
            QVERIFY(message.contains("目標エネルギ－"));
        }
    }

    void theManOf40BandsByActivity() {
        const struct {
            std::uint8_t activity;
            QStringList chosen;
            int arrow;
        } cases[] = {{1, {"plTosiB4", "SnSe1B3"}, 6},
                     {2, {"plTosiB4", "SnSe1B3"}, 6},
                     {0, {"plTosiB4", "SnSe1B2"}, 5}};
        for (const auto& c : cases) {
            EngineState state;
            TRy_SbaransuSetF form(state);
            form.InpSt0(Person("山田　太郎", kMale, 40, c.activity, 170, 65), "2650");
            auto* chart = Child<TTekiryouChart>(form, "TSet1");
            QVERIFY(chart->MaleTabShown());
            QCOMPARE(ChosenButtons(form), c.chosen);
            QCOMPARE(chart->ChosenArrow(), c.arrow);
            QCOMPARE(Serving(form)->row(), 6);
            // the target row holds the energy given
            QCOMPARE(Target(form)->cell(0, 2), QString("2650"));
            QVERIFY(Child<QPlainTextEdit>(form, "TrsPnLBaby")->isHidden());
        }
        // the red basic band among the captions
        EngineState state;
        TRy_SbaransuSetF form(state);
        QVERIFY(Child<QPushButton>(form, "SnSe1B2")->text().startsWith("基本形"));
    }

    void aChildUnderSixGetsTheTableAlone() {
        EngineState state;
        TRy_SbaransuSetF form(state);
        form.InpSt0(Person("小林　翔", kMale, 5, 1, 110, 19), "1300");
        QCOMPARE(ChosenButtons(form), QStringList());
        QCOMPARE(Child<TTekiryouChart>(form, "TSet1")->ChosenArrow(), 0);
        // the table of the young: more dairy
        QCOMPARE(Serving(form)->cell(4, 0), QString("2～3"));
    }

    void theWomanInLatePregnancyPicks2200() {
        EngineState state;
        const PersonHeader woman = Person("伊藤　美咲", kLatePregnancy, 30, 1, 158, 60);
        const bool ok = Run(state, woman, "", [](QDialog& form) {
            auto* chart = Child<TTekiryouChart>(form, "TSet1");
            QVERIFY(!chart->MaleTabShown());
            QCOMPARE(ChosenButtons(form), QStringList({"plTosiB7", "SnSe1B2"}));
            QCOMPARE(chart->ChosenArrow(), 10);
            QCOMPARE(Child<QPushButton>(form, "plButton6")->text(), QString("妊娠後期"));
            QVERIFY(Child<QPushButton>(form, "ComBtn")->text().startsWith(
                "妊娠後期の幸せな貴方には"));
            QCOMPARE(Child<QPlainTextEdit>(form, "TrsPnLBaby")->toPlainText().split('\n').size(), 7);
            // by the person: the energy at the standard weight, 2086 kcal
            QCOMPARE(Serving(form)->row(), 3);
            QVERIFY(Child<QLabel>(form, "MesText")->text().contains("性別・年齢・活動強度で(2000kcal)"));
            QVERIFY(Child<QPushButton>(form, "SeetPrnBtn")->isHidden());
            ChooseRow(form, 4);
            QCOMPARE(TargetRow(form), QStringList({"2650", "5～8", "5～7", "3～6", "3", "3", "7.5", "3500"}));
            QVERIFY(Target(form)->hasFocus());
            QCOMPARE(Target(form)->col(), 0);
            Click(form, "PL_NextBtn");
        });
        QVERIFY(ok);
        QCOMPARE(state.BaransuText, std::string("2650,5～8,5～7,3～6,3,3,7.5,3500"));
    }

    // The screen says to decide with Enter: Enter on ＯＫ presses it.
    void enterOnOkDecides() {
        EngineState state;
        Run(state, Person("鈴木　一郎", kMale, 55, 1, 168, 66), "", [](QDialog& form) {
            StringGrid* grid = Serving(form);
            grid->setCurrent(0, 5);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 5).center());
            auto* ok = Child<QPushButton>(form, "PL_NextBtn");
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
        });
        QCOMPARE(state.BaransuText, std::string("2400,6～8,6～7,4～6,2～3,2～3,6,3000"));
    }

    void theManOf55Picks2400ByDoubleClick() {
        EngineState state;
        Run(state, Person("鈴木　一郎", kMale, 55, 1, 168, 66), "", [](QDialog& form) {
            StringGrid* grid = Serving(form);
            grid->setCurrent(0, 5);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 5).center());
            Click(form, "PL_NextBtn");
        });
        QCOMPARE(state.BaransuText, std::string("2400,6～8,6～7,4～6,2～3,2～3,6,3000"));
    }

    void anExistingTargetIsReplacedOnlyAfterTheQuestion() {
        EngineState state;
        const std::string stored = "2200,5～7,5～6,3～5,2,2,9,3000";
        Run(state, Person("山田　太郎", kMale, 40, 1, 170, 65), stored, [](QDialog& form) {
            auto* panel = Child<QFrame>(form, "MChangeCkBtn");
            QVERIFY(!Child<QPushButton>(form, "SeetPrnBtn")->isHidden());
            ChooseRow(form, 4);  // the same row: no question
            QVERIFY(panel->isHidden());
            ChooseRow(form, 6);
            QVERIFY(panel->isVisible());
            QCOMPARE(Child<QLabel>(form, "MChangeText")->text(), QString("2600,6～8,6～7,4～6,2～3,2～3,9,3000"));
            Click(form, "MChangeNoBtn");
            QVERIFY(panel->isHidden());
            QCOMPARE(TargetRow(form).first(), QString("2200"));
            ChooseRow(form, 6);
            QVERIFY(panel->isVisible());
            QTest::keyClick(Child<QPushButton>(form, "MChangeOkBtn"), Qt::Key_Return);  // Enter is OK
            QVERIFY(panel->isHidden());
            QCOMPARE(TargetRow(form).first(), QString("2600"));
            Click(form, "PL_NextBtn");
        });
        QCOMPARE(state.BaransuText, std::string("2600,6～8,6～7,4～6,2～3,2～3,9,3000"));
    }

    void aTypedRangeIsStoredWithTheWaveDash() {
        EngineState state;
        Run(state, Person("山田　太郎", kMale, 40, 1, 170, 65), "", [](QDialog& form) {
            ChooseRow(form, 4);
            TypeCell(form, 1, "4-6");
            QCOMPARE(Target(form)->cell(1, 2), QString("4-6"));  // until the row is complete
            QCOMPARE(Target(form)->col(), 2);
            // letters and a dash in the energy column are not taken
            TypeCell(form, 0, "a2-1x00");
            QCOMPARE(Target(form)->cell(0, 2), QString("2100"));
            Target(form)->setCurrent(1, 2);
            EnterToTheEnd(form);
            QCOMPARE(Target(form)->cell(1, 2), QString("4～6"));
            QCOMPARE(Target(form)->col(), 0);
            QVERIFY(!Child<QPushButton>(form, "SeetPrnBtn")->isHidden());
            QVERIFY(!static_cast<TRy_SbaransuSetF&>(form).Frame()->InputActive());
            Click(form, "PL_NextBtn");
        });
        QCOMPARE(state.BaransuText, std::string("2100,4～6,5～6,3～5,2,2,9,3000"));
    }

    void anIncompleteRowGoesOnEditing() {
        EngineState state;
        Run(state, Person("山田　太郎", kMale, 40, 1, 170, 65), "", [](QDialog& form) {
            ChooseRow(form, 4);
            Target(form)->setCell(6, 2, "");
            Target(form)->setCurrent(0, 2);
            EnterToTheEnd(form);
            QCOMPARE(Target(form)->col(), 0);
            QVERIFY(Child<QPushButton>(form, "SeetPrnBtn")->isHidden());
            QVERIFY(static_cast<TRy_SbaransuSetF&>(form).Frame()->InputActive());
            Click(form, "PL_NextBtn");  // OK still takes the row as it is
        });
        QCOMPARE(state.BaransuText, std::string("2200,5～7,5～6,3～5,2,2,,3000"));
    }

    void aTypedRangeThatIsNoRangeChangesNothing() {
        for (const char* typed : {"4-", "-6", "6-4", "4-5-6"}) {
            EngineState state;
            state.BaransuText = "before";
            ScriptedDialogs dialogs;
            const bool ok = Run(state, Person("山田　太郎", kMale, 40, 1, 170, 65), "", [&](QDialog& form) {
                ChooseRow(form, 4);
                TypeCell(form, 2, typed);
                Target(form)->setCurrent(2, 2);
                EnterToTheEnd(form);
                QCOMPARE(dialogs.Asked().size(), std::size_t(1));
                QCOMPARE(dialogs.Last().text, QString(kBalanceRangeMessage));
                QCOMPARE(Target(form)->cell(2, 2), QString(typed));
                QCOMPARE(Target(form)->col(), 2);
                QCOMPARE(Target(form)->cell(1, 2), QString("5～7"));
                QVERIFY(Child<QPushButton>(form, "SeetPrnBtn")->isHidden());
                // nor does OK take it
                Click(form, "PL_NextBtn");
                QCOMPARE(dialogs.Asked().size(), std::size_t(2));
                QVERIFY(form.isVisible());
                Click(form, "RetBtn1");
            });
            QVERIFY(!ok);
            QCOMPARE(state.BaransuText, std::string("before"));
        }
    }

    void bothWaysBackKeepTheText() {
        for (const char* button : {"RetBtn1", "FmCloseBtn"}) {
            EngineState state;
            state.BaransuText = "2200,5～7,5～6,3～5,2,2,9,3000";
            RecordedSounds sounds;
            SoundOn = true;
            const bool ok = Run(state, Person("山田　太郎", kMale, 40, 1), state.BaransuText, [&](QDialog& form) {
                ChooseRow(form, 6);
                Click(form, "MChangeOkBtn");
                Click(form, button);
            });
            SoundOn = false;
            QVERIFY(!ok);
            QCOMPARE(state.BaransuText, std::string("2200,5～7,5～6,3～5,2,2,9,3000"));
            QCOMPARE(sounds.Names().last(), SoundNameFile("po"));
        }
    }

    void headerAndCommentAsAsked() {
        EngineState state;
        Run(state, Person("山田　太郎", kMale, 40, 1), "", [](QDialog& form) {
            QVERIFY(Child<QFrame>(form, "HedPnL")->isHidden());
            QVERIFY(Child<QFrame>(form, "ComPnL")->isHidden());
            Click(form, "RetBtn1");
        }, false, false);
        Run(state, Person("山田　太郎", kMale, 40, 1), "", [](QDialog& form) {
            QVERIFY(Child<QFrame>(form, "HedPnL")->isVisible());
            QVERIFY(Child<QFrame>(form, "ComPnL")->isVisible());
            Click(form, "RetBtn1");
        });
    }

    void theDishExamplesOfTheChosenRow() {
        const struct {
            int row;
            const char* tab;
        } cases[] = {{0, "1600a"}, {4, "2200a"}, {8, "2800a"}};
        for (const auto& c : cases) {
            EngineState state;
            ScriptedDialogs dialogs;  // no dish file here
            QString shown;
            ScriptedScreens screens;
            screens.Then([&](QDialog& form) {
                Serving(form)->setCurrent(0, c.row);
                Click(form, "RSansouBtn");
                Click(form, "RetBtn1");
            });
            screens.Then([&](QDialog& window) {
                auto* tabs = Child<QTabBar>(window, "EnergyTab");
                shown = tabs->tabText(tabs->currentIndex());
            });
            SBaransu_Call(state, Person("山田　太郎", kMale, 40, 1), "", true, true);
            QCOMPARE(shown, QString(c.tab));
        }
    }

    // "食事調査ｼ-ﾄ" opens the survey sheet on the row on screen (not yet
    // confirmed) and this screen's person; what the screens share is given back.
    void theSurveySheetShowsTheRowOnScreenForThisPerson() {
        EngineState state;
        state.BaransuText = "2000";
        state.KnjShare = Person("佐藤　花子", kFemale, 30, 1, 158, 50);
        std::string sheetText, sheetName;
        ScriptedScreens screens;
        screens
            .Then([](QDialog& form) {
                ChooseRow(form, 6);
                Click(form, "SeetPrnBtn");
                Click(form, "RetBtn1");
            })
            .Then([&](QDialog& sheet) {
                sheetText = state.BaransuText;
                sheetName = state.KnjShare.Name.str();
                Click(sheet, "NOBtn");
            });
        QVERIFY(!SBaransu_Call(state, Person("山田　太郎", kMale, 40, 1, 170, 65), "", true, true));
        QCOMPARE(screens.Shown(), QStringList({"TRy_SbaransuSetF", "TRy_List0F"}));
        QCOMPARE(sheetText, std::string("2600,6～8,6～7,4～6,2～3,2～3,9,3000"));
        QCOMPARE(sheetName, std::string("山田　太郎"));
        QCOMPARE(state.BaransuText, std::string("2000"));
        QCOMPARE(state.KnjShare.Name.str(), std::string("佐藤　花子"));
    }

    void theCalculationKeepsTheFoodBalanceText() {
        EngineState state;
        TShoyouryuM record;
        state.ShoyouInit(record);
        record.Knj = Person("山田　太郎", kMale, 40, 1, 170, 65);
        record.Sg.HShr_s[0] = "2650";
        // The program plugs the food balance screen into the calculation screen.
        SanteiPlugs& plugs = SanteiPlugsOfProgram();
        const SanteiPlugs kept = plugs;
        plugs.foodBalance = [](EngineState& s, const PersonHeader& p, QWidget* owner) {
            return SBaransu_Call(s, p, s.BaransuText, true, true, owner);
        };
        struct Restore {
            SanteiPlugs& plugs;
            SanteiPlugs kept;
            ~Restore() { plugs = kept; }
        } restore{plugs, kept};
        TESantei3F calc(state, {});
        calc.FmInit(record);
        QCOMPARE(state.BaransuText, std::string());
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            // no text yet: the energy field's
            QCOMPARE(Target(form)->cell(0, 2), QString("2650"));
            QCOMPARE(Serving(form)->row(), 6);
            ChooseRow(form, 6);
            Click(form, "PL_NextBtn");
        });
        Child<QPushButton>(calc, "BaransuCallBtn")->click();
        QCOMPARE(screens.Shown(), QStringList({"TRy_SbaransuSetF"}));
        TShoyouryuM out = record;
        calc.Shoyou_Form2Sm(out);
        QCOMPARE(out.Sg.BaransuStr.str(), std::string("2600,6～8,6～7,4～6,2～3,2～3,9,3000"));
        // a stored calculation brings its text back
        record.Sg.BaransuStr = "1800,4～5,5～6,3～4,2,2,9,3000";
        calc.Shoyou_Sm2Form(record);
        QCOMPARE(state.BaransuText, std::string("1800,4～5,5～6,3～4,2,2,9,3000"));
    }
};

QTEST_MAIN(SBaransuTest)
#include "ry_sbaransu_set_f_test.moc"
