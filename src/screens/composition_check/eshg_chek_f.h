#pragma once
// "食品構成（確認・試算）": the user tries out a food composition plan. The
// twelve groups of the plan become fourteen rows; the weighted-average table
// says what each row supplies; the sums are compared with the targets, the
// PFC balance, the grain and fat energy ratios and the animal protein ratio
// are shown; the grams change by slider, nudge buttons or typing. On OK the
// plan goes back to the caller with the four balance texts, and the energy,
// protein, fat and carbohydrate targets become the trial totals.
//
// The screen hosts its panels (head and file panel, grids, slider and nudge
// buttons, charts) and keeps the plan; the rules are the engine's
// (food_check.h).
#include <string>

#include "common/help_topics.h"
#include "engine/engine_state.h"
#include "engine/food_check.h"
#include "reports/screen_base.h"

class QComboBox;
class QPushButton;

namespace santei::ui {

class PfcChartView;
class ShgChekAdjust;
class ShgChekCharts;
class ShgChekGrids;
class ShgChekHeader;
class StringGrid;

class TEShgChekF : public reports::ScreenDialog {
    Q_OBJECT
public:
    explicit TEShgChekF(EngineState& state, QWidget* parent = nullptr);
    ~TEShgChekF() override;

    // The head: the reference code, the name, the person (none for a group),
    // the row's energy, the table files and the recommended values.
    void HeaderSet(const std::string& code, const std::string& name);
    // The plan and the target text (CheckTargetText) in; recalculates.
    void FmInit(const PlanCells& plan, const std::string& targetText);

    // What OK hands back: the four balance texts as one text, the plan as
    // twelve cells, and the targets rewritten from the trial totals.
    std::string ResultText() const;
    void SetGridEnd(PlanCells& plan) const;
    void TargetsApply();

    const CheckGrams& Grams() const { return grams_; }
    const CheckFigures& Figures() const { return figures_; }

    // The buttons' work, also for the tests.
    void ClrarBtnClick();
    void KhyouCkBtnClick();
    void SgReWriteBtnClick();
    void UpDownClick(int tag, bool up);
    void CBox_Select(int slot, const QString& name);
    void santeiH_FileEditCall(int slot);
    void HelpKondateClick();

    void done(int result) override;

    inline static constexpr const char* kFormName = "EShgChekF";
    inline static constexpr const char* kCaption = "食品構成（確認・試算）";
    inline static constexpr const char* kHelpTopic = "40";
    // The topic of the help definitions that explains how a plan is made.
    inline static constexpr const char* kKondateTopic = help_topics::kKondate;

protected:
    void EachShow() override;

private:
    void BuildLayout();
    QWidget* BalancePanel();
    QWidget* ButtonRow();
    void Connect();
    // The weighted-average table of slot 4 into the matrix; a refused table
    // keeps the matrix there was.
    void TableRead();

    void Sg2Calc_Call();
    void Sg1PositionSetCall(int row, bool movePointer);
    void DgBarChange(int position);
    void DgBarColorSet_Call();
    void GramsTyped(int row, const QString& text);
    void PckCboxSelect(int choice);

    EngineState& state_;
    ShgChekHeader* header_ = nullptr;
    ShgChekGrids* grids_ = nullptr;
    ShgChekAdjust* adjust_ = nullptr;
    ShgChekCharts* charts_ = nullptr;
    StringGrid* CGrid = nullptr;
    QComboBox* PckCbox = nullptr;
    PfcChartView* Image2 = nullptr;
    QPushButton* R_OkBtn = nullptr;
    QPushButton* R_AbortBtn = nullptr;

    std::string code_;
    WeightedAverageTable table_;
    CheckGrams grams_{}, initial_{};
    CheckTargets targets_;
    CheckFigures figures_;
    int choice_ = 0;
    bool shown_ = false;
};

// Opens the check on the plan cells of the display frame. With `show` the
// screen shows modally; without it, it does what OK does at once (used
// right after a calculation for the balance texts). On OK: `result` gets the
// balance texts ("P:F:C,grain,fat,animal"), `plan` the new grams and
// state.tables.sEiyH the new energy, protein, fat and carbohydrate; true.
// Otherwise `result` is empty and nothing changes.
bool ShgChek_Call(EngineState& state, const std::string& code, const std::string& name,
                  PlanCells& plan, std::string& result, bool show, const std::string& targetText,
                  QWidget* owner = nullptr);

}  // namespace santei::ui
