#pragma once
// The group input screen "身体状況と生活習慣" (TESanInpGF): every group
// calculation starts here. The user starts a new group or picks a registered
// one, fills the group table (by hand or from a personnel composition) and
// the group's memo, and goes on with "算定へ", which first stores the group,
// the day's body row and the day's history row with the table in JinM.
// Created when the main menu first needs it and shown modally for each use.
#include <QString>
#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "register/person_register.h"
#include "reports/screen_base.h"
#include "screens/byoureki_fm.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace santei::ui {

class TJinkouseiFm;

class TESanInpGF : public reports::ScreenDialog {
    Q_OBJECT
public:
    static constexpr int kAbortResult = 3;

    TESanInpGF(EngineState& state, PersonRegister& reg, QWidget* parent = nullptr);

    // The target calculation screen on ShoyouM; true when its result was accepted.
    void CalculationSet(std::function<bool()> calculation) { calculation_ = std::move(calculation); }
    void MemoEditorSet(MemoEditor editor);

    void KeepSet(bool keep) { keep_ = keep; }
    void Shoyou_Sm2Form(const TShoyouryuM& record);
    void Shoyou_Form2Sm(TShoyouryuM& record);
    void DisplayReset();

    void MRiyoushaSelect_Call();
    void Fcall_Call(int choice);
    void MokuhyouOldRead();
    void Grpf_InpStart();
    void PL_NextBtnClick();
    void JinKouseCall();

    EngineState& State() { return state_; }
    TJinkouseiFm& Frame() { return *JinkFm; }
    QString GroupName() const;
    bool StayOpen() const { return stayOpen_; }
    const std::string& KnjSelCode() const { return knjSelCode_; }

    void done(int result) override;

protected:
    void EachShow() override;

private:
    void Build();
    QFrame* TopBarMake();
    QFrame* HeaderMake();
    void FormActivate();
    void Fcall_NewKnj();
    void Fcall_OldKnj();
    void SelectionEnd();
    bool GroupDaySave();
    void HeaderSet(const QString& caption);
    void StatusSet(int panel, const QString& text);

    EngineState& state_;
    PersonRegister& reg_;
    std::function<bool()> calculation_;
    bool keep_ = false;
    bool stayOpen_ = false;
    bool knjReadDone_ = false;
    int fcallKind_ = 0;
    std::string knjSelCode_;

    QLineEdit* MGrpName = nullptr;
    TJinkouseiFm* JinkFm = nullptr;
    TByourekiFm* ByrekiFm = nullptr;
    QLabel* PgComLbl = nullptr;
    QPushButton* PL_RetBtn = nullptr;
    QPushButton* PL_NextBtn = nullptr;
    QToolButton* Inp_NewBtn = nullptr;
    QToolButton* Inp_OldBtn = nullptr;
    QToolButton* m_SaveBtn = nullptr;
    QToolButton* SoundBtn = nullptr;
    QToolButton* ScCopyBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QToolButton* m_RetBtn = nullptr;
    QLabel* WeekCmPanel[2] = {nullptr, nullptr};
};

// Opens the screen on the record: the group calculation's kind, the keep
// flag; on OK the record takes ShoyouMOut. True when the screen ended with OK.
bool SanteiGrp_Call(TESanInpGF& form, TShoyouryuM& record, bool keep);

inline constexpr const char* kInpGCaption = "身体状況と生活習慣";
inline constexpr const char* kInpGStatus1 = "グル-プの身体状況を設定します。";
inline constexpr const char* kInpGStatus2 = "生活習慣・特性も登録できます。";
inline constexpr const char* kInpGHeaderNew = "新規利用者のデ-タを追加入力します。";
inline constexpr const char* kInpGHeaderOld = "登録済みグル-プのデ-タ確認と変更。";

}  // namespace santei::ui
