#pragma once
// The texts of the body windows, built from the body evaluation: the target
// weight dialog's person strip, buttons and rebound warning, and the four
// panels of the body comment frame.
#include <array>
#include <string>

#include "engine/karada_eval.h"

namespace santei {

// The rebound warning of the target weight dialog for a proposal.
enum class ReboundWarning { None, Caution, Danger };
// Shown when the proposal is more than 3 kg below the weight; red beyond 6 kg.
ReboundWarning ReboundWarningFor(float weight, float proposal);
inline constexpr const char* kReboundWarningText =
    "1月に2Ｋｇ以上の減量は、リバウンドの原因になります。";
inline constexpr std::uint32_t kReboundCautionColour = 13697023;  // light yellow
inline constexpr std::uint32_t kReboundDangerColour = 255;        // red

// The person strip of the dialog.
struct MWaitStrip {
    std::string name, age, sexText, activityText, height, weight, waist, bmi;
};
// Age with "才" (empty when negative); the sex and activity captions by
// code (empty when not chosen); measurements as number text.
MWaitStrip MWaitStripTexts(const PersonHeader& header);

// A weight button: its weight line and its energy line.
struct WeightButtonText {
    std::string weightLine, energyLine;
};
std::string MWaitTitle(const std::string& name);
WeightButtonText MWaitWeightButton(const TKaradaEval& eval);       // PMCm1
WeightButtonText MWaitStdButton(const TKaradaEval& eval);          // PMCm3
std::string MWaitAdditionText(int addition);                       // "+%3d kcal"
std::string MWaitPreviousLine(float previousTarget);               // PMCm4
WeightButtonText MWaitTargetButton(const TKaradaEval& eval, float proposal);  // PMCm2
std::string MWaitEntryText(float proposal);                        // M_Taijyu
// The number in the entry field (0 without digits), decimals kept.
float MWaitEntryRead(const std::string& text);
// Whether the entry field holds a weight that can be stored: a number, not
// below 0 (0 clears the target).
bool MWaitEntryValid(const std::string& text);
inline constexpr const char* kMWaitEntryMessage = ",目標体重を数字で入力して下さい。,";
// The typed target when Enter is pressed: rounded to a whole kilogram.
float MWaitTypedPick(const std::string& text);

// The topics of the explanation tab "体重", in order, for a BMI class.
std::string MWaitWeightTopics(int bmiClass);

// One panel of the body comment frame.
struct KaradaComPanel {
    std::string line1, line2;
    int picture = -1;  // -1: none
};
struct KaradaComTexts {
    std::array<KaradaComPanel, 4> panels;  // Pc0..Pc3
    std::string activityLabel;             // above Pc2
};
// Nothing (all empty) when the name is empty.
KaradaComTexts KaradaComTextsFor(const TKaradaEval& eval, const std::string& name,
                                 const std::string& activityText);

// Picture index of an activity level on the comment frame.
inline int ActivityPicture(int level) { return level + 15; }

}  // namespace santei
