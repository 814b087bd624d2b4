#pragma once
// The start of the program in its fixed order: folders, the reference table
// slots (a missing chosen table ends the start here), the single-instance
// lock, the titles, the data folders and the database folder, the data
// module with the register file's copy of the day, the main menu and the
// basic data defaults; then the event loop and,
// on the way out, the database folder stored and the lock released.
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "app/seam_answers.h"
#include "app/single_instance.h"
#include "engine/engine_state.h"
#include "register/program_settings.h"

namespace santei {
class TD_M1;
}

namespace santei::app {

class TESanMenuF;

enum class StartOutcome {
    Started,         // the main menu is up
    AlreadyRunning,  // another program holds the lock: end at once, silently
    TableMissing,    // a chosen reference table is missing (the message was shown)
    FolderFailed,    // a folder could not be created (the message was shown)
    DatabaseGaveUp,  // the user gave up looking for the database folder
};

// The exit status of a start that did not reach the event loop.
int StartExitCode(StartOutcome outcome);

struct StartupOptions {
    std::string programFile;             // empty: the running program
    std::vector<std::string> arguments;  // command-line arguments, program name excluded
    QString lockFolder;                  // empty: the user's runtime folder
};

class SanteiStartup {
public:
    explicit SanteiStartup(StartupOptions options = {});
    ~SanteiStartup();
    SanteiStartup(const SanteiStartup&) = delete;
    SanteiStartup& operator=(const SanteiStartup&) = delete;

    // Runs the start-up up to the shown main menu.
    StartOutcome Start();
    // The event loop until the main menu closes, then Finish; the exit status.
    int Run();
    // Stores the database folder, frees the forms and releases the lock
    // (once; the destructor calls it too).
    void Finish();

    EngineState& State() { return state_; }
    TD_M1* DataModule() { return data_.get(); }
    TESanMenuF* MainMenu() { return menu_.get(); }
    const SingleInstance& Lock() const { return lock_; }

private:
    StartupOptions options_;
    EngineState state_;
    SingleInstance lock_;
    ProgramSettingsPort settingsPort_;
    SeamFolderAsker asker_;
    std::unique_ptr<TD_M1> data_;
    std::unique_ptr<TESanMenuF> menu_;
    bool finished_ = false;
};

}  // namespace santei::app
