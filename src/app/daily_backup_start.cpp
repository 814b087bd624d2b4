#include "app/daily_backup_start.h"

#include <cmath>
#include <exception>

#include "common/backup_retention.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "register/qt_text.h"
#include "register/register_backup.h"
#include "ui/cursors.h"
#include "ui/dialogs.h"

namespace santei::app {

namespace k = settings_keys;

void DailyBackupAtStart(const std::string& databaseFolder) {
    try {
        const int today = static_cast<int>(std::floor(Now()));
        // A day that has its copy costs this one test and nothing more.
        if (!DailyBackupDue(databaseFolder, today)) return;
        const BackupKeep keep =
            BackupKeepClamped({IniReadInt(k::kEsanInit, k::kBackupDays, k::kBackupDaysDefault),
                               IniReadInt(k::kEsanInit, k::kBackupWeeks, k::kBackupWeeksDefault)});
        DailyBackupResult result;
        {
            const ui::WaitCursorScope wait;
            result = DailyBackup(databaseFolder, today, keep);
        }
        if (result.outcome != DailyBackupResult::Outcome::Failed) return;
        const std::string day = DateText(1, today);
        if (IniReadStr(k::kD_M1, k::kBackupFailTold, "") == day) return;
        ui::MsgInfo(Q(DailyBackupFailedText(databaseFolder, result.reason)));
        IniWriteStr(k::kD_M1, k::kBackupFailTold, day);
    } catch (const std::exception&) {
        // The copy is a service of the start, never a reason to stop it.
    }
}

}  // namespace santei::app
