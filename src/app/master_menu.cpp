#include "app/master_menu.h"

#include <QString>

#include "screens/basic_data/esan_kihon_f.h"
#include "ui/dialogs.h"

namespace santei::app {

int PMenu_YesInpCall(MasterMenuPieces& pieces) {
    const int index = ui::AskChoice(kMasterTitle, kMasterItems, kMasterFontSize, kMasterHelpTopic);
    MenuSel(index, pieces);
    return index;
}

void MenuSel(int index, MasterMenuPieces& pieces) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const int slot = index + 1;
        const SanteiEditResult edited = SanteiEditCall(
            pieces.state.files, slot, pieces.editor,
            slot == kSlotDri ? &pieces.state.tables.EiyUnit : nullptr);
        if (!edited.load.message.empty()) ui::MsgInfo(QString::fromStdString(edited.load.message));
        break;
    }
    case 4: {
        const CompTestResult result =
            CompTest(pieces.state, pieces.questions, pieces.editor, SanteiSettingsOfProgram());
        if (!result.message.empty()) ui::MsgInfo(QString::fromStdString(result.message));
        break;
    }
    case 5:
        ui::KihonEdit(pieces.state);
        break;
    default:
        break;
    }
}

}  // namespace santei::app
