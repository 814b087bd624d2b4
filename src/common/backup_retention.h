#pragma once
// Which daily copies of the register to keep: the last days in full, and one
// copy a week for some weeks before them. Dates are whole day numbers
// (common/dates.h), so that a test can walk through as many days as it likes.
#include <vector>

#include "common/settings_keys.h"

namespace santei {

struct BackupKeep {
    int days = settings_keys::kBackupDaysDefault;    // every copy of the last `days` days, today's among them
    int weeks = settings_keys::kBackupWeeksDefault;  // one copy for each of the `weeks` weeks before those
};

// The limits the basic data screen offers; a stored value outside them is
// brought inside. No setting is 0: the settings file reads a stored 0 as
// "not set" and gives the default.
inline constexpr int kBackupDaysMin = 1;
inline constexpr int kBackupDaysMax = 60;
inline constexpr int kBackupWeeksMin = 1;
inline constexpr int kBackupWeeksMax = 52;
BackupKeep BackupKeepClamped(BackupKeep keep);

// The dates of `copies` to delete on `today`. Kept are every copy of the last
// `keep.days` days and, in each of the `keep.weeks` seven-day spans before
// them (counted back from the oldest kept day), the oldest copy of the span.
// A copy thus enters the first span the day it leaves the daily ones and
// stays there until it moves on to the next span, so the weekly copies stay
// a week apart and none of them is replaced while it is still within its
// week. Older copies go; a copy dated after today (a clock set back) stays.
// Today's copy is kept whatever the numbers say.
std::vector<int> BackupDatesToDelete(const std::vector<int>& copies, int today, BackupKeep keep);

}  // namespace santei
