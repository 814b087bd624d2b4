#include "register/program_settings.h"

#include "common/folders.h"
#include "common/settings.h"

namespace santei {

std::string ProgramSettingsPort::readStr(const std::string& section, const std::string& key,
                                         const std::string& defaultValue) {
    return IniReadStr(section, key, defaultValue);
}

void ProgramSettingsPort::writeStr(const std::string& section, const std::string& key,
                                   const std::string& value) {
    IniWriteStr(section, key, value);
}

DatabasePlaces ProgramDatabasePlaces(const std::vector<std::string>& arguments) {
    FolderPathsInit();
    const FolderSet& f = Folders();
    return DatabasePlaces{f.ProgramFolder, f.ParentFolder, FixedDataRoot(), arguments,
                          f.UserDataFolder};
}

}  // namespace santei
