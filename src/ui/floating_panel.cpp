#include "ui/floating_panel.h"

#include <QBoxLayout>
#include <QFrame>
#include <QMouseEvent>
#include <QSizeGrip>

#include <algorithm>

namespace santei::ui {

namespace {

// Drags the panel by its title.
class TitleDrag : public QObject {
public:
    TitleDrag(QWidget& panel, QObject* parent) : QObject(parent), panel_(panel) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            grab_ = mouse->globalPosition().toPoint() - panel_.pos();
            dragging_ = true;
            return true;
        }
        case QEvent::MouseMove:
            if (!dragging_) return false;
            panel_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grab_);
            FloatingPanelKeepInside(panel_);
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    QWidget& panel_;
    QPoint grab_;
    bool dragging_ = false;
};

}  // namespace

void FloatingPanelMake(QFrame& panel, QWidget& title, QBoxLayout& layout) {
    // A sub-window, so that the size grip resizes the panel, not the window.
    panel.setWindowFlags(panel.windowFlags() | Qt::SubWindow);
    title.setCursor(Qt::SizeAllCursor);
    title.installEventFilter(new TitleDrag(panel, &title));
    layout.addWidget(new QSizeGrip(&panel), 0, Qt::AlignRight | Qt::AlignBottom);
}

void FloatingPanelKeepInside(QWidget& panel) {
    const QWidget* parent = panel.parentWidget();
    if (!parent) return;
    const QSize room = parent->size();
    const int width = std::clamp(panel.width(), std::min(panel.minimumSizeHint().width(), room.width()),
                                 room.width());
    const int height = std::clamp(panel.height(),
                                  std::min(panel.minimumSizeHint().height(), room.height()),
                                  room.height());
    const int left = std::clamp(panel.x(), 0, room.width() - width);
    const int top = std::clamp(panel.y(), 0, room.height() - height);
    panel.setGeometry(left, top, width, height);
}

}  // namespace santei::ui
