#include "ui/screen_seam.h"

#include <QCoreApplication>
#include <QDialog>

#include "ui/cursors.h"

namespace santei::ui {

namespace {

class RealScreens : public ScreenService {
public:
    int Run(QDialog& form) override {
        const WaitCursorPause arrow;  // a window opened during a wait is used with the arrow
        return form.exec();
    }
};

RealScreens realScreens;
ScreenService* installed = nullptr;

}  // namespace

int ScreenExec(QDialog& form) {
    return (installed ? *installed : static_cast<ScreenService&>(realScreens)).Run(form);
}

ScriptedScreens::ScriptedScreens() : previous_(installed) { installed = this; }

ScriptedScreens::~ScriptedScreens() { installed = previous_; }

ScriptedScreens& ScriptedScreens::Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

int ScriptedScreens::Run(QDialog& form) {
    shown_ << form.objectName();
    form.setResult(QDialog::Rejected);
    // Modal as exec() makes it, so that other windows are blocked as for
    // the user.
    if (form.windowModality() == Qt::NonModal) form.setWindowModality(Qt::ApplicationModal);
    form.show();
    QCoreApplication::processEvents();
    if (steps_.empty()) {
        ++unanswered_;
    } else {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(form);
    }
    // A form left open is closed as the window's close box closes it.
    if (form.isVisible()) form.close();
    if (form.isVisible()) form.hide();
    return form.result();
}

}  // namespace santei::ui
