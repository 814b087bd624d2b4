#pragma once
// The temporary folder the print tests print into. With SANTEI_KEEP_PRINTS=1
// it stays after the run, and its place is told, to look at the prints.
#include <QTemporaryDir>
#include <QtGlobal>

namespace santei::testing {

// False when the folder could not be made.
inline bool PrintFolderReady(QTemporaryDir& dir) {
    if (!dir.isValid()) return false;
    if (qEnvironmentVariableIsSet("SANTEI_KEEP_PRINTS")) {
        dir.setAutoRemove(false);
        qInfo("prints in %s", qPrintable(dir.path()));
    }
    return true;
}

}  // namespace santei::testing
