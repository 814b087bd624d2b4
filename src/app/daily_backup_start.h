#pragma once
// The register file's copy of the day, made by the first start of each day
// before the main menu opens (register/register_backup.h). A copy that
// cannot be made is told once a day, with the reason; the start goes on and
// the register is untouched.
#include <string>

namespace santei::app {

void DailyBackupAtStart(const std::string& databaseFolder);

}  // namespace santei::app
