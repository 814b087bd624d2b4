#pragma once
// The person frame: one person's identity and body data (name, reading,
// birth date, age, sex and stage, activity, height, weight, waist, target
// weight, with the derived standard weight and BMI). It converts between its
// fields and a person header or the register's row buffers, decides when the
// data are complete enough for a calculation, guides the user field by
// field and opens the target weight dialog and the reference window through
// the services its host gives it. The embedding screens (individual input,
// target calculation, meal survey sheet) drive it through these methods;
// tests find its controls by object name.
#include <QFrame>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/person_check.h"

class QComboBox;
class QDateEdit;
class QToolButton;
class QLabel;
class QLineEdit;
class QPushButton;

namespace santei::ui {

// What the frame asks of the screen that embeds it and of the body windows.
// The body windows are the target weight dialog and the reference window
// unless a host (or a test) gives others; the host's flags are nothing
// until it gives them.
struct KnjFMHost {
    // The host's current function is the new-person function.
    std::function<bool()> newPerson;
    // Clears the host's person-already-read flag.
    std::function<void()> readDoneClear;
    // The target weight dialog on the person; true when the user confirmed
    // (the person's MTaijyu is then the new target).
    std::function<bool(PersonHeader& person, bool newPerson)> targetWeight;
    // The reference window at a page (0 activity, 1 body measurement,
    // 2 metabolic syndrome); the activity level chosen there, or -1.
    std::function<int(int page, int activity)> reference;
    // Runs after the frame's own leaving of the target weight field.
    std::function<void()> targetWeightLeft;
};

// The reading is longer than the register keeps: what will be kept.
inline constexpr const char* kYomiTooLong = "読みは半角カナ14文字まで登録されます。「%1」になります。";

class TKnjFM : public QFrame {
    Q_OBJECT
public:
    explicit TKnjFM(EngineState& state, QWidget* parent = nullptr);

    // The services given; those left empty stay as they were.
    void HostSet(const KnjFMHost& host);

    // An empty person (birth date today, sex and activity not chosen) shown
    // and handed back.
    void KjInp_Init(PersonHeader& person);
    void KnjFM_InitFlgClear();
    // Green bottom panel and no header items for a new person, light blue
    // with them otherwise.
    void NewKnjDpOnOff();
    void Knj_InpStart();
    void Knj_InpEnd();
    void InputComentoOnOff(bool on);

    // The age or birth date typed but not yet left, matched to the other;
    // called before the fields are read for a save. False, after a message,
    // when the birth date cannot be read (the save must not go on).
    bool PendingCommit();
    // Fields -> person header, and back.
    void Frame2Knj(PersonHeader& person) const;
    void Knj2Frame(const PersonHeader& person);
    // The person and body row buffers of the register (30 and 11 texts).
    void KnjH2Frame(const std::vector<std::string>& knjH, const std::vector<std::string>& karadaH);
    void KnjH2Frame2Knj(const std::vector<std::string>& knjH,
                        const std::vector<std::string>& karadaH, PersonHeader& person);

    // Complete: every required field filled and in range. With focus the
    // first failing field takes the focus.
    bool KjInpCheck(bool focus);
    // 0, or the number of the first value out of range (PersonField).
    int KjInpValCheck();
    bool Knj_JyouHouSetCheck();

    // Leaving a field; the host calls it for the target weight field
    // before its own check.
    void E_Exit(QWidget* field);
    // The reference buttons: 0 "活動強度", 1 "身体測定", 2 "メタボ".
    void plBtn_MokuhyouSub_Call(int button);
    void MtaijyuuSet_Call();

    // The caption and hint of "OK" (the host's next step); its click comes
    // as OkClicked.
    void OkButtonSet(const QString& caption, const QString& hint);
    void OkButtonShow(bool on);

    bool DataComplete() const { return complete_; }
    bool InputMode() const { return inputMode_; }
    // The frame's own copy of the person, as the last conversion left it.
    const PersonHeader& Person() const { return person_; }

signals:
    void OkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* FieldAt(int personField) const;
    int FieldIndex(const QWidget* field) const;
    void FocusMove(QWidget* from, bool forward);
    void E_Enter(QWidget* field);
    void E_BdayExit();
    void YomiExit();
    void AgeExit();
    void FukuiEndCheck();
    void GuidanceShow(QWidget* field);
    void BirthdayShow(double day);
    double BirthdayRead() const;
    // The calendar under the button; a day clicked becomes the birth date.
    void BirthdayCalendarShow();
    void EraShow();

    EngineState& state_;
    KnjFMHost host_;
    PersonHeader person_;
    int syncedAge_ = 0;
    bool inputMode_ = false;
    bool complete_ = false;
    bool inTargetDialog_ = false;

    QFrame* KnjCPnL = nullptr;
    QFrame* KPnL1 = nullptr;
    QFrame* KPnL2 = nullptr;
    QLabel* Stxt = nullptr;
    QLineEdit* E_Id = nullptr;
    QLineEdit* E_Code = nullptr;
    QDateEdit* E_Tday = nullptr;
    QLineEdit* E_Name = nullptr;
    QComboBox* E_Yomi = nullptr;
    // The birth date is typed as text (a four-digit year, two digits, an era)
    // and read by BirthDateRead; the button beside it picks it on a calendar.
    QLineEdit* E_Bday = nullptr;
    QToolButton* E_BdayCal = nullptr;
    QLabel* E_BdayEra = nullptr;
    QLineEdit* E_Tosi = nullptr;
    QComboBox* E_Sex = nullptr;
    QComboBox* E_Kyoud = nullptr;
    QLineEdit* E_Sinchou = nullptr;
    QLineEdit* E_GTaijyu = nullptr;
    QLineEdit* E_HTaijyu = nullptr;
    QLineEdit* E_BMI = nullptr;
    QLineEdit* E_Fukui = nullptr;
    QLineEdit* E_MTaijyu = nullptr;
    QPushButton* MtaijyuuCallBtn = nullptr;
    QPushButton* HelpKyoud = nullptr;
    QPushButton* SansBtn2 = nullptr;
    QPushButton* SansBtn3 = nullptr;
    QPushButton* OkBtn = nullptr;
    std::vector<QWidget*> fields_;  // in input order
};

// Colours of the bottom panel.
inline constexpr std::uint32_t kKnjNewPanelColour = 3992576;   // green: a new person
inline constexpr std::uint32_t kKnjOldPanelColour = 15911110;  // light blue: a registered one

}  // namespace santei::ui
