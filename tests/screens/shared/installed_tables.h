#pragma once
// The calculation tables of the installation, copied into a folder of the
// test's own (so that saving a table never touches the build) and loaded
// into the state as the program loads them at start.
#include <QString>
#include <filesystem>

#include "engine/engine_state.h"
#include "engine/santei_files.h"

namespace santei::testing {

// False when the copied tables do not pass the start-up check.
inline bool InstalledTablesLoad(EngineState& state, const QString& folder) {
    std::filesystem::copy(SANTEI_PROGRAM_DIR "/btext", folder.toStdString(),
                          std::filesystem::copy_options::recursive);
    if (!SanteiFilesInit(state.files, folder.toStdString(), SanteiSettings{}).ok) return false;
    for (int slot : {kSlotDri, kSlotComposition, kSlotWeightedAverage})
        SanteiLoad(state.files, slot, slot == kSlotDri ? &state.tables.EiyUnit : nullptr);
    return true;
}

}  // namespace santei::testing
