#pragma once
// The individual input screen "身体状況と生活習慣": every individual
// calculation starts here. The user picks a new or a registered person,
// completes the person data in the person frame, checks the lifestyle and
// history notes, and goes on with "算定へ", which first saves the person,
// the day's body row and the day's history row. Created once, when the main
// menu first needs it, and shown modally for each use.
#include <QString>
#include <functional>
#include <string>

#include "screens/shared/inp_screen.h"  // also QFrame, QLabel, QToolButton

class QPushButton;

namespace santei::ui {

class TKnjFM;
class TTKaradaComFm;

class TESanInpKF : public TInpScreen {
    Q_OBJECT
public:
    // The result of "戻る" and of the end chosen in the person choice.
    static constexpr int kAbortResult = 3;

    // The screens reached from here that come with later versions.
    struct Next {
        // The target calculation screen on ShoyouM; true when its result was
        // accepted. Without it a message tells that the person was saved.
        std::function<bool()> calculation;
    };

    TESanInpKF(EngineState& state, PersonRegister& reg, QWidget* parent = nullptr);

    void NextSet(Next next);

    // The entry's part: the flag that keeps the shown data on activation.
    void PreparedSet(bool prepared) { prepared_ = prepared; }
    void FmInit(const TShoyouryuM& record);
    void Shoyou_Sm2FormCall(const TShoyouryuM& record);
    void Shoyou_Sm2Form(const TShoyouryuM& record);
    void Shoyou_Form2Sm(TShoyouryuM& record);
    void FmDispKnj();
    void FmDispInit();

    void MRiyoushaSelect_Call();
    void Fcall_Call(int function) override;
    void MokuhyouOldRead();
    void Kjf_InpStart();
    void Kjf_InpEnd();
    void KjfE_MTaijyuExit();
    void KjfOkBtnClick();
    void PL_NextBtnClick();
    void Inp_NewBtnClick();
    void SpeedButton1Click();
    void SaveBtnClick();

    int FcallKind() const { return fcallKind_; }
    bool KnjReadDone() const { return knjReadDone_; }

protected:
    void FirstShow() override;

private:
    void Build();
    QFrame* TopBarMake();
    QFrame* HeaderMake();
    void FormActivate() override;
    void SubjectFieldsClear() override;
    void Fcall_NewKnj();
    void Fcall_OldKnj();
    void Fcall_End();
    // Saves the person, the day's body row and the day's history row of
    // ShoyouMOut; false after a message.
    bool PersonDaySave();
    void BodyPanelOpen(bool open);

    Next next_;
    bool prepared_ = false;

    TKnjFM* Kjf = nullptr;
    QFrame* KComFmPnL = nullptr;
    QToolButton* KComFmPnLBtn = nullptr;
    TTKaradaComFm* KComFm = nullptr;
    QPushButton* PL_NextBtn = nullptr;
    QToolButton* SpeedButton1 = nullptr;
};

// Opens the screen on the record: the individual calculation's kind, the
// prepared flag, the record shown; on OK the record takes ShoyouMOut.
// True when the screen ended with OK.
bool ESanInpK_Call(TESanInpKF& form, TShoyouryuM& record, bool prepared);

inline constexpr const char* kInpKStatus1 = "算定の為のﾃﾞ-ﾀを設定します。";
inline constexpr const char* kInpKStatus2 = "登録済みなら、『登録済み利用者』ﾎﾞﾀﾝで参照できます。";
inline constexpr const char* kInpKStatusInput = "名前..目標体重までを入力します。";
inline constexpr const char* kInpKStatusNotes = "生活習慣や病歴をここで記録します。";
inline constexpr const char* kInpKHeaderOld = "登録済み利用者のデ-タ確認と変更。";
inline constexpr const char* kInpKHeaderNotes =
    "『生活習慣..病歴』メモの確認と変更をします。\n　ＯＫなら算定ﾎﾞﾀﾝを押し、食事設定に移ります。";
inline constexpr const char* kInpKStoredText = ",利用者のデ－タを登録しました。,";
inline constexpr const char* kInpKIncompleteText =
    ",名前・性別・生活活動強度・年齢がそろっていないため,登録できません。,";
inline constexpr const char* kInpKSavedText =
    ",利用者のデ－タを登録しました。,食事摂取量の算定画面は,次の版で使えるようになります。,";

}  // namespace santei::ui
