#pragma once
// The flat text buttons of the screens' tool bars and edit bars.
#include <QString>

class QToolButton;
class QWidget;

namespace santei::ui {

// A flat button with its object name and hint (none when null), reached by
// Tab but not taking the focus on a click.
QToolButton* FlatToolButton(const char* name, const QString& caption, const char* hint,
                            QWidget* parent);

}  // namespace santei::ui
