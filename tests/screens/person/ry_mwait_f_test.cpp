// The target weight dialog on the offscreen platform: its texts for a person,
// the previous-target rule, the rebound warning while the proposal steps,
// picks by button and by Enter, what OK and NO hand back, the explanation
// tabs from a definition file and the roll-out heights kept in the settings.
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/settings.h"
#include "engine/karada_eval.h"
#include "screens/person/ry_mwait_f.h"
#include "ui/dfn_topics.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "../shared/widget_find.h"
#include "../../common/cp932_file.h"
#include "../../common/program_folders.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;


namespace {

QString Entry(QWidget& form) { return Child<QLineEdit>(form, "M_Taijyu")->text(); }

// A 35-year-old man of 160 cm and 60 kg: standard 56.32 kg, proposal 58 kg.
PersonHeader Man(float storedTarget = 0) {
    PersonHeader h;
    h.Name = "佐藤 一郎";
    h.Tosi = 35;
    h.Sex = kMale;
    h.Kyoudo = 1;
    h.Sinchou = 160;
    h.Taijyu = 60;
    h.Fukui = 82;
    h.MTaijyu = storedTarget;
    h.BMI = 23.4375f;
    return h;
}

// The rebound warning as shown: hidden, or its background colour.
QString Warning(QWidget& form) {
    auto* button = Child<QPushButton>(form, "ReboundBtn");
    if (button->isHidden()) return "hidden";
    const QString sheet = button->styleSheet();
    if (sheet.contains("#ff0000")) return "red";
    if (sheet.contains("#ffffd0")) return "yellow";
    return sheet;
}

const char* const kVelkora =
    "<chapter>体重\r\n"
    "<group>\r\n"
    "<chapter>Gtaijyu_1\r\n現体重は健康的です。\r\n"
    "<chapter>Mtaijyu_1\r\n目標は今の体重です。\r\n"
    "<chapter>標準体重\r\n"
    "{\\rtf1\\ansi{\\fonttbl{\\f0 x;}}\\b 身長×身長×22\\b0\\par}\r\n"
    "</group>\r\n"
    "<chapter>BMI判定\r\nBMIの判定\r\n"
    "<chapter>妊娠・授乳\r\n妊娠中の体重\r\n";

}  // namespace

class MWaitTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    void WriteVelkora(const char* text) {
        WriteCp932(QString::fromStdString(Folders().BTextFolder) + "/Velkora.Dfn", text);
        DfnLookupForget();
    }

