#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace santei::ui {

namespace {
QString Key(const QString& formName) { return "WindowPlacement/" + formName; }
}  // namespace

bool WindowPlacementRestore(QWidget* window, const QString& formName) {
    if (!window) return false;
    QSettings settings("Tolvik", "santei");
    const QRect rect = settings.value(Key(formName)).toRect();
    if (!rect.isValid()) return false;
    QRect placed = rect;
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens())
        onScreen = onScreen || screen->availableGeometry().intersects(rect);
    if (!onScreen && QGuiApplication::primaryScreen())
        placed.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    // The inside of the window, not its frame: the frame is known only once
    // a window manager has shown the window, so frame positions would creep.
    window->setGeometry(placed);
    return true;
}

void WindowPlacementSave(const QWidget* window, const QString& formName) {
    if (!window) return;
    QSettings settings("Tolvik", "santei");
    settings.setValue(Key(formName), window->geometry());
}

}  // namespace santei::ui
