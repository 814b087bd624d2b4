#include "register/database_folder.h"

#include <QDir>

#include "common/format.h"
#include "register/qt_text.h"

namespace santei {

std::string JoinFolder(const std::string& base, const std::string& subFolder) {
    QString sub = Q(subFolder);
    sub.replace('\\', '/');
    while (sub.startsWith('/')) sub.remove(0, 1);
    if (sub.isEmpty()) return QDir::cleanPath(Q(base)).toStdString();
    return QDir::cleanPath(Q(base) + "/" + sub).toStdString();
}

bool DBaseDir_CopyInit(const DatabasePlaces& places, const std::string& subFolder) {
    if (places.fixedFolder.empty()) return true;
    const std::string fixed = JoinFolder(places.fixedFolder, subFolder);
    const std::string source = JoinFolder(places.parentFolder, subFolder);
    // A failed copy leaves nothing behind, so the next start tries again.
    return FolderCopyWhenMissing(source, fixed) != FolderCopyOutcome::Failed;
}

std::string DBaseDir_Get(const DatabasePlaces& places, SettingsPort& settings, FolderAsker& asker,
                         const std::string& section, const std::string& subFolder) {
    std::string candidate = JoinFolder(places.parentFolder, subFolder);
    if (!FolderExists(candidate)) candidate = JoinFolder(places.programFolder, subFolder);
    if (!places.userFolder.empty()) {
        candidate = JoinFolder(places.userFolder, subFolder);
        try {
            FolderEnsure(candidate);
        } catch (const FolderError&) {
            // DBaseDir_Check asks for another folder, as for any missing one.
        }
    }
    if (places.arguments.size() >= 2 && FolderExists(places.arguments[0]))
        candidate = places.arguments[0];
    std::string folder = settings.readStr(section, kFolderKey, candidate);
    if (folder.empty()) folder = candidate;
    return DBaseDir_Check(folder, places, asker);
}

std::string DBaseDir_Check(const std::string& start, const DatabasePlaces& places,
                           FolderAsker& asker) {
    std::string folder = start;
    while (!FolderExists(folder)) {
        if (!asker.askContinue(kFolderQuestionTitle, Format(kFolderMissingText, folder))) return {};
        folder = asker.chooseFolder(kFolderChooserTitle,
                                    JoinFolder(places.programFolder, kDatabaseSubFolder));
        // A cancelled chooser, or one that gives a folder that is not there,
        // ends the search.
        if (!FolderExists(folder)) return {};
    }
    return folder;
}

bool DBaseDir_RegisterAgreed(const std::string& folder, const std::string& registerFile,
                             const DatabasePlaces& places, FolderAsker& asker, bool usedBefore) {
    if (FileExists(JoinFolder(folder, registerFile))) return true;
    const std::string clean = JoinFolder(folder, "");
    for (const std::string& base : {places.parentFolder, places.programFolder, places.userFolder})
        if (!usedBefore && !base.empty() && clean == JoinFolder(base, kDatabaseSubFolder))
            return true;
    return asker.askNewRegister(kFolderQuestionTitle, Format(kNewRegisterText, clean));
}

bool DBaseDir_Remembered(const std::string& folder, SettingsPort& settings,
                         const std::string& section) {
    const std::string stored = settings.readStr(section, kFolderKey, "");
    return !stored.empty() && JoinFolder(stored, "") == JoinFolder(folder, "");
}

}  // namespace santei