private slots:
    void initTestCase() {
        ProgramFoldersMake(dir_.path());
    }
    void cleanupTestCase() {
        ProgramFoldersForget();
    }
    void init() {
        SettingsFileFresh(dir_.path());
        WriteVelkora(kVelkora);
    }
    void cleanup() { SettingsFileSet(""); }

    void showsThePersonAndTheFourWeights() {
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        TRy_MWaitF form(state, header, false);
        QCOMPARE(form.windowTitle(), QString("目標体重"));
        QCOMPARE(Child<QLabel>(form, "TitleLbl")->text(), QString("佐藤 一郎 様の目標体重を設定して下さい。"));
        QCOMPARE(Child<QLabel>(form, "AgeLbl")->text(), QString("35才"));
        QCOMPARE(Child<QLabel>(form, "SexLbl")->text(), QString("男"));
        QCOMPARE(Child<QLabel>(form, "KyoudoLbl")->text(), QString("普通"));
        QCOMPARE(Child<QLabel>(form, "SinchouLbl")->text(), QString("160"));
        QCOMPARE(Child<QLabel>(form, "BmiLbl")->text(), QString("23.4"));
        QCOMPARE(state.KnjShare.SexText.str(), std::string("男"));
        QCOMPARE(state.KnjShare.KyoudoText.str(), std::string("普通"));
        QCOMPARE(Child<QPushButton>(form, "PMCm1")->text(), QString("現体重(60.0)Kg  \n　　　(2342)kcal"));
        QCOMPARE(Child<QPushButton>(form, "PMCm3")->text(), QString("標準体重(56.3)Kg  \n 　　　 (2198)kcal"));
        QCOMPARE(Child<QPushButton>(form, "PMCm2")->text(), QString("目標体重(58.0)Kg  \n　　 　 (2263)kcal"));
        QVERIFY(Child<QPushButton>(form, "PMCm4")->isHidden());
        QCOMPARE(Entry(form), QString("  58.0"));
        QCOMPARE(Warning(form), QString("hidden"));
        QCOMPARE(Child<QTabWidget>(form, "ExpPage")->currentIndex(), 0);
    }

    void aPreviousTargetBecomesTheProposal() {
        EngineState state;
        PersonHeader header = Man(50);
        KaradaEval_Header(state.KaradaEval, header);
        QCOMPARE(state.KaradaEval.targetProposal, 58.0f);  // what the rule proposes
        TRy_MWaitF form(state, header, false);
        QVERIFY(!Child<QPushButton>(form, "PMCm4")->isHidden());
        QCOMPARE(Child<QPushButton>(form, "PMCm4")->text(), QString("前回目標体重(50.0)Kg  "));
        QCOMPARE(form.Proposal(), 50.0f);
        QCOMPARE(Entry(form), QString("  50.0"));
        QCOMPARE(Warning(form), QString("red"));  // 10 kg below 60
    }

    void reboundWarningFollowsTheProposal() {
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        TRy_MWaitF form(state, header, false);
        const struct {
            const char* button;
            float proposal;
            const char* warning;
        } steps[] = {
            {"DnBtn", 57, "hidden"},  // exactly 3 kg below
            {"DnBtn", 56, "yellow"},  {"DnBtn", 55, "yellow"}, {"DnBtn", 54, "yellow"},
            {"DnBtn", 53, "red"},     {"UpBtn", 54, "yellow"}, {"UpBtn", 55, "yellow"},
        };
        for (const auto& s : steps) {
            Click(form, s.button);
            QCOMPARE(form.Proposal(), s.proposal);
            QCOMPARE(Warning(form), QString(s.warning));
        }
        QVERIFY(Child<QPushButton>(form, "PMCm2")->text().startsWith("目標体重(55.0)Kg"));
        QCOMPARE(state.KaradaEval.chosenTarget, 0.0f);  // stepping picks nothing
    }

    void buttonsPickAndOkStoresTheEntry() {
        const struct {
            const char* button;
            float stored;
            float confirmed;
        } cases[] = {
            {"PMCm1", 0, 60}, {"PMCm3", 0, 56.3f}, {"PMCm4", 50, 50}, {"PMCm2", 0, 58},
        };
        for (const auto& c : cases) {
            EngineState state;
            PersonHeader header = Man(c.stored);
            KaradaEval_Header(state.KaradaEval, header);
            ScriptedScreens screens;
            screens.Then([&](QDialog& form) {
                Click(form, c.button);
                Click(form, "OkBtn");
            });
            QVERIFY2(MWait_Show(state, header), c.button);
            QCOMPARE(header.MTaijyu, c.confirmed);
            QVERIFY(state.KaradaEval.chosenTarget > 0);
        }
    }

    void enterPicksTheTypedWeightRounded() {
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            auto* entry = Child<QLineEdit>(form, "M_Taijyu");
            entry->setFocus();
            entry->setText("61.6");
            QTest::keyClick(entry, Qt::Key_Return);
            QVERIFY(form.isVisible());  // Enter picks; it does not close
            QCOMPARE(entry->text(), QString("  62.0"));
            Click(form, "OkBtn");
        });
        QVERIFY(MWait_Show(state, header));
        QCOMPARE(header.MTaijyu, 62.0f);
        QCOMPARE(state.KaradaEval.chosenTarget, 62.0f);
    }

    void okKeepsDecimalsAndNoLeavesTheTarget() {
        EngineState state;
        PersonHeader header = Man(55);
        KaradaEval_Header(state.KaradaEval, header);
        RecordedSounds sounds;
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            Child<QLineEdit>(form, "M_Taijyu")->setText("57.4");
            Click(form, "NoBtn");
        });
        QVERIFY(!MWait_Show(state, header));
        QCOMPARE(header.MTaijyu, 55.0f);
        screens.Then([&](QDialog& form) {
            Child<QLineEdit>(form, "M_Taijyu")->setText("57.4");
            Click(form, "OkBtn");
        });
        QVERIFY(MWait_Show(state, header));
        QCOMPARE(header.MTaijyu, 57.4f);
        QCOMPARE(sounds.Names().count("wOK.wav"), 2);  // the OK sound either way
        screens.Then([&](QDialog& form) {
            Child<QLineEdit>(form, "M_Taijyu")->setText("０");  // 0 clears the target
            Click(form, "OkBtn");
        });
        QVERIFY(MWait_Show(state, header));
        QCOMPARE(header.MTaijyu, 0.0f);
    }

    void textThatIsNoWeightIsRefused() {
        EngineState state;
        PersonHeader header = Man(55);
        KaradaEval_Header(state.KaradaEval, header);
        ScriptedDialogs dialogs;
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            for (const char* text : {"なし", "", "-3"}) {
                Child<QLineEdit>(form, "M_Taijyu")->setText(text);
                Click(form, "OkBtn");
                QVERIFY2(form.isVisible(), text);  // stays open
            }
            Child<QLineEdit>(form, "M_Taijyu")->setText("56");
            Click(form, "OkBtn");
        });
        QVERIFY(MWait_Show(state, header));
        QCOMPARE(header.MTaijyu, 56.0f);
        QCOMPARE(dialogs.Asked().size(), std::size_t(3));
        QCOMPARE(dialogs.Asked()[0].text, QString(",目標体重を数字で入力して下さい。,"));
    }

    void theEntryAreaColoursWhileThePointerIsOver() {
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        TRy_MWaitF form(state, header, false);
        auto* area = Child<QWidget>(form, "M_TaijyuPnL");
        auto* entry = Child<QLineEdit>(form, "M_Taijyu");
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(area, &enter);
        QVERIFY(entry->styleSheet().contains("#ff8000"));
        entry->setText("70");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(area, &leave);
        QVERIFY(entry->styleSheet().contains("#fff4ff"));
        QCOMPARE(entry->text(), QString("  58.0"));  // the proposal again
    }

    void pregnancyOpensOnItsTabWithTheAddition() {
        EngineState state;
        PersonHeader header = Man();
        header.Sex = kMidPregnancy;
        KaradaEval_Header(state.KaradaEval, header);
        TRy_MWaitF form(state, header, false);
        QCOMPARE(Child<QTabWidget>(form, "ExpPage")->currentIndex(), 3);
        QVERIFY(Child<QPushButton>(form, "PMCm3")->text().endsWith("+250 kcal"));
        QVERIFY(!Child<QPushButton>(form, "PMCm3")->icon().isNull());
        QCOMPARE(Child<QTextEdit>(form, "NinsinRedit")->toPlainText(), QString("妊娠中の体重"));
    }

    void explanationsComeFromTheDefinitionFile() {
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        TRy_MWaitF form(state, header, false);
        QCOMPARE(Child<QTextEdit>(form, "GtaijyuRedit")->toPlainText(), QString("現体重は健康的です。"));
        QCOMPARE(Child<QTextEdit>(form, "MtaijyuRedit")->toPlainText(),
                 QString("目標は今の体重です。\n身長×身長×22"));
        QVERIFY(Child<QTextEdit>(form, "MtaijyuRedit")->toHtml().contains("font-weight"));
        QCOMPARE(Child<QTextEdit>(form, "BmiRedit")->toPlainText(), QString("BMIの判定"));
        QCOMPARE(Child<QTextEdit>(form, "HimanRedit")->toPlainText(), QString());  // no such topic
    }

    void rollOutHeightsAreKept() {
        QVERIFY(IniWriteInt("Ry_MWaitF", "JvRollOut1", 120));
        QVERIFY(IniWriteInt("Ry_MWaitF", "JvRollOut2", 240));
        EngineState state;
        PersonHeader header = Man();
        KaradaEval_Header(state.KaradaEval, header);
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            auto* split = Child<QSplitter>(form, "RollSplit");
            const QList<int> sizes = split->sizes();
            QVERIFY(qAbs(sizes[0] * 2 - sizes[1]) <= 2);  // in the stored proportion
            split->setSizes({300, 100});
            Click(form, "NoBtn");
        });
        MWait_Show(state, header);
        const int h1 = IniReadInt("Ry_MWaitF", "JvRollOut1", 0);
        const int h2 = IniReadInt("Ry_MWaitF", "JvRollOut2", 0);
        QVERIFY(h1 > h2);
    }

    void thePointerStartsByTheRules() {
        const struct {
            std::uint8_t sex;
            bool newPerson;
            const char* button;
        } cases[] = {
            {kMale, false, "PMCm2"}, {kFemale, true, "PMCm1"}, {kLactation, true, "PMCm3"},
            {kEarlyPregnancy, false, "PMCm3"},
        };
        for (const auto& c : cases) {
            EngineState state;
            PersonHeader header = Man();
            header.Sex = c.sex;
            KaradaEval_Header(state.KaradaEval, header);
            ScriptedScreens screens;
            screens.Then([&](QDialog& form) {
                auto* entry = Child<QLineEdit>(form, "M_Taijyu");
                QCOMPARE(QApplication::focusWidget(), entry);
                auto* button = Child<QWidget>(form, c.button);
                const QPoint at = button->mapFromGlobal(QCursor::pos());
                if (QCursor::pos() == QPoint()) QSKIP("this platform does not move the pointer");
                QVERIFY2(button->rect().contains(at), c.button);
            });
            MWait_Show(state, header, c.newPerson);
        }
    }
};

QTEST_MAIN(MWaitTest)
#include "ry_mwait_f_test.moc"
