#pragma once
// Window positions and sizes kept per user (QSettings), restored when a form
// opens and stored when it closes. Kept apart from the settings file beside
// the program, as the original keeps them in the user's registry.
#include <QString>

class QWidget;

namespace santei::ui {

// Restores the saved position and size of the window's inside (its frame
// is the window manager's); false when none was saved (the
// caller then places the window itself). A position off every screen is
// pulled back onto the primary screen.
bool WindowPlacementRestore(QWidget* window, const QString& formName);
void WindowPlacementSave(const QWidget* window, const QString& formName);

}  // namespace santei::ui
