#pragma once
// A person register in a temporary folder, set up as the person screens'
// tests need it: the settings file in the same folder, Qt's test paths, the
// sounds off and the clock at a fixed moment. Made in init() and destroyed
// in cleanup(), after the test's own screens and state.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "../../register/register_doubles.h"
#include "common/dates.h"
#include "common/settings.h"
#include "register/person_register.h"
#include "register/td_m1.h"
#include "ui/sounds.h"

namespace santei::testing {

struct TempRegister {
    explicit TempRegister(double now) {
        ui::SoundOn = false;
        QStandardPaths::setTestModeEnabled(true);
        SetClockForTests(now);
        SettingsFileSet(dir.filePath("santei.INI").toStdString());
        const std::string folder = dir.path().toStdString();
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        module->MyDatabaseConnect(folder);
        reg = std::make_unique<PersonRegister>(*module);
    }
    ~TempRegister() {
        reg.reset();
        module.reset();
        SettingsFileSet("");
        SetClockForTests(-1);
    }
    TempRegister(const TempRegister&) = delete;
    TempRegister& operator=(const TempRegister&) = delete;

    QTemporaryDir dir;
    ScriptedAsker asker;  // no answers: every question is declined
    MemorySettings settings;
    std::unique_ptr<TD_M1> module;
    std::unique_ptr<PersonRegister> reg;
};

}  // namespace santei::testing
