// The person frame on the offscreen platform: birth date and age kept in
// step, the range limits with the focus on the failing field, leaving the
// waist opening the target weight dialog, Enter and the arrow keys, the
// conversions to and from a person header and the register's row buffers,
// the reference buttons and the two looks of the bottom panel.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/dates.h"
#include "common/settings.h"
#include "engine/person_check.h"
#include "screens/person/knj_fm.h"
#include "ui/colors.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/sounds.h"
#include "../shared/widget_find.h"

using namespace santei;
using namespace santei::ui;

using santei::testing::Child;
using santei::testing::Click;

namespace {

// Looks the field up as a QLineEdit, so the lists (E_Sex, E_Kyoud, E_Yomi) have to be read through
// their QComboBox instead.
QString Text(QWidget& f, const char* name) { return Child<QLineEdit>(f, name)->text(); }

void Set(QWidget& f, const char* name, const QString& text) { Child<QLineEdit>(f, name)->setText(text); }

// A date field can be a plain line edit or a QDateEdit, and the lookup by name and type decides
// which. Text that is not exactly yyyy/MM/dd gives an invalid QDate, so comparing it with a real
// date fails the test instead of passing by accident.
QDate DateIn(QWidget& f, const char* name) {
    if (auto* typed = f.findChild<QLineEdit*>(name))
        return QDate::fromString(typed->text(), "yyyy/MM/dd");
    return Child<QDateEdit>(f, name)->date();
}

}  // namespace

