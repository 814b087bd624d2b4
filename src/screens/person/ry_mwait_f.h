#pragma once
// The target weight dialog: the person's weight, standard weight, previous
// target and proposed target as four buttons with their daily energies; the
// user picks one, types a weight or steps the proposal by a kilogram, and
// confirms. Explanations of weight, BMI, obesity and pregnancy come from the
// definition file "Velkora.Dfn".
#include <QString>

#include "engine/engine_state.h"
#include "reports/screen_base.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace santei::ui {

class TRy_MWaitF : public reports::ScreenDialog {
    Q_OBJECT
public:
    // `newPerson`: the input screen is registering the person, so the
    // pointer starts on the current weight.
    TRy_MWaitF(EngineState& state, const PersonHeader& header, bool newPerson,
               QWidget* parent = nullptr);

    float Proposal() const { return proposal_; }
    // The number in the entry field (0 without digits), decimals kept.
    float EntryWeight() const;

    void done(int result) override;

protected:
    void FirstShow() override;
    void EachShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildStrip();
    QWidget* BuildButtons();
    QWidget* BuildExplanations();
    void StripShow();
    void ButtonsShow();
    void ExplanationsLoad();
    // A new proposal: its button, the entry field and the rebound warning.
    void ProposalSet(float proposal);
    // A weight the user picked: the chosen target and the proposal.
    void Pick(float weight);
    void EntryColourSet(std::uint32_t bgr);

    EngineState& state_;
    bool newPerson_;
    float previous_ = 0;   // the header's target when the dialog opened
    float proposal_ = 0;

    QLabel* TitleLbl_ = nullptr;
    QLabel* NameLbl_ = nullptr;
    QLabel* AgeLbl_ = nullptr;
    QLabel* SexLbl_ = nullptr;
    QLabel* KyoudoLbl_ = nullptr;
    QLabel* SinchouLbl_ = nullptr;
    QLabel* TaijyuLbl_ = nullptr;
    QLabel* FukuiLbl_ = nullptr;
    QLabel* BmiLbl_ = nullptr;
    QPushButton* PMCm1_ = nullptr;
    QPushButton* PMCm2_ = nullptr;
    QPushButton* PMCm3_ = nullptr;
    QPushButton* PMCm4_ = nullptr;
    QFrame* EntryPnL_ = nullptr;
    QLineEdit* M_Taijyu_ = nullptr;
    QToolButton* UpBtn_ = nullptr;
    QToolButton* DnBtn_ = nullptr;
    QPushButton* ReboundBtn_ = nullptr;
    QTabWidget* ExpPage_ = nullptr;
    QSplitter* RollSplit_ = nullptr;
    QTextEdit* GtaijyuRedit_ = nullptr;
    QTextEdit* MtaijyuRedit_ = nullptr;
    QTextEdit* BmiRedit_ = nullptr;
    QTextEdit* HimanRedit_ = nullptr;
    QTextEdit* NinsinRedit_ = nullptr;
    QPushButton* OkBtn_ = nullptr;
    QPushButton* NoBtn_ = nullptr;
};

// Opens the dialog for the person; true when the user confirmed, and then
// the header's target weight is the number of the entry field.
bool MWait_Show(EngineState& state, PersonHeader& header, bool newPerson = false,
                QWidget* owner = nullptr);

inline constexpr const char* kMWaitCaption = "目標体重";
inline constexpr const char* kMWaitFormName = "Ry_MWaitF";
inline constexpr const char* kMWaitDfnFile = "Velkora.Dfn";
inline constexpr const char* kRollOut1Caption = "現体重";
inline constexpr const char* kRollOut2Caption =
    "標準体重 思い出して下さい。貴方の20代前半の頃の体重を";
// Colours of the entry field while the pointer is over its area and after.
inline constexpr std::uint32_t kEntryHoverColour = 33023;
inline constexpr std::uint32_t kEntryIdleColour = 16774399;

}  // namespace santei::ui
