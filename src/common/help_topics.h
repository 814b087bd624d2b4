#pragma once
// The definition files and the topic titles the program opens. Every screen
// that asks for a topic takes its title from here, and the test of the
// shipped files checks each of them, so a title can't drift from the texts.
#include <array>

namespace santei::help_topics {

inline constexpr const char* kVelkora = "Velkora.Dfn";        // explanations (layouts 2, 3)
inline constexpr const char* kVelkoraHlp = "VelkoraHlp.Dfn";  // layout 1
inline constexpr const char* kVelkoraMes = "VelkoraMes.Dfn";  // the reference window
inline constexpr const char* kDum = "Dum.dfn";                // the greeting (layout 5)

// Viewer layouts the callers use.
inline constexpr int kLayoutExplanation = 2;
inline constexpr int kLayoutGreeting = 5;

inline constexpr const char* kGreeting = "ご挨拶";
inline constexpr const char* kMineralIntake = "ミネラルの摂取について";
inline constexpr const char* kMineralDisorders = "ミネラルの欠乏症・過剰症";
inline constexpr const char* kVitaminDisorders = "ビタミンの欠乏症・過剰症";
inline constexpr const char* kKondate = "食品構成表作成";
// The food balance guide and its dish groups (food balance screen, survey sheet).
inline constexpr const char* kBalance = "食事バランスを";
inline constexpr const char* kStaple = "主食";
inline constexpr const char* kSide = "副菜";
inline constexpr const char* kMain = "主菜";
inline constexpr const char* kDairy = "乳製品";
inline constexpr const char* kDairyButton = "乳製";  // the survey sheet's button caption
inline constexpr const char* kFruit = "果物";
inline constexpr const char* kIllustration = "イラスト";

struct TopicAsked {
    const char* file;
    const char* title;
};

// Every topic the program opens, with the file it is looked for in.
inline constexpr std::array kTopicsAsked{
    TopicAsked{kDum, kGreeting},
    TopicAsked{kVelkora, kMineralIntake},
    TopicAsked{kVelkora, kMineralDisorders},
    TopicAsked{kVelkora, kVitaminDisorders},
    TopicAsked{kVelkora, kKondate},
    TopicAsked{kVelkora, kBalance},
    TopicAsked{kVelkora, kStaple},
    TopicAsked{kVelkora, kSide},
    TopicAsked{kVelkora, kMain},
    TopicAsked{kVelkora, kDairy},
    TopicAsked{kVelkora, kDairyButton},
    TopicAsked{kVelkora, kFruit},
    TopicAsked{kVelkora, kIllustration},
};

}  // namespace santei::help_topics