// Each test slot, and each data row, runs between init() and cleanup() on a new frame and a new
// engine state. The services given to the frame in init() answer from newPerson_ and record into
// dialogs_, dialogPerson_ and dialogNewPerson_, so a test steers the frame through the first and
// reads the result from the others.
class KnjFmTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineState> state_;
    std::unique_ptr<QTemporaryDir> settingsDir_;  // the frame's settings stay out of the working folder
    // Parent and owner of the frame; frame_ is only a plain pointer into it and is dead once
    // window_ is reset.
    std::unique_ptr<QWidget> window_;
    TKnjFM* frame_ = nullptr;
    // Counts the calls of the target weight service. dialogPerson_ and dialogNewPerson_ hold what
    // the last call was given and are not reset by init(), so they mean something only after this
    // count has gone up.
    int dialogs_ = 0;
    bool newPerson_ = false;
    bool dialogNewPerson_ = false;
    PersonHeader dialogPerson_;

    // A complete person that passes the checks: a test that wants a failure fills this first and
    // then spoils one field. The numbers are chosen for known results, as height 160 gives a
    // standard weight of 56.32 and weight 60 a BMI of 23.4. The birth date is left out.
    void Fill() {
        Set(*frame_, "E_Name", "山田　太郎");
        Child<QComboBox>(*frame_, "E_Yomi")->setEditText("ﾔﾏﾀﾞ ﾀﾛｳ");
        Set(*frame_, "E_Tosi", "40");
        Child<QComboBox>(*frame_, "E_Sex")->setCurrentIndex(0);
        Child<QComboBox>(*frame_, "E_Kyoud")->setCurrentIndex(1);
        Set(*frame_, "E_Sinchou", "160");
        Set(*frame_, "E_GTaijyu", "60");
        Set(*frame_, "E_Fukui", "82");
    }

    // Moves the focus as a mouse click would and lets the events that follow run before looking.
    // It demands that the focus stays, so it does not suit a move the frame answers by going
    // elsewhere; Leave() is for that. A failed check returns from this helper only: the test is
    // marked as failed but its next lines still run.
    void Focus(const char* name) {
        QWidget* w = Child<QWidget>(*frame_, name);
        w->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QVERIFY2(w->hasFocus(), name);
    }

    // Asked anew for each key or check, because one key press can move the focus. It is null when
    // no widget has the focus.
    QWidget* Focused() { return QApplication::focusWidget(); }
    // The field left for the name, as a click there does (the frame may move
    // the focus on by itself).
    void Leave() {
        Child<QWidget>(*frame_, "E_Name")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

private slots:
    // The settings path and the clock are set before the frame is built, so that it starts with
    // both in place. The clock stands at 15:00 and not at midnight, so a birth date that was
    // rounded to a day instead of cut would come out one day late.
    void init() {
        settingsDir_ = std::make_unique<QTemporaryDir>();
        SettingsFileSet(settingsDir_->filePath("santei.INI").toStdString());
        SoundOn = false;
        SetClockForTests(DayNumber(2010, 5, 20, 15, 0, 0));
        state_ = std::make_unique<EngineState>();
        window_ = std::make_unique<QWidget>();
        frame_ = new TKnjFM(*state_, window_.get());
        dialogs_ = 0;
        newPerson_ = false;
        frame_->HostSet({.newPerson = [this] { return newPerson_; },
                         .readDoneClear = {},
                         .targetWeight =
                             [this](PersonHeader& p, bool fresh) {
                                 // The person is copied before the target weight is written, so
                                 // dialogPerson_ shows what the frame handed over and not the
                                 // answer. The 58 goes back through the reference, and true
                                 // reports the dialog as accepted.
                                 ++dialogs_;
                                 dialogPerson_ = p;
                                 dialogNewPerson_ = fresh;
                                 p.MTaijyu = 58;
                                 return true;
                             },
                         .reference = {}});
        window_->resize(420, 640);
        window_->show();
        // Focus checks work only in the active window, so no test may start before the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // The window goes before the state, because the frame inside it was built on a reference to
    // that state. The temporary folder stays until the next init() replaces it or the test object
    // ends.
    void cleanup() {
        SettingsFileSet("");
        window_.reset();
        state_.reset();
        SetClockForTests(-1);
    }

    // The name stops at the 30 bytes the register keeps (15 kanji), whether
    // typed or committed by the input method; nothing is cut later.
    void theNameStopsAtWhatTheRegisterKeeps() {
        // The committed text has 19 characters of two bytes each, and the 15 that stay fill the 30
        // bytes. The 36 letters and digits typed afterwards take one byte each, so 30 of them
        // stay: the limit counts bytes, not characters.
        Focus("E_Name");
        QInputMethodEvent commit;
        commit.setCommitString("社会福祉法人さくら会特別養護老人ホーム");
        QApplication::sendEvent(Focused(), &commit);
        auto* name = Child<QLineEdit>(*frame_, "E_Name");
        QCOMPARE(name->text(), QString("社会福祉法人さくら会特別養護老"));
        PersonHeader p;
        frame_->Frame2Knj(p);
        QCOMPARE(QString::fromStdString(p.Name.str()), name->text());
        name->clear();
        QTest::keyClicks(name, "abcdefghijklmnopqrstuvwxyz0123456789");
        QCOMPARE(name->text().size(), 30);
    }

    // A reading is kept in half-width katakana; one longer than the register
    // keeps is said when the field is left.
    void aReadingIsConvertedAndALongOneIsTold() {
        // The list of dialogs asked grows over the whole test: still 0 after the short reading, 1
        // after the long one. The single prepared answer is therefore for the second reading.
        ScriptedDialogs dialogs;
        dialogs.Ok();
        auto* yomi = Child<QComboBox>(*frame_, "E_Yomi");
        Focus("E_Yomi");
        yomi->setEditText("ヤマモト イチロウ");
        Focus("E_Tosi");
        QCOMPARE(yomi->currentText(), QString("ﾔﾏﾓﾄ ｲﾁﾛｳ"));
        QCOMPARE(dialogs.Asked().size(), std::size_t(0));
        Focus("E_Yomi");
        yomi->setEditText("しゃかいふくしほうじんさくらかい");
        Focus("E_Tosi");
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        // The message is searched for the converted reading, not the hiragana that was put in. The
        // voiced last syllable of the searched part takes two half-width characters.
        QVERIFY(dialogs.Last().text.contains("ｼｬｶｲﾌｸｼﾎｳｼﾞ"));
    }

    // Enter goes from the weight straight to the waist: the standard weight
    // and the BMI only show values.
    void enterPassesOverTheFieldsThatOnlyShow() {
        Focus("E_GTaijyu");
        QTest::keyClicks(Focused(), "65");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(Focused()->objectName(), QString("E_Fukui"));
    }

    // An age alone gives the latest 31 December that fits: 2010 - 30 - 1 = 1979. Born on
    // 1979/12/31, the person turns 31 only at the end of 2010 and so is 30 on 20 May.
    void ageThirtyGivesNewYearsEveBefore() {
        Focus("E_Tosi");
        QTest::keyClicks(Focused(), "30");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QApplication::processEvents();
        // The sex list is empty, so it opens as it is entered.
        auto* sex = Child<QComboBox>(*frame_, "E_Sex");
        QVERIFY(sex->view()->isVisible());
        // The list is closed before the focus is read, so that the open popup does not stand in
        // for the field.
        sex->hidePopup();
        QCOMPARE(Focused()->objectName(), QString("E_Sex"));
        QCOMPARE(DateIn(*frame_, "E_Bday"), QDate(1979, 12, 31));
        QCOMPARE(Child<QLabel>(*frame_, "E_BdayEra")->text(), QString("昭和54年"));
        PersonHeader p;
        frame_->Frame2Knj(p);
        QCOMPARE(p.Tosi, 30);
        QCOMPARE(p.Bday, static_cast<int>(DayNumber(1979, 12, 31)));
    }

    // Six digits are read as year, month and day, and the century is chosen so that the date is
    // not after today. The focus is sent to the name but ends on the age, which is why Focus()
    // with its check cannot be used for leaving here.
    void birthDateGivesAgeAndFocusesAge() {
        ScriptedDialogs dialogs;
        Focus("E_Bday");
        QTest::keyClicks(Focused(), "700521");  // 2070 would be after today: 1970
        Child<QWidget>(*frame_, "E_Name")->setFocus(Qt::MouseFocusReason);
        QTest::qWait(5);
        // The message may be built even when the check passes, so the last dialog is asked for
        // only if there was one.
        QVERIFY2(dialogs.Asked().empty(), qPrintable(Text(*frame_, "E_Bday") + " " +
                                                     (dialogs.Asked().empty() ? QString() : dialogs.Last().text)));
        QCOMPARE(DateIn(*frame_, "E_Bday"), QDate(1970, 5, 21));
        QCOMPARE(Text(*frame_, "E_Tosi"), QString("39"));  // one day short of 40
        QCOMPARE(Focused()->objectName(), QString("E_Tosi"));
    }

    // 17 typed on 31 December in the afternoon: the birth date shown reads
    // back as 17 (band 15-17), not 18.
    void anAgeTypedOnNewYearsEveReadsBackTheSame() {
        // The clock is moved after the frame was built, so the frame has to read the date when the
        // field is left. The usual rule would give 1992/12/31, and that person turns 18 on this
        // very day; the next day, 1993/01/01, still gives 17.
        SetClockForTests(DayNumber(2010, 12, 31, 15, 0, 0));
        Focus("E_Tosi");
        QTest::keyClicks(Focused(), "17");
        Leave();
        QCOMPARE(DateIn(*frame_, "E_Bday"), QDate(1993, 1, 1));
        PersonHeader p;
        frame_->Frame2Knj(p);
        QCOMPARE(int(p.Tosi), 17);
        // Three ways to the age have to agree: the one typed, the one counted from the stored
        // birth date, and the one shown when the header is put back into the frame.
        QCOMPARE(PersonAgeToday(p.Bday), 17);
        frame_->Knj2Frame(p);
        QCOMPARE(Text(*frame_, "E_Tosi"), QString("17"));
    }

    // Birth dates typed as a Japanese user writes them; the age typed after
    // them keeps the exact date; a future date is refused; empty is allowed.
    void birthDatesAsTypedKeepTheirDay() {
        // The era years count from 1925 for S and 1988 for H, so S23 is 1948 and H1 is 1989, whose
        // first year is shown as 元年. 48 without a century would be 2048, after today, and becomes
        // 1948. Someone born on 1948/05/20 is 62 on 2010/05/20: the birthday itself already
        // counts.
        ScriptedDialogs dialogs;
        const struct {
            const char* typed;
            QDate date;
            const char* age;
            const char* era;
        } cases[] = {{"S23.5.20", QDate(1948, 5, 20), "62", "昭和23年"},
                     {"昭和23年5月20日", QDate(1948, 5, 20), "62", "昭和23年"},
                     {"48/05/20", QDate(1948, 5, 20), "62", "昭和23年"},
                     {"1948/05/20", QDate(1948, 5, 20), "62", "昭和23年"},
                     {"H1.1.8", QDate(1989, 1, 8), "21", "平成元年"}};
        for (const auto& c : cases) {
            Focus("E_Bday");
            // The field still holds the date of the case before, and a commit inserts at the
            // cursor, so it is emptied first. The commit is used because the kanji dates cannot be
            // sent as plain key clicks.
            Child<QLineEdit>(*frame_, "E_Bday")->clear();
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(c.typed));
            QApplication::sendEvent(Focused(), &commit);
            Leave();
            QTest::qWait(5);
            QCOMPARE(DateIn(*frame_, "E_Bday"), c.date);
            QCOMPARE(Text(*frame_, "E_Tosi"), QString(c.age));
            QCOMPARE(Child<QLabel>(*frame_, "E_BdayEra")->text(), QString::fromUtf8(c.era));
        }
        // The same age typed again keeps the exact date.
        Focus("E_Tosi");
        // 21 is the age already shown for 1989/01/08. Deriving a date from it would give
        // 1988/12/31, so the exact date survives only if an age that already fits leaves the birth
        // date alone.
        Child<QLineEdit>(*frame_, "E_Tosi")->setText("21");
        Leave();
        QCOMPARE(DateIn(*frame_, "E_Bday"), QDate(1989, 1, 8));
        QCOMPARE(dialogs.Asked().size(), std::size_t(0));

        // After today: told, kept as typed, the age left alone.
        dialogs.Ok();
        Focus("E_Bday");
        Child<QLineEdit>(*frame_, "E_Bday")->setText("2011/01/01");
        Leave();
        QTest::qWait(5);
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        QVERIFY(dialogs.Last().text.contains("今日より後"));
        QCOMPARE(Text(*frame_, "E_Bday"), QString("2011/01/01"));
        QCOMPARE(Text(*frame_, "E_Tosi"), QString("21"));

        // Emptied: no birth date, the age stays.
        Focus("E_Bday");
        Child<QLineEdit>(*frame_, "E_Bday")->clear();
        Leave();
        QTest::qWait(5);
        // Still the one dialog from the future date: emptying the field asked nothing. In the
        // header a missing birth date is 0, and the age is then kept on its own.
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        PersonHeader p;
        frame_->Frame2Knj(p);
        QCOMPARE(p.Bday, 0);
        QCOMPARE(int(p.Tosi), 21);
    }

    // The rows sit on both sides of the limits, such as 120 and 121 for the age or 9.9 and 10 for
    // the waist. The column names and types have to match the QFETCH lines in the test below,
    // which runs once for each row.
    void rangeLimitsFocusTheFailingField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("passes");
        QTest::newRow("age 0") << "E_Tosi" << "0" << false;
        QTest::newRow("age 1") << "E_Tosi" << "1" << true;
        QTest::newRow("age 120") << "E_Tosi" << "120" << true;
        QTest::newRow("age 121") << "E_Tosi" << "121" << false;
        QTest::newRow("age 200") << "E_Tosi" << "200" << false;
        QTest::newRow("height 220") << "E_Sinchou" << "220" << true;
        QTest::newRow("height 220.5") << "E_Sinchou" << "220.5" << false;
        QTest::newRow("weight 251") << "E_GTaijyu" << "251" << false;
        QTest::newRow("waist 9.9") << "E_Fukui" << "9.9" << false;
        QTest::newRow("waist 10") << "E_Fukui" << "10" << true;
        QTest::newRow("waist empty") << "E_Fukui" << "" << false;
    }
    // The name gets the focus before the check, so where the focus is afterwards tells the
    // outcome: still on the name when the values pass, on the spoiled field when they do not. The
    // button for the target weight follows the same result.
    void rangeLimitsFocusTheFailingField() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, passes);
        Fill();
        Set(*frame_, field.toUtf8().constData(), value);
        Focus("E_Name");
        QCOMPARE(frame_->Knj_JyouHouSetCheck(), passes);
        QCOMPARE(Child<QPushButton>(*frame_, "MtaijyuuCallBtn")->isVisible(), passes);
        QCOMPARE(Focused()->objectName(), passes ? QString("E_Name") : field);
    }

    // The 99 put in by hand must be replaced by the value from the height: 160 x 160 x 22 / 10000
    // = 56.32, shown as 56.3. The BMI is 60 / (1.6 x 1.6) = 23.44, shown as 23.4. The state keeps
    // the standard weight unrounded, so later sums must not be taken from the shown text.
    void checkShowsStandardWeightAndBmiFromTheHeight() {
        Fill();
        Set(*frame_, "E_HTaijyu", "99");
        QVERIFY(frame_->KjInpCheck(false));
        QCOMPARE(Text(*frame_, "E_HTaijyu").trimmed(), QString("56.3"));
        QCOMPARE(Text(*frame_, "E_BMI").trimmed(), QString("23.4"));
        QCOMPARE(state_->KaradaEval.stdWeight, 56.32f);
    }

    // Index -1 is a list with nothing chosen. KjInpValCheck() names the failing item by its code,
    // while KjInpCheck() only says whether the input passed.
    void unchosenSexFails() {
        Fill();
        Child<QComboBox>(*frame_, "E_Sex")->setCurrentIndex(-1);
        QCOMPARE(frame_->KjInpValCheck(), static_cast<int>(kPersonSex));
        QVERIFY(!frame_->KjInpCheck(false));
    }

    // Enter in the waist with all values valid leads to one call of the service. It receives the
    // person as typed and the new person answer, the same values reach the shared person in the
    // state, and the 58 it wrote comes back into the field as 58.0.
    void leavingTheWaistOpensTheTargetDialog() {
        newPerson_ = true;
        Fill();
        Focus("E_Fukui");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QTest::qWait(5);
        QCOMPARE(dialogs_, 1);
        QVERIFY(dialogNewPerson_);
        QCOMPARE(dialogPerson_.Name.str(), std::string("山田　太郎"));
        QCOMPARE(dialogPerson_.Sinchou, 160.0f);
        QCOMPARE(state_->KnjShare.Fukui, 82.0f);
        QCOMPARE(Text(*frame_, "E_MTaijyu"), QString("58.0"));
        QVERIFY(Child<QPushButton>(*frame_, "MtaijyuuCallBtn")->isVisible());
    }

    void theRealBodyWindowsOpenByDefault() {
        // A frame without services of its own opens the target weight dialog
        // and the reference window.
        TKnjFM own(*state_, window_.get());
        own.show();
        Set(own, "E_Name", "山田　太郎");
        Set(own, "E_Tosi", "40");
        Child<QComboBox>(own, "E_Sex")->setCurrentIndex(0);
        Child<QComboBox>(own, "E_Kyoud")->setCurrentIndex(2);
        Set(own, "E_Sinchou", "160");
        Set(own, "E_GTaijyu", "60");
        Set(own, "E_Fukui", "82");
        // The prepared steps are used in the order given: the target weight dialog is accepted,
        // which fills the target field, and the reference window is then closed without a choice.
        ScriptedScreens screens;
        screens.Then([](QDialog& dialog) { dialog.accept(); });
        screens.Then([](QDialog& dialog) { dialog.reject(); });
        own.MtaijyuuSet_Call();
        own.plBtn_MokuhyouSub_Call(0);
        QCOMPARE(screens.Shown(), (QStringList{"TRy_MWaitF", "TRy_MokuhyouSubF"}));
        QCOMPARE(state_->KnjShare.Kyoudo, 2);  // the window starts on the person's level
        QVERIFY(!Text(own, "E_MTaijyu").isEmpty());
    }

    // The waist itself is fine here. Leaving it checks the whole person, finds the empty weight,
    // and sends the focus there instead of opening the dialog.
    void leavingAnIncompleteWaistOpensNothing() {
        Fill();
        Set(*frame_, "E_GTaijyu", "");
        Focus("E_Fukui");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QTest::qWait(5);
        QCOMPARE(dialogs_, 0);
        QCOMPARE(Focused()->objectName(), QString("E_GTaijyu"));
    }

    // Enter and Down go forward, Shift+Enter and Up go back. A closed QComboBox would by itself
    // use Up and Down to change its choice, so the frame has to take these keys first. The sex
    // list does not pop up on the way, since Fill() has chosen a value.
    void enterShiftEnterAndArrowsMove() {
        Fill();
        Focus("E_Sinchou");
        QTest::keyClick(Focused(), Qt::Key_Return);
        QCOMPARE(Focused()->objectName(), QString("E_GTaijyu"));
        QTest::keyClick(Focused(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(Focused()->objectName(), QString("E_Sinchou"));
        QTest::keyClick(Focused(), Qt::Key_Up);
        QCOMPARE(Focused()->objectName(), QString("E_Kyoud"));
        QTest::keyClick(Focused(), Qt::Key_Up);  // a closed list: Up leaves it
        QCOMPARE(Focused()->objectName(), QString("E_Sex"));
        QCOMPARE(Child<QComboBox>(*frame_, "E_Sex")->currentIndex(), 0);  // the list kept its value
        QTest::keyClick(Focused(), Qt::Key_Down);
        QCOMPARE(Focused()->objectName(), QString("E_Kyoud"));
    }

    // The letters are dropped key by key, so the digits typed after them still arrive: 1, 7, 0,
    // the point and 5.
    void numberFieldsTakeOnlyNumbers() {
        Focus("E_Sinchou");
        QTest::keyClicks(Focused(), "1a7b0.5");
        QCOMPARE(Text(*frame_, "E_Sinchou"), QString("170.5"));
    }

    // The stored age 7 and standard weight 10 are deliberately wrong. The frame recomputes both:
    // 29, as the thirtieth birthday is twelve days away, and 165 x 165 x 22 / 10000 = 59.895,
    // shown as 59.9. A waist or target weight of 0 means not entered and shows as empty. The
    // quotes and the percent sign in the name must come back unchanged.
    void personRoundTripRecomputesTheStandardWeight() {
        PersonHeader p;
        p.Id = 12;
        p.Kcode = "1100500003";
        p.Tday = DayNumber(2010, 5, 1);
        p.Name = "O'Brien, \"Ann\" 100%";
        p.Yomi = "ｵﾌﾞﾗｲｴﾝ";
        p.Bday = static_cast<int>(DayNumber(1980, 6, 1));
        p.Tosi = 7;  // the birthday wins
        p.Sex = kFemale;
        p.Kyoudo = 2;
        p.Sinchou = 165;
        p.Taijyu = 52.5f;
        p.HTaijyu = 10;  // a stale stored value is never shown
        p.Fukui = 0;
        p.BMI = 19.3f;
        frame_->Knj2Frame(p);
        QCOMPARE(Text(*frame_, "E_Tosi"), QString("29"));
        QCOMPARE(Text(*frame_, "E_HTaijyu").trimmed(), QString("59.9"));
        QCOMPARE(Text(*frame_, "E_Fukui"), QString());
        QCOMPARE(Text(*frame_, "E_MTaijyu"), QString());  // no target: empty
        PersonHeader back;
        frame_->Frame2Knj(back);
        QCOMPARE(back.Name.str(), p.Name.str());
        QCOMPARE(back.Kcode.str(), p.Kcode.str());
        QCOMPARE(back.Id, 12);
        QCOMPARE(back.Tday, p.Tday);
        QCOMPARE(back.Tosi, 29);
        QCOMPARE(back.Sex, kFemale);
        QCOMPARE(back.SexText.str(), std::string("女"));
        QCOMPARE(back.KyoudoText.str(), std::string("高い"));
        QCOMPARE(back.Taijyu, 52.5f);
        // The header gets the unrounded 59.895, not the 59.9 on the screen.
        QCOMPARE(back.HTaijyu, 165.0f * 165.0f * 22.0f / 10000.0f);
        QCOMPARE(back.MTaijyu, 0.0f);
        QCOMPARE(back.SanteiDate, 0.0);
        // A person without a target weight still passes once the waist is in.
        Set(*frame_, "E_Fukui", "70");
        QVERIFY(frame_->KjInpCheck(false));
    }

    // Starting an empty person clears the caller's header as well as the fields, so the earlier
    // name is gone from both. The birth date starts as today, but the age stays empty instead of
    // showing 0.
    void emptyPersonShowsTodayAndNothingChosen() {
        PersonHeader p;
        p.Name = "前の人";
        frame_->KjInp_Init(p);
        QCOMPARE(p.Name.str(), std::string());
        QCOMPARE(p.Bday, static_cast<int>(DayNumber(2010, 5, 20)));  // today, also after noon
        QCOMPARE(DateIn(*frame_, "E_Bday"), QDate(2010, 5, 20));
        QCOMPARE(Child<QComboBox>(*frame_, "E_Sex")->currentIndex(), -1);
        QCOMPARE(Text(*frame_, "E_Tosi"), QString());
    }

    // The columns are taken by position, and cells not filled here stay empty strings. The
    // standard weight is not read from a filled cell: height 158 gives 158 x 158 x 22 / 10000 =
    // 54.92, shown as 54.9. An empty waist becomes 0 in the header, and a level of 0 is a real
    // choice, not a missing one.
    void rowBuffersShowAsStored() {
        std::vector<std::string> knjH(30), karadaH(11);
        knjH[0] = "7";
        knjH[1] = "1100500007";
        knjH[2] = "佐藤　花子";
        knjH[3] = "ｻﾄｳ ﾊﾅｺ";
        knjH[4] = "1";
        knjH[5] = "1975/03/04";
        knjH[6] = "35";
        knjH[7] = "2010/04/01";
        karadaH[3] = "0";
        karadaH[4] = "158";
        karadaH[5] = "51.5";
        karadaH[6] = "";
        karadaH[7] = "20.6";
        karadaH[8] = "50";
        PersonHeader p;
        frame_->KnjH2Frame2Knj(knjH, karadaH, p);
        QCOMPARE(Text(*frame_, "E_HTaijyu"), QString("54.9"));
        QCOMPARE(DateIn(*frame_, "E_Tday"), QDate(2010, 4, 1));
        QCOMPARE(p.Sex, kFemale);
        QCOMPARE(p.Kyoudo, 0);
        QCOMPARE(p.Bday, static_cast<int>(DayNumber(1975, 3, 4)));
        QCOMPARE(p.MTaijyu, 50.0f);
        QCOMPARE(p.Fukui, 0.0f);
        QCOMPARE(p.Yomi.str(), std::string("ｻﾄｳ ﾊﾅｺ"));
    }

    void referenceButtonsMoveOn() {
        // The start value -2 is neither a page, a level nor the -1 for no choice, so a service
        // that was not called shows up in the comparisons.
        int asked = -2, activityGiven = -2, answer = 2;
        KnjFMHost host;
        host.reference = [&](int page, int activity) {
            asked = page;
            activityGiven = activity;
            return page == 0 ? answer : -1;
        };
        // This replaces the whole set of services from init(), including its target weight answer.
        // The new one refers to local variables of this test and must not be called after it
        // returns.
        frame_->HostSet(host);
        Child<QComboBox>(*frame_, "E_Kyoud")->setCurrentIndex(1);
        QTest::mouseClick(Child<QPushButton>(*frame_, "HelpKyoud"), Qt::LeftButton);
        QCOMPARE(asked, 0);
        QCOMPARE(activityGiven, 1);
        QCOMPARE(Child<QComboBox>(*frame_, "E_Kyoud")->currentIndex(), 2);
        QCOMPARE(Focused()->objectName(), QString("E_Sinchou"));
        // The service reads this variable by reference, so the next call gets -1. Without a choice
        // the level stays at 2 and the focus returns to the list instead of moving on to the
        // height.
        answer = -1;
        frame_->plBtn_MokuhyouSub_Call(0);
        QCOMPARE(Child<QComboBox>(*frame_, "E_Kyoud")->currentIndex(), 2);
        QCOMPARE(Focused()->objectName(), QString("E_Kyoud"));
        frame_->plBtn_MokuhyouSub_Call(1);
        QCOMPARE(asked, 1);
        QCOMPARE(Focused()->objectName(), QString("E_Sinchou"));
    }

    // newPerson_ is set before the input starts, because the look of the panel and the hidden code
    // field depend on the answer. The guide text follows the focused field and ends with the note
    // on the required items.
    void inputModeGuidesAndNewPersonLooksGreen() {
        newPerson_ = true;
        frame_->KnjFM_InitFlgClear();
        frame_->Knj_InpStart();
        QApplication::processEvents();
        QVERIFY(frame_->InputMode());
        QVERIFY(!Child<QLineEdit>(*frame_, "E_Code")->isVisible());
        QCOMPARE(Child<QFrame>(*frame_, "KPnL2")->palette().color(QPalette::Window),
                 BgrColor(kKnjNewPanelColour));
        Focus("E_Tosi");
        QVERIFY(Child<QLabel>(*frame_, "Stxt")->text().contains("誕生日は正確でなくてもかまいません。"));
        QVERIFY(Child<QLabel>(*frame_, "Stxt")->text().endsWith("マ－ク色の項目は　入力必須です。"));
        QVERIFY(!Child<QPushButton>(*frame_, "OkBtn")->isVisible());
        Fill();
        // The OK button is hidden while required fields are empty and is looked at again once the
        // person is filled and the focus has moved.
        Focus("E_Sinchou");
        QVERIFY(Child<QPushButton>(*frame_, "OkBtn")->isVisible());
        frame_->Knj_InpEnd();
        newPerson_ = false;
        // Changing newPerson_ does nothing by itself; this call asks again, brings the code field
        // back and gives the panel its other colour.
        frame_->NewKnjDpOnOff();
        QVERIFY(Child<QLineEdit>(*frame_, "E_Code")->isVisible());
        QCOMPARE(Child<QFrame>(*frame_, "KPnL2")->palette().color(QPalette::Window),
                 BgrColor(kKnjOldPanelColour));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(KnjFmTest)
#include "knj_fm_test.moc"
