#pragma once
// The sound, screen print and help buttons that several screens carry on
// their tool bar, each wired to the screen's own action.
#include "reports/screen_base.h"

class QToolButton;
class QWidget;

namespace santei::ui {

// Made on `bar` in this order (their tab order); the caller lays them out.
struct ScreenToolButtons {
    QToolButton* SoundBtn;
    QToolButton* ScCopyBtn;
    QToolButton* HelpBtn;
};
ScreenToolButtons ScreenToolButtonsMake(reports::ScreenDialog& screen, QWidget* bar);

}  // namespace santei::ui
