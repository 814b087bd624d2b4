#pragma once
// The screens that the target calculation screen opens but that are built
// beside it: the food balance screen and the meal survey sheet. The
// application plugs them in at start-up (SanteiPlugsOfProgram().foodBalance
// = ...); a button whose screen is not plugged in says so and changes nothing.
#include <functional>

class QWidget;

namespace santei {
struct EngineState;
struct PersonHeader;
}  // namespace santei

namespace santei::ui {

struct SanteiPlugs {
    // "食事ﾊﾞﾗﾝｽ" (SBaransu_Call): the food balance screen on the person and
    // state.BaransuText, with its header and comment panels shown. True when
    // it ended with OK; state.BaransuText then holds its result.
    std::function<bool(EngineState& state, const PersonHeader& person, QWidget* owner)> foodBalance;
    // "食事調査ｼ-ﾄ" (ChousaSeet_Call): the meal survey sheet of the person.
    std::function<void(EngineState& state, const PersonHeader& person, QWidget* owner)> surveySheet;
};

// The plugs of the program; empty until the application sets them.
SanteiPlugs& SanteiPlugsOfProgram();

// What a button says while its screen is not plugged in.
inline constexpr const char* kFoodBalanceMissing = ",食事バランスの画面は,まだ組み込まれていません。,";
inline constexpr const char* kSurveySheetMissing = ",食事調査シ－トの画面は,まだ組み込まれていません。,";

}  // namespace santei::ui
