#pragma once
// Windows that fit the screen they are on: on a laptop's 1366×768 screen a
// window never opens larger than the screen's free area, opens inside it,
// and a window whose content needs more room shows that content in a
// scroll area, so every field and button can still be reached.
class QWidget;

namespace santei::ui {

// Fits the window to the free area of its screen (call it on the first
// show, after the placement is restored). The content is moved into a
// scroll area once, when its minimum size exceeds the free area.
void WindowFitToScreen(QWidget* window);

// The object name of that scroll area, for tests.
inline constexpr const char* kWindowScrollName = "WindowScroll";

}  // namespace santei::ui
