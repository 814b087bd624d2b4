// The history frame: ticks as bit sets per tab, memos as comma text with
// quotes and commas kept, the tab change and the read keeping the visible
// tab's edits, the edit bar's buttons, the memo editor through its seam, the
// item lists of the basic data settings and the zoom.
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolButton>

#include "common/comma_text.h"
#include "common/dates.h"
#include "screens/person/byoureki_fm.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "../shared/widget_find.h"

using namespace santei;
using namespace santei::ui;

using santei::testing::Child;
using santei::testing::Click;

namespace {

QStringList Lines(TByourekiFm& f) {
    const QString text = Child<QPlainTextEdit>(f, "BMemo")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split('\n');
}

void Tick(TByourekiFm& f, int row, bool on) {
    Child<QListWidget>(f, "CkBox")->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList Items(TByourekiFm& f) {
    QStringList items;
    auto* list = Child<QListWidget>(f, "CkBox");
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

}  // namespace

class ByourekiTest : public QObject {
    Q_OBJECT

    EngineState state_;
    std::unique_ptr<TByourekiFm> frame_;

    TByourekiFm& Frame() { return *frame_; }

private slots:
    void init() {
        SoundOn = false;
        SetClockForTests(DayNumber(2010, 5, 20, 10, 0, 0));
        state_.defaults.lifeItems = "肥満,高血糖,高血圧,\"ｴﾈﾙｷﾞ-,蛋白質\"";
        state_.defaults.byouItems = "心不全,糖尿病,その他";
        state_.defaults.kiroItems = "";
        frame_ = std::make_unique<TByourekiFm>(state_);
        frame_->show();
    }
    void cleanup() {
        frame_.reset();
        SetClockForTests(-1);
    }

    void ticksAreBitsAndTheVisibleTabIsRead() {
        Tick(Frame(), 0, true);
        Tick(Frame(), 2, true);
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText("朝食抜き\n間食 多い");
        TByourekiFm::Entries read;
        Frame().ByouKoz_Read(read);  // no tab change before
        QCOMPARE(read[0].bits, 5);
        QCOMPARE(read[0].memo, std::string("朝食抜き,\"間食 多い\""));
        QCOMPARE(read[1], TByouKoz{});
        QCOMPARE(Items(Frame()), QStringList({"肥満", "高血糖", "高血圧", "ｴﾈﾙｷﾞ-,蛋白質"}));
    }

    void switchingTabsKeepsEachTab() {
        Tick(Frame(), 1, true);
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText("生活のメモ");
        auto* tabs = Child<QTabBar>(Frame(), "TabContL");
        tabs->setCurrentIndex(1);
        QCOMPARE(Items(Frame()), QStringList({"心不全", "糖尿病", "その他"}));
        QVERIFY(Lines(Frame()).isEmpty());
        Tick(Frame(), 2, true);
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText("記録のメモ");
        tabs->setCurrentIndex(0);
        QCOMPARE(Child<QListWidget>(Frame(), "CkBox")->item(1)->checkState(), Qt::Checked);
        QCOMPARE(Lines(Frame()), QStringList{"生活のメモ"});
        TByourekiFm::Entries read;
        Frame().ByouKoz_Read(read);
        QCOMPARE(read[0], (TByouKoz{2, "生活のメモ"}));
        QCOMPARE(read[1], (TByouKoz{4, "記録のメモ"}));
    }

    void memoLinesWithCommasAndQuotesComeBackUnchanged() {
        const QStringList lines{"血圧 140/90, 朝", "\"減塩\"指導", "", "  字下げ"};
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText(lines.join('\n'));
        TByourekiFm::Entries read;
        Frame().ByouKoz_Read(read);
        Frame().Frame_DispInit(true);
        QVERIFY(Lines(Frame()).isEmpty());
        Frame().ByouKoz_Write(read);
        QCOMPARE(Lines(Frame()), lines);
    }

    void ckAppendsTheCaptionOfATickOnly() {
        Tick(Frame(), 0, true);  // "Ck" off: nothing
        Child<QCheckBox>(Frame(), "CopyCheckBtn")->setChecked(true);
        Tick(Frame(), 3, true);
        Tick(Frame(), 3, false);
        Tick(Frame(), 1, true);
        QCOMPARE(Lines(Frame()), QStringList({"ｴﾈﾙｷﾞ-,蛋白質", "高血糖"}));
        // Showing a tab with stored ticks adds nothing either.
        Frame().ByouKoz_Write({TByouKoz{7, ""}, TByouKoz{}, TByouKoz{}});
        QVERIFY(Lines(Frame()).isEmpty());
    }

    void todayAndTheTickedItemsGoIntoTheMemo() {
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText("前回の記録");
        Click(Frame(), "Btn_MemoDayPls");
        QCOMPARE(Lines(Frame()), QStringList({"前回の記録", "10年05月20日"}));
        Frame().Btn_MemoClearClick();
        Tick(Frame(), 2, true);
        Tick(Frame(), 0, true);
        Click(Frame(), "Btn_Lbox2Memo");
        QCOMPARE(Lines(Frame()), QStringList({"10年05月20日", "肥満", "高血圧"}));
        // Undo takes the last change back.
        Click(Frame(), "Btn_MemoClear");
        QVERIFY(Lines(Frame()).isEmpty());
        Click(Frame(), "MemoUNDOBtn");
        QCOMPARE(Lines(Frame()), QStringList({"10年05月20日", "肥満", "高血圧"}));
    }

    // Typing after 今日 (or ✓→メモ, or a tab switch) goes after the text
    // added, at the end of the memo.
    void typingAfterTodayFollowsTheDate() {
        auto* memo = Child<QPlainTextEdit>(Frame(), "BMemo");
        memo->setFocus();
        QTest::keyClicks(memo, "weight 62kg");
        Click(Frame(), "Btn_MemoDayPls");
        QTest::keyClicks(memo, " BP 130/85");
        QCOMPARE(Lines(Frame()), QStringList({"weight 62kg", "10年05月20日 BP 130/85"}));
        Tick(Frame(), 0, true);
        Click(Frame(), "Btn_Lbox2Memo");
        QInputMethodEvent commit;  // typed with the input method on
        commit.setCommitString(" 要観察");
        QApplication::sendEvent(memo, &commit);
        QCOMPARE(Lines(Frame()).last(), QString("肥満 要観察"));
    }

    void clearAllTicksUnlessTheHostTurnsItOff() {
        Tick(Frame(), 0, true);
        Tick(Frame(), 3, true);
        Frame().LboxClearEnable(false);
        Click(Frame(), "Btn_LboxClear");
        TByourekiFm::Entries read;
        Frame().ByouKoz_Read(read);
        QCOMPARE(read[0].bits, 9);
        Frame().LboxClearEnable(true);
        Child<QCheckBox>(Frame(), "CopyCheckBtn")->setChecked(true);
        Click(Frame(), "Btn_LboxClear");
        Frame().ByouKoz_Read(read);
        QCOMPARE(read[0].bits, 0);
        QVERIFY(Lines(Frame()).isEmpty());
    }

    void aTabWithoutItemsKeepsItsMemo() {
        Frame().ByouKoz_Write({TByouKoz{}, TByouKoz{}, TByouKoz{6, "体重 52.5kg"}});
        Child<QTabBar>(Frame(), "TabContL")->setCurrentIndex(2);
        QCOMPARE(Child<QListWidget>(Frame(), "CkBox")->count(), 0);
        QCOMPARE(Lines(Frame()), QStringList{"体重 52.5kg"});
        TByourekiFm::Entries read;
        Frame().ByouKoz_Read(read);
        QCOMPARE(read[2].memo, std::string("\"体重 52.5kg\""));
        // The stored bits of items that are not in the list stay as they were.
        QCOMPARE(read[2].bits, 6);
    }

    void itemsBeyondTheBitSetCannotBeTicked() {
        std::vector<std::string> many;
        for (int i = 0; i < 33; ++i) many.push_back("項目" + std::to_string(i));
        state_.defaults.lifeItems = CellsJoinPlain(many);
        Frame().TabSet(0);
        auto* list = Child<QListWidget>(Frame(), "CkBox");
        QCOMPARE(list->count(), 33);
        QVERIFY(list->item(30)->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!(list->item(31)->flags() & Qt::ItemIsUserCheckable));
        Frame().ByouKoz_Write({TByouKoz{-1, ""}, TByouKoz{}, TByouKoz{}});
        QCOMPARE(list->item(30)->checkState(), Qt::Checked);
        QVERIFY(list->item(31)->checkState() != Qt::Checked);
    }

    void theItemListsFollowTheBasicData() {
        state_.defaults.lifeItems = "喫煙,飲酒";
        Frame().TabSet(0);
        QCOMPARE(Items(Frame()), QStringList({"喫煙", "飲酒"}));
    }

    void theMemoEditorGetsTheLinesAndGivesThemBack() {
        Child<QPlainTextEdit>(Frame(), "BMemo")->setPlainText("一行目\n二行目");
        {
            // By default the program's memo editor opens on the memo's lines.
            ScriptedScreens screens;
            QString shown;
            screens.Then([&](QDialog& form) {
                shown = form.findChild<QPlainTextEdit*>()->toPlainText();
            });
            Click(Frame(), "Btn_MemoEdit");
            QCOMPARE(screens.Shown(), QStringList{"TPFEditF"});
            QCOMPARE(shown, QString("一行目\n二行目"));
            QCOMPARE(Lines(Frame()), QStringList({"一行目", "二行目"}));  // not OK: unchanged
        }
        QStringList seen;
        bool accept = false;
        Frame().MemoEditorSet([&](QStringList& lines, QWidget*) {
            seen = lines;
            lines = {"書き直した", "メモ"};
            return accept;
        });
        Click(Frame(), "Btn_MemoEdit");
        QCOMPARE(seen, QStringList({"一行目", "二行目"}));
        QCOMPARE(Lines(Frame()), QStringList({"一行目", "二行目"}));  // cancelled
        accept = true;
        Click(Frame(), "Btn_MemoEdit");
        QCOMPARE(Lines(Frame()), QStringList({"書き直した", "メモ"}));
        Click(Frame(), "MemoUNDOBtn");
        QCOMPARE(Lines(Frame()), QStringList({"一行目", "二行目"}));
    }

    void zoomSetsTheMemoFontWithinItsRange() {
        QCOMPARE(Frame().Zoom(), 9);
        Child<QSpinBox>(Frame(), "SpinEdit1")->setValue(14);
        QCOMPARE(Child<QPlainTextEdit>(Frame(), "BMemo")->font().pointSize(), 14);
        Frame().ZoomSet(80);
        QCOMPARE(Frame().Zoom(), 50);
        QCOMPARE(Child<QPlainTextEdit>(Frame(), "BMemo")->font().pointSize(), 50);
        Frame().CheckListWidthSet(260);
        QCOMPARE(Frame().CheckListWidth(), 260);
    }
};

QTEST_MAIN(ByourekiTest)
#include "byoureki_fm_test.moc"
