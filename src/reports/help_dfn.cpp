#include "reports/help_dfn.h"

#include <memory>

#include "reports/help_dfn_f.h"

namespace santei::reports {

namespace {
std::unique_ptr<THelpDfnF>& Instance() {
    static std::unique_ptr<THelpDfnF> viewer;
    return viewer;
}
}  // namespace

void HelpDfnFCreate(QWidget* owner) { Instance() = std::make_unique<THelpDfnF>(owner); }

void HelpDfnFree() { Instance().reset(); }

THelpDfnF& HelpDfnF() {
    if (!Instance()) HelpDfnFCreate();
    return *Instance();
}

bool DfnViewerShow(const QString& title, int layout) {
    return HelpDfnF().DfnViewerShow(title, layout);
}

}  // namespace santei::reports
