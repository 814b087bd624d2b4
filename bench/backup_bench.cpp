// The register file's own backups on a register of 100,000 persons, each
// with a body row, a target row and a history row: the copy of the day made
// by the first start of a day, the test a later start of the same day makes
// (one file-exists test), and the quick check that opening the register
// adds.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/dates.h"
#include "common/format.h"
#include "register/register_backup.h"
#include "register/sqlite_file.h"
#include "register/td_m1.h"
#include "register/unattended_ports.h"

namespace {

using namespace santei;

constexpr int kPersons = 100000;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& Text(int at, const std::string& text) {
        sqlite3_bind_text(stmt_, at, text.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Number(int at, double value) {
        sqlite3_bind_double(stmt_, at, value);
        return *this;
    }
    void Run() {
        if (sqlite3_step(stmt_) != SQLITE_DONE) throw std::runtime_error("insert failed");
        sqlite3_reset(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The register made by the program, then filled in one transaction.
struct Register {
    QTemporaryDir dir;
    std::string folder;
    std::uintmax_t bytes = 0;

    Register() {
        folder = dir.path().toStdString();
        {
            NoQuestions asker;
            NoSettings settings;
            TD_M1(settings, asker, DatabasePlaces{folder, folder, "", {}}).MyDatabaseConnect(folder);
        }
        sqlite3* db = nullptr;
        sqlite3_open_v2(RegisterFileOf(folder).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        {
            Statement person(db, "INSERT INTO kdata (kcode, name, yomi, sex, bday, tosi, tday, chikucood, br0) "
                                 "VALUES (?, ?, ?, ?, '1960-04-01', ?, '2024-05-01', ?, 'memo')");
            Statement body(db, "INSERT INTO k_karada (kcode, hkday, kyoudo, sinchou, taijyu, fukui, bmi) "
                               "VALUES (?, '2024-05-01', 1, ?, ?, 84, ?)");
            Statement target(db, "INSERT INTO k_msav (kcode, hsday, taijyu, kcal, prot, fat, carbo) "
                                 "VALUES (?, '2024-05-01', ?, 1800, 65, 50, 250)");
            Statement history(db, "INSERT INTO k_byou2 (kcode, hkday, bi0, bm0) VALUES (?, '2024-05-01', 3, ?)");
            for (int i = 0; i < kPersons; ++i) {
                const std::string code = Format("01%.2d%.2d%.4d", 22 + i / 40000, 1 + i / 4000 % 10, i % 4000 + 1);
                const double height = 150 + i % 40, weight = 45 + i % 50;
                person.Text(1, code).Text(2, Format("山田　花子%d", i)).Text(3, "ﾔﾏﾀﾞ ﾊﾅｺ").Number(4, i % 2)
                    .Number(5, 30 + i % 50).Text(6, Format("A%d", i % 100)).Run();
                body.Text(1, code).Number(2, height).Number(3, weight)
                    .Number(4, weight / (height / 100) / (height / 100)).Run();
                target.Text(1, code).Number(2, weight).Run();
                history.Text(1, code).Text(2, "朝食を抜くことが多い。間食は控えめ。").Run();
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        bytes = std::filesystem::file_size(RegisterFileOf(folder));
    }
};

Register& Shared() {
    static Register r;
    return r;
}

const int kToday = static_cast<int>(DayNumber(2024, 5, 10));

// The first start of a day: today's copy made (and the retention applied).
void BM_DailyBackup(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(BackupFolderOf(r.folder) + "/" + DailyBackupName(kToday));
        state.ResumeTiming();
        const DailyBackupResult result = DailyBackup(r.folder, kToday, {});
        if (result.outcome != DailyBackupResult::Outcome::Made) state.SkipWithError(result.reason.c_str());
    }
    state.counters["MB"] = static_cast<double>(r.bytes) / 1e6;
}
BENCHMARK(BM_DailyBackup)->Unit(benchmark::kMillisecond)->Iterations(10);

// A later start of the same day: what it asks before anything else.
void BM_DailyBackupAlreadyMade(benchmark::State& state) {
    Register& r = Shared();
    DailyBackup(r.folder, kToday, {});
    for (auto _ : state) benchmark::DoNotOptimize(DailyBackupDue(r.folder, kToday));
}
BENCHMARK(BM_DailyBackupAlreadyMade)->Unit(benchmark::kMicrosecond);

// The check that opening the register adds.
void BM_RegisterQuickCheck(benchmark::State& state) {
    Register& r = Shared();
    for (auto _ : state) {
        const SqliteFileHealth health = SqliteFileCheck(RegisterFileOf(r.folder), CheckDepth::Quick, true);
        if (!health.good()) state.SkipWithError(health.detail.c_str());
    }
}
BENCHMARK(BM_RegisterQuickCheck)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opening the register as the start does, the check included.
void BM_RegisterOpen(benchmark::State& state) {
    Register& r = Shared();
    NoQuestions asker;
    NoSettings settings;
    for (auto _ : state) {
        TD_M1 module(settings, asker, DatabasePlaces{r.folder, r.folder, "", {}});
        module.MyDatabaseConnect(r.folder);
        benchmark::DoNotOptimize(module.connected());
    }
}
BENCHMARK(BM_RegisterOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
