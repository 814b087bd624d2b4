// The program's own share of the start-up, piece by piece: the settings the
// start reads, the folder set with the data folder, the reference table
// slots and opening the register. The whole-process figure (against an empty
// Qt window) comes from the start-up ratio script; these show which piece
// moved when it changes.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/folders.h"
#include "common/settings.h"
#include "engine/santei_files.h"
#include "register/td_m1.h"
#include "register/unattended_ports.h"

namespace {

using namespace santei;
namespace fs = std::filesystem;

const std::string kData = SANTEI_DATA_SOURCE;

// A settings file as a dietitian's machine has it after some use, last
// written well before this start.
std::string UsedSettingsFile(const QTemporaryDir& dir) {
    const std::string path = dir.path().toStdString() + "/santei.INI";
    IniFile file(path);
    for (int form = 0; form < 40; ++form)
        for (int key = 0; key < 12; ++key)
            file.WriteStr("Form" + std::to_string(form), "Key" + std::to_string(key),
                          "1,2,3,4,5,6,7,8,9,10");
    file.WriteStr("ESanMenuF", "SoundOnFlg", "1");
    file.WriteStr("ESantei", "SanteiFileName", "my食事摂取基準.csv");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return path;
}

// The settings reads of one start: about thirty values of several sections.
void BM_SettingsReadsOfAStart(benchmark::State& bench) {
    QTemporaryDir dir;
    SettingsFileSet(UsedSettingsFile(dir));
    for (auto _ : bench)
        for (int i = 0; i < 30; ++i)
            benchmark::DoNotOptimize(IniReadStr("Form" + std::to_string(i), "Key3", ""));
    SettingsFileSet("");
}
BENCHMARK(BM_SettingsReadsOfAStart)->Unit(benchmark::kMicrosecond);

// The folder set of an installation whose data folder was copied before.
void BM_FolderSetOfAnInstallation(benchmark::State& bench) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    fs::create_directories(root + "/app");
    fs::copy(kData + "/TolvikData", root + "/TolvikData", fs::copy_options::recursive);
    ::setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
    const std::string program = root + "/app/santei";
    FolderPathsReset();
    DataFolderSetup("/TolvikData", program);
    for (auto _ : bench) {
        FolderPathsReset();
        benchmark::DoNotOptimize(DataFolderSetup("/TolvikData", program));
    }
    FolderPathsReset();
}
BENCHMARK(BM_FolderSetOfAnInstallation)->Unit(benchmark::kMicrosecond);

// The check of the reference table slots the start makes before any window.
void BM_ReferenceTableSlots(benchmark::State& bench) {
    for (auto _ : bench) {
        SanteiFilesState files;
        benchmark::DoNotOptimize(SanteiFilesInit(files, kData + "/btext", SanteiSettings{}));
    }
}
BENCHMARK(BM_ReferenceTableSlots)->Unit(benchmark::kMicrosecond);


// Opening a register that is there (made once before the loop).
void BM_RegisterOpen(benchmark::State& bench) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    NoQuestions asker;
    NoSettings settings;
    TD_M1(settings, asker, DatabasePlaces{folder, folder, "", {}}).MyDatabaseConnect(folder);
    for (auto _ : bench) {
        TD_M1 module(settings, asker, DatabasePlaces{folder, folder, "", {}});
        module.MyDatabaseConnect(folder);
        benchmark::DoNotOptimize(module.connected());
        module.DataModuleDestroy();
    }
}
BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
