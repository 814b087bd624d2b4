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

#include "screens/shared/inp_screen.h"

class QLineEdit;

namespace santei::ui {

class TJinkouseiFm;

class TESanInpGF : public TInpScreen {
    Q_OBJECT
public:
    static constexpr int kAbortResult = 3;

    TESanInpGF(EngineState& state, PersonRegister& reg, QWidget* parent = nullptr);

    // The target calculation screen on ShoyouM; true when its result was accepted.
    void CalculationSet(std::function<bool()> calculation) { calculation_ = std::move(calculation); }

    void KeepSet(bool keep) { keep_ = keep; }
    void Shoyou_Sm2Form(const TShoyouryuM& record);
    void Shoyou_Form2Sm(TShoyouryuM& record);
    void DisplayReset();

    void MRiyoushaSelect_Call();
    void Fcall_Call(int choice) override;
    void MokuhyouOldRead();
    void Grpf_InpStart();
    void PL_NextBtnClick();
    // "登録": stores the group and its table, staying on the screen.
    void SaveBtnClick();
    void JinKouseCall();

    TJinkouseiFm& Frame() { return *JinkFm; }
    QString GroupName() const;
    bool StayOpen() const { return stayOpen_; }

    void done(int result) override;

private:
    void Build();
    QFrame* TopBarMake();
    QFrame* HeaderMake();
    void FormActivate() override;
    void SubjectFieldsClear() override;
    void Fcall_NewKnj();
    void Fcall_OldKnj();
    void SelectionEnd();
    bool GroupDaySave();

    std::function<bool()> calculation_;
    bool keep_ = false;
    bool stayOpen_ = false;

    QLineEdit* MGrpName = nullptr;
    TJinkouseiFm* JinkFm = nullptr;
};

// Opens the screen on the record: the group calculation's kind, the keep
// flag; on OK the record takes ShoyouMOut. True when the screen ended with OK.
bool SanteiGrp_Call(TESanInpGF& form, TShoyouryuM& record, bool keep);

inline constexpr const char* kInpGStatus1 = "グル-プの身体状況を設定します。";
inline constexpr const char* kInpGStatus2 = "生活習慣・特性も登録できます。";
inline constexpr const char* kInpGStoredText = ",グル－プのデ－タを登録しました。,";
inline constexpr const char* kInpGIncompleteText = ",グル－プ名がないため,登録できません。,";
inline constexpr const char* kInpGHeaderOld = "登録済みグル-プのデ-タ確認と変更。";

}  // namespace santei::ui
