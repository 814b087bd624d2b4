#pragma once
// Plugs the screens that the target calculation screen opens but that are
// built beside it (the food balance screen, the meal survey sheet) into
// its plug table; the start-up calls it once before the main menu.
namespace santei::app {

void SanteiPlugsInstall();

}  // namespace santei::app
