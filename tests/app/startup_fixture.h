#pragma once
// A start-up of the program on a temporary installation (app_fixture.h), as
// a new process would make it: the folder set and the settings file found
// afresh from the program's place.
#include <memory>

#include "app/startup.h"
#include "app_fixture.h"
#include "common/folders.h"
#include "common/settings.h"

inline std::unique_ptr<santei::app::SanteiStartup> StartupOn(const Installation& inst) {
    santei::FolderPathsReset();
    santei::SettingsFileSet("");
    santei::app::StartupOptions options;
    options.programFile = inst.ProgramFile().toStdString();
    options.lockFolder = inst.Runtime();
    return std::make_unique<santei::app::SanteiStartup>(options);
}
