#pragma once
// The target calculation screen (TESantei3F): the targets of the person on
// the requirement record ShoyouM are calculated by the engine, shown in the
// display frame, checked against a food composition and stored with the
// day's history row. It hosts the person frame, the history frame, the
// display frame and two floating panels (methods, files and memos).
#include <QString>
#include <array>
#include <functional>

#include "engine/engine_state.h"
#include "reports/screen_base.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace santei::ui {

class StringGrid;
class TByourekiFm;
class TEiyoudisp2Fm;
class TKnjFM;
class TSanteiFilePanel;
class TSanteiGroupPanel;
class TSanteiPalPanel;

// Stores the day's history row of a calculation; throws with the user's
// message when nothing was stored.
using HistorySaver = std::function<void(TSgByouReki& history)>;

class TESantei3F : public reports::ScreenDialog {
    Q_OBJECT
public:
    TESantei3F(EngineState& state, HistorySaver saver, QWidget* parent = nullptr);
    ~TESantei3F() override;

    void GroupSet(bool group) { group_ = group; }
    void FmInit(const TShoyouryuM& record);
    void Shoyou_Sm2Form(const TShoyouryuM& record);
    void Shoyou_Form2Sm(TShoyouryuM& record);
    void SryuMPalSet();

    void EsateiBtnClick();
    void PMenu2_Call(int course);
    void Santei_CkBox_Set(int method);
    void RgPal_Colum_Set(int method);
    void Santei_StartBnClick();
    void EiyouSetCall();
    void Shoyour_Kojin();
    bool Shoyour_Grupu();
    void GpFileOpenBtnClick();
    TSanteiGroupPanel& GroupPanel() { return *groupPanel_; }

    void KouseiH_Make_Call();
    void ShgCheckBtnClick();
    void ShgCheck_Call_1(bool show);
    bool ShgCheck_SgEiy0_KakikaeCheck();

    // "算定票印刷": the calculation sheet of what the screen shows.
    void PrintBtnClick();

    bool SanTei_Save();
    void SaveBtnClick();
    void PL_NextBtnClick();
    void SanFileBtnClick(int tag);
    void CBox_Select(int slot, const QString& name);
    void santeiH_FileEditCall(int slot);
    void sasikomi_PlsBtnClick();
    void sasikomi_SanshouBtnClick();
    void MemCallBtnClick(int tag);
    void JvTButClick(int tag);
    void HelpBtnClick();
    void Sg_ClearBtnClick();
    void Sg_CallExelBtnClick();
    void DenTakBtnClick();
    void BaransuCallBtnClick();
    void SeetPrnBtnClick();

    int SHenkanSw() const { return method_; }
    void done(int result) override;

    inline static constexpr const char* kFormName = "ESantei3F";
    inline static constexpr const char* kCaption = "食事摂取目標量の算定";

protected:
    void EachShow() override;

private:
    void Build();
    QWidget* HeaderBar();
    QWidget* LeftSide();
    QWidget* RightSide();
    void GridsBuild();
    void FormCreate();
    void FormClose();
    void PanelPlace(QWidget* panel);
    QWidget* ProPanel(QWidget* parent);
    void PanelBoundsRead();
    void PanelBoundsWrite();
    void CombosShow();
    // The energy field as plain digits of kcal (see EnergyFieldPlain); empty
    // when it holds no number.
    QString EnergyText();
    // The meal ratios (a cell still open included) and the energy as typed
    // are numbers the record can hold; false after a message.
    bool InputsValid();
    // The summary of the group table on screen (counts, average physique).
    GroupSummary GroupTableSummary();

    EngineState& state_;
    HistorySaver saver_;
    bool group_ = false;
    int method_ = -1;            // SHenkanSw
    QString personName_;
    std::string refCode_;        // the code of the DRI row last read
    QString groupFile_;

    TKnjFM* Kjf = nullptr;
    TByourekiFm* ByrekiFm = nullptr;
    TEiyoudisp2Fm* EdFm = nullptr;
    TSanteiPalPanel* palPanel_ = nullptr;
    TSanteiFilePanel* filePanel_ = nullptr;
    TSanteiGroupPanel* groupPanel_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QDateEdit* MakeDayPic = nullptr;
    StringGrid* HoseiSg = nullptr;
    StringGrid* AYHbSg = nullptr;
    QLineEdit* EngEdit = nullptr;
    QLabel* MName = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* EsateiBtn = nullptr;
    QPushButton* SanFileBtn = nullptr;
    QPushButton* SanteiHouCkBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* GpFileOpenBtn = nullptr;
    QPushButton* PL_RetBtn = nullptr;  // "戻る": back without storing
    QPushButton* PL_NextBtn = nullptr;
    QPushButton* ScCopyBtn = nullptr;
    QPushButton* DenTakBtn = nullptr;
    QPushButton* BaransuCallBtn = nullptr;
    QPushButton* SeetPrnBtn = nullptr;
    QWidget* ProPnL = nullptr;
    QPushButton* Sg_CallExelBtn = nullptr;
    QPushButton* Sg_ClearBtn = nullptr;
    QPushButton* ShokujiSenBtn = nullptr;
    // The floating panels have been given their bounds (stored or first placed).
    bool palPlaced_ = false;
    bool filePlaced_ = false;
    std::array<QPushButton*, 4> JvTBut{};  // [1..3]
};

// Opens the screen modally on the record; true when it ended with OK (the
// result was stored, or "メニュ－へ" was chosen).
bool Santei3_Call(EngineState& state, TShoyouryuM& record, HistorySaver saver,
                  QWidget* owner = nullptr);

}  // namespace santei::ui
