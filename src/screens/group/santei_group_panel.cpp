#include "screens/group/santei_group_panel.h"

#include <QDir>
#include <QVBoxLayout>

#include "common/dates.h"
#include "engine/group_table.h"
#include "register/qt_text.h"
#include "reports/grid_edit.h"
#include "screens/group/ejin_in_kouse_f.h"
#include "screens/group/jinkousei_fm.h"
#include "ui/dialogs.h"

namespace santei::ui {

TSanteiGroupPanel::TSanteiGroupPanel(EngineState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    setObjectName("GroupPage");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    JinkFm = new TJinkouseiFm(state_, this);
    JinkFm->RuleTextSet(kGroupPageRule);
    column->addWidget(JinkFm, 1);
    // "人員構成表" of the page: the composition dialog's rows go into the table.
    connect(JinkFm, &TJinkouseiFm::JinKouseRequested, this, [this] {
        if (JinKouse_Call(groupName_, Q(state_.files.BTextFolder), this)) JinKouse2Grp(JinkFm->Grid());
    });
    editor_ = [this](const QString& path, const QStringList& lines) {
        return reports::GridEditLines(path, lines, {}, static_cast<int>(lines.size()), 1, this);
    };
}

QString TSanteiGroupPanel::GroupFolder() const {
    return QDir(Q(state_.files.BTextFolder)).filePath(kGroupFolder);
}

void TSanteiGroupPanel::JinMLoad(const std::string& jinM) { JinkFm->JinMLoad(jinM); }

void TSanteiGroupPanel::GroupNameSet(const QString& name) {
    groupName_ = name;
    JinkFm->GroupNameSet(name);
}

std::string TSanteiGroupPanel::JinM() const { return JinkFm->JinM(); }

bool TSanteiGroupPanel::Calculate(int method, GroupCalcResult& result) {
    result = GroupCalc(state_, JinkFm->CalcRows(), method);
    if (!result.error.empty()) {
        MsgInfo(Q(result.error));
        return false;
    }
    if (result.totalPersons <= 0) {
        MsgInfo(kGroupNothingText);
        return false;
    }
    return true;
}

QString TSanteiGroupPanel::ResultOffer(const QString& groupName, const GroupCalcResult& result) {
    QDir().mkpath(GroupFolder());
    const QString path =
        QDir(GroupFolder()).filePath(Q(GroupResultFileName(Std(groupName), Now())));
    return editor_ ? editor_(path, Q(result.lines)) : QString();
}

QString TSanteiGroupPanel::GroupFileStore(const QString& groupName, double day) {
    const QString path = QDir(GroupFolder()).filePath(Q(GroupCalcFileName(Std(groupName), day)));
    return JinkFm->GroupFileSave(path) ? path : QString();
}

}  // namespace santei::ui
