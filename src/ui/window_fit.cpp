#include "ui/window_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace santei::ui {
namespace {

constexpr const char* kScrolledProperty = "santeiContentScrolled";
// Before a window manager has framed the window its frame is unknown; a
// title bar and borders of this size are kept free.
constexpr int kFrameTop = 32;
constexpr int kFrameSide = 4;
// The least height of a window whose content scrolls.
constexpr int kScrolledLeastHeight = 400;

QScreen* ScreenOf(const QWidget* window) {
    if (QScreen* s = QGuiApplication::screenAt(window->geometry().center())) return s;
    if (QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// Moves the window's layout, with everything in it and every other child
// widget, into a scroll area that becomes the window's only content.
void ContentIntoScrollArea(QWidget* window) {
    auto* content = new QWidget;
    content->setObjectName("ScrolledContent");
    content->setMinimumSize(window->minimumSize());
    const QList<QWidget*> loose = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    content->setLayout(window->layout());  // takes the layout and the widgets it manages
    for (QWidget* child : loose)
        if (child->parentWidget() == window && !child->isWindow()) {
            const QPoint at = child->pos();
            const bool visible = !child->isHidden();
            child->setParent(content);
            child->move(at);
            child->setVisible(visible);
        }
    window->setMinimumSize(0, 0);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(kWindowScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window->setProperty(kScrolledProperty, true);
}

}  // namespace

void WindowFitToScreen(QWidget* window) {
    if (!window || !window->isWindow()) return;
    const QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    const QRect frame = window->frameGeometry(), inside = window->geometry();
    const bool framed = frame != inside;
    const int top = framed ? inside.top() - frame.top() : kFrameTop;
    const int left = framed ? inside.left() - frame.left() : kFrameSide;
    const int right = framed ? frame.right() - inside.right() : kFrameSide;
    const int bottom = framed ? frame.bottom() - inside.bottom() : kFrameSide;
    const QSize room(free.width() - left - right, free.height() - top - bottom);
    if (room.width() <= 0 || room.height() <= 0) return;

    const QSize needed = window->minimumSizeHint().expandedTo(window->minimumSize());
    if ((needed.width() > room.width() || needed.height() > room.height()) && window->layout() &&
        !window->property(kScrolledProperty).toBool()) {
        ContentIntoScrollArea(window);
        // Room for the scroll bar beside the content, so that only one way scrolls.
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
        const int wanted = std::min(room.width(), std::max(inside.width(), needed.width() + bar));
        if (wanted > inside.width()) window->resize(wanted, inside.height());
        // Shrunk by the user, it keeps its width (one way scrolls) and
        // enough height to work in.
        window->setMinimumSize(std::min(needed.width() + bar, room.width()),
                               std::min({needed.height(), room.height(), kScrolledLeastHeight}));
    }

    // A window not placed yet keeps the system's placement (centred on its
    // owner); one that is fits its size only.
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QSize fitted = window->size().boundedTo(room);
        if (fitted != window->size()) window->resize(fitted);
        return;
    }
    QRect placed = window->geometry();
    placed.setSize(placed.size().boundedTo(room));
    const QRect allowed(free.left() + left, free.top() + top, room.width(), room.height());
    if (placed.right() > allowed.right()) placed.moveRight(allowed.right());
    if (placed.bottom() > allowed.bottom()) placed.moveBottom(allowed.bottom());
    if (placed.left() < allowed.left()) placed.moveLeft(allowed.left());
    if (placed.top() < allowed.top()) placed.moveTop(allowed.top());
    if (placed != window->geometry()) window->setGeometry(placed);
}

}  // namespace santei::ui
