// Which daily copies of the register stay, walked through day by day as the
// program would: a copy made on each day the program starts, then the
// retention applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "common/backup_retention.h"

namespace santei {
namespace {

// Day 1 is the first day with a copy; `skipped` days have no start.
std::set<int> Walk(int lastDay, BackupKeep keep, const std::set<int>& skipped = {}) {
    std::set<int> copies;
    for (int today = 1; today <= lastDay; ++today) {
        if (!skipped.count(today)) copies.insert(today);
        const std::vector<int> present(copies.begin(), copies.end());
        for (int day : BackupDatesToDelete(present, today, keep)) {
            EXPECT_TRUE(copies.count(day)) << "day " << today << " deletes a copy that is not there";
            copies.erase(day);
        }
        // Today's copy is never the one deleted, and the count stays bounded.
        if (!skipped.count(today)) {
            EXPECT_TRUE(copies.count(today)) << "day " << today;
        }
        EXPECT_LE(static_cast<int>(copies.size()), keep.days + keep.weeks) << "day " << today;
    }
    return copies;
}

std::set<int> Range(int from, int to) {
    std::set<int> days;
    for (int d = from; d <= to; ++d) days.insert(d);
    return days;
}

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST(BackupRetention, FortyDaysOfStartsKeepAWeekInFullAndFourWeeklyCopies) {
    // Days 34..40 in full; before them one copy a week, each a week apart:
    // the copy of day 1 reached the weekly spans first and was followed by
    // the one of day 8, 15, ... until day 1 fell out after 7 + 28 days.
    EXPECT_EQ(Walk(40, {7, 4}), Union({8, 15, 22, 29}, Range(34, 40)));
}

TEST(BackupRetention, ADayWithoutAStartMovesTheWeeklyCopiesOnByADay) {
    // No start on day 22: the first span takes the copy of day 23 when it
    // comes free, and the weekly copies go on a week apart from there.
    EXPECT_EQ(Walk(40, {7, 4}, {22}), Union({8, 15, 23, 30}, Range(34, 40)));
}

TEST(BackupRetention, AWeekendWithoutStartsLosesNoWeeklyCopy) {
    std::set<int> weekends;
    for (int d = 6; d <= 40; d += 7) weekends.insert({d, d + 1});
    const std::set<int> kept = Walk(40, {7, 4}, weekends);
    // Within the last 7 days only the days with a start.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](int d) { return d >= 34; }), 5);
    // Four weekly copies, a week or more apart, none older than 7 + 28 days.
    std::vector<int> weekly;
    for (int d : kept)
        if (d < 34) weekly.push_back(d);
    ASSERT_EQ(weekly.size(), 4u);
    EXPECT_GE(weekly.front(), 40 - 34);
    for (std::size_t i = 1; i < weekly.size(); ++i) EXPECT_GE(weekly[i] - weekly[i - 1], 7);
}

TEST(BackupRetention, CasesOfOneDay) {
    const struct {
        const char* what;
        std::vector<int> copies;
        int today;
        BackupKeep keep;
        std::vector<int> deleted;
    } cases[] = {
        {"the daily days alone", {94, 95, 96, 97, 98, 99, 100}, 100, {7, 4}, {}},
        {"older than the weekly spans", {60, 65, 66, 100}, 100, {7, 4}, {60, 65}},
        {"the oldest of a span stays", {86, 87, 88, 90, 100}, 100, {7, 4}, {88, 90}},
        {"no weeks: only the days", {80, 92, 93, 94, 100}, 100, {7, 0}, {80, 92, 93}},
        {"days below one keep today's copy", {99, 100}, 100, {0, 0}, {99}},
        {"a copy dated after today stays", {100, 104}, 100, {1, 0}, {}},
        {"after a long pause everything old goes", {10, 11, 12, 100}, 100, {7, 4}, {10, 11, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BackupDatesToDelete(c.copies, c.today, c.keep), c.deleted) << c.what;
}

}  // namespace
}  // namespace santei
