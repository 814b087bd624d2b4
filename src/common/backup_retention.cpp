#include "common/backup_retention.h"

#include <algorithm>
#include <map>

namespace santei {

BackupKeep BackupKeepClamped(BackupKeep keep) {
    keep.days = std::clamp(keep.days, kBackupDaysMin, kBackupDaysMax);
    keep.weeks = std::clamp(keep.weeks, kBackupWeeksMin, kBackupWeeksMax);
    return keep;
}

std::vector<int> BackupDatesToDelete(const std::vector<int>& copies, int today, BackupKeep keep) {
    keep.days = std::max(keep.days, 1);
    keep.weeks = std::max(keep.weeks, 0);
    const int oldestDaily = today - keep.days + 1;
    // The oldest copy of each weekly span; span 0 lies just before the daily days.
    std::map<int, int> oldestOfSpan;
    for (int date : copies) {
        if (date >= oldestDaily) continue;
        const int span = (oldestDaily - 1 - date) / 7;
        if (span >= keep.weeks) continue;
        auto [at, added] = oldestOfSpan.try_emplace(span, date);
        if (!added) at->second = std::min(at->second, date);
    }
    std::vector<int> doomed;
    for (int date : copies) {
        if (date >= oldestDaily) continue;
        const int span = (oldestDaily - 1 - date) / 7;
        if (span < keep.weeks && oldestOfSpan[span] == date) continue;
        doomed.push_back(date);
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    return doomed;
}

}  // namespace santei
