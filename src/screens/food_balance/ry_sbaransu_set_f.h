#pragma once
// The food balance screen (TRy_SbaransuSetF): the person's daily energy in
// servings of the food balance guide. The frame T_setFm preselects a row of
// the serving table; the user picks a row, may adjust the target row and
// confirms with "ＯＫ". Only the program-wide food balance text changes, and
// only on OK.
#include <QString>
#include <string>

#include "engine/engine_state.h"
#include "reports/screen_base.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace santei::ui {

class TTekiryouSet2Fm;
class TTKaradaComFm;

class TRy_SbaransuSetF : public reports::ScreenDialog {
    Q_OBJECT
public:
    explicit TRy_SbaransuSetF(EngineState& state, QWidget* parent = nullptr);

    // The body evaluation and comment of the person, the preselection and
    // the given food balance text in the target row.
    void InpSt0(const PersonHeader& person, const std::string& text);
    void HeaderShow(bool show);
    void CommentShow(bool show);
    // The food balance text "ＯＫ" gave.
    const std::string& Result() const { return result_; }
    TTekiryouSet2Fm* Frame() const { return T_setFm; }

    void PL_NextBtnClick();
    void SeetPrnBtnClick();

    inline static constexpr const char* kFormName = "Ry_SbaransuSetF";
    inline static constexpr const char* kHeader = "1日に必要なエネルギ－と食事の量の設定";

protected:
    void EachShow() override;

private:
    QFrame* HeaderMake();
    QFrame* CommentMake();
    void RowCompleted();

    EngineState& state_;
    PersonHeader person_;
    std::string result_;
    QFrame* HedPnL = nullptr;
    QFrame* ComPnL = nullptr;
    QToolButton* ComPnLBtn_ = nullptr;
    TTKaradaComFm* TKComFm = nullptr;
    TTekiryouSet2Fm* T_setFm = nullptr;
    QToolButton* FmCloseBtn = nullptr;
    QPushButton* SeetPrnBtn = nullptr;
    QPushButton* RetBtn1 = nullptr;
    QPushButton* PL_NextBtn = nullptr;
};

// Opens the screen for the person with a food balance text (or an energy
// alone); on OK the new text replaces state.BaransuText. True on OK.
bool SBaransu_Call(EngineState& state, const PersonHeader& person, const std::string& text,
                   bool showHeader, bool showComment, QWidget* owner = nullptr);

}  // namespace santei::ui
