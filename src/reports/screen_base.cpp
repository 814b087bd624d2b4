#include "reports/screen_base.h"

#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>

#include "reports/form_image_print.h"
#include "ui/help.h"
#include "ui/window_fit.h"
#include "ui/window_placement.h"

namespace santei::reports {

template <class Window>
Screen<Window>::Screen(const ScreenInfo& info, QWidget* parent) : Window(parent), info_(info) {
    this->setWindowTitle(QString::fromUtf8(info_.caption));
}

template <class Window>
QString Screen<Window>::StatusText() const {
    if (statusText_) return statusText_->text();
    return statusBar_ ? statusBar_->currentMessage() : QString();
}

template <class Window>
bool Screen<Window>::HelpTopicShow() {
    if (!info_.helpTopic) return false;
    return ui::HelpShow(this, QString::fromUtf8(info_.helpTopic)) != nullptr;
}

template <class Window>
bool Screen<Window>::ScreenPrint() {
    return reports::ScreenPrint(this, info_.printOrientation);
}

template <class Window>
bool Screen<Window>::PlacementRestore() {
    placed_ = true;
    return ui::WindowPlacementRestore(this, QString::fromUtf8(info_.formName));
}

template <class Window>
QStatusBar* Screen<Window>::StatusLineMake(const QString& text, const QString& panel,
                                           bool sizeGrip) {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar1");
    statusBar_->setSizeGripEnabled(sizeGrip);
    if (panel.isEmpty()) {
        statusBar_->showMessage(text);
        return statusBar_;
    }
    statusText_ = new QLabel(text, statusBar_);
    statusText_->setObjectName("StatusText");
    statusBar_->addWidget(statusText_, 1);
    auto* fixed = new QLabel(panel, statusBar_);
    fixed->setObjectName("StatusPanel");
    statusBar_->addPermanentWidget(fixed);
    return statusBar_;
}

template <class Window>
void Screen<Window>::showEvent(QShowEvent* event) {
    Window::showEvent(event);
    if (!shown_) {
        shown_ = true;
        if (!placed_) PlacementRestore();
        ui::WindowFitToScreen(this);
        FirstShow();
    }
    EachShow();
}

template <class Window>
void Screen<Window>::hideEvent(QHideEvent* event) {
    if (shown_ && !event->spontaneous() && this->isWindow())
        ui::WindowPlacementSave(this, QString::fromUtf8(info_.formName));
    Window::hideEvent(event);
}

template class Screen<QDialog>;
template class Screen<QWidget>;

}  // namespace santei::reports
