#include "app/screen_plugs.h"

#include "engine/engine_state.h"
#include "screens/survey/ry_list0_f.h"
#include "screens/food_balance/ry_sbaransu_set_f.h"
#include "screens/shared/santei_plugs.h"

namespace santei::app {

void SanteiPlugsInstall() {
    ui::SanteiPlugs& plugs = ui::SanteiPlugsOfProgram();
    // The food balance screen with its header and comment panels; on OK its
    // text replaces state.BaransuText.
    plugs.foodBalance = [](EngineState& state, const PersonHeader& person, QWidget* owner) {
        return ui::SBaransu_Call(state, person, state.BaransuText, true, true, owner);
    };
    // The survey sheet reads the person header the body windows share; the
    // calculation screen's person stands in it while the sheet is open.
    plugs.surveySheet = [](EngineState& state, const PersonHeader& person, QWidget* owner) {
        const PersonHeader kept = state.KnjShare;
        state.KnjShare = person;
        ui::ChousaSeet_Call(state, owner);
        state.KnjShare = kept;
    };
}

}  // namespace santei::app
