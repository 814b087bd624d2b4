#pragma once
// The program's folder set laid out below a test's temporary folder, as if
// the program were installed there ("app/santei"), with Qt's test paths on;
// and the settings file kept in the same folder.
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include "common/folders.h"
#include "common/settings.h"
#include "ui/dfn_topics.h"

namespace santei::testing {

// Returns the tables folder ("btext") of the new folder set.
inline QString ProgramFoldersMake(const QString& root) {
    QStandardPaths::setTestModeEnabled(true);
    FolderPathsReset();
    FolderPathsInit((root + "/app/santei").toStdString());
    return QString::fromStdString(Folders().BTextFolder);
}

// Forgets the folder set and the help definitions read from its files.
inline void ProgramFoldersForget() {
    ui::DfnLookupForget();
    FolderPathsReset();
}

// An empty settings file "santei.INI" in `root`, for each test afresh.
inline void SettingsFileFresh(const QString& root) {
    SettingsFileSet((root + "/santei.INI").toStdString());
    QFile::remove(root + "/santei.INI");
}

}  // namespace santei::testing
