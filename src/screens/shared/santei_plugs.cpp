/*
 * Keeps the program's single set of plugs, built on first use.
 */
#include "screens/shared/santei_plugs.h"

namespace santei::ui {

SanteiPlugs& SanteiPlugsOfProgram() {
    static SanteiPlugs plugs;
    return plugs;
}

}  // namespace santei::ui
