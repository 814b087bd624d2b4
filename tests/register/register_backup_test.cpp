// The register file's own backups: a copy made while another program writes,
// the copy of the day and its retention, a backup folder that cannot be
// written, a damaged register refused on open and put back from its newest
// good copy, and the command line's backup and restore.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "../common/unprivileged.h"
#include "common/comma_text.h"
#include "common/format.h"
#include "register/register_backup.h"
#include "register/register_copy.h"
#include "register/register_health.h"
#include "register/sqlite_file.h"
#include "register/unattended_ports.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// One number out of a file, read as another program would.
long long Number(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    long long value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            value = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return value;
}

// Spoils the first page of the table's tree, as a disk that lost a sector
// would: its header no longer says what kind of page it is.
void PageDamage(const std::string& file, const std::string& table) {
    const long long page = Number(file, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND lower(name) = lower('" + table + "')");
    const long long size = Number(file, "PRAGMA page_size");
    ASSERT_GT(page, 1);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * size);
    const std::string garbage(16, '\xff');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

int Day(int year, int month, int day) { return static_cast<int>(DayNumber(year, month, day)); }

class BackupTest : public RegisterTest {
protected:
    void SetUp() override {
        if (ServerEngineChosen()) GTEST_SKIP() << "the register file's own backups";
        RegisterTest::SetUp();
        registerFile = RegisterFileOf(folder);
        backups = BackupFolderOf(folder);
    }
    // A register closed by every program, as between two runs.
    void Close() { module.reset(); }
    std::set<std::string> BackupNames() const {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(backups, ignored)) names.insert(e.path().filename().string());
        return names;
    }
    std::string Backup(int day) const { return backups + "/" + DailyBackupName(day); }

    std::string registerFile;
    std::string backups;
};

TEST_F(BackupTest, ACopyMadeWhileAnotherProgramWritesHoldsEveryCommittedRow) {
    Close();
    // Targets of 3,000 persons over some hundred pages of the file, so that
    // every save below rewrites pages all through it.
    constexpr int kTargets = 3000;
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(registerFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               ("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(kTargets) +
                                ") INSERT INTO k_msav (kcode, kcal, prot, fat, carbo, salt, water) "
                                "SELECT printf('01230%05d', i), 0, 65.5, 50.5, 250.5, 7.5, 2000.5 FROM n; COMMIT")
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(db);
    }
    // Another program saves, as fast as it can until told to stop, a person
    // with their body row and a new energy in every target: save i leaves
    // i persons, i body rows and every target at i kcal.
    std::atomic<long long> committed{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(registerFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 15000);
        // A small page cache spills the save's pages into the file before
        // it commits, as a big save does: the file is half written for a
        // while, and only a copy that waits for the commit is whole.
        sqlite3_exec(db, "PRAGMA cache_size = 8", nullptr, nullptr, nullptr);
        sqlite3_stmt* person = nullptr;
        sqlite3_stmt* body = nullptr;
        sqlite3_stmt* targets = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO kdata (kcode, name) VALUES (?, ?)", -1, &person, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO k_karada (kcode, hkday) VALUES (?, '2024-05-10')", -1, &body, nullptr);
        sqlite3_prepare_v2(db, "UPDATE k_msav SET kcal = ?", -1, &targets, nullptr);
        for (long long i = 1; !stop; ++i) {
            const std::string code = Format("0124%.6d", static_cast<int>(i));
            bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_bind_text(person, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(person, 2, "山田　花子", -1, SQLITE_STATIC);
            ok = ok && sqlite3_step(person) == SQLITE_DONE;
            sqlite3_bind_text(body, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(body) == SQLITE_DONE;
            sqlite3_bind_int64(targets, 1, i);
            ok = ok && sqlite3_step(targets) == SQLITE_DONE;
            for (sqlite3_stmt* s : {person, body, targets}) sqlite3_reset(s);
            ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok) {
                failed = true;
                break;
            }
            committed = i;
            // A moment between saves, as between a program's saves: a
            // writer that never lets go would keep every reader waiting.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        for (sqlite3_stmt* s : {person, body, targets}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    });
    while (committed < 3 && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const long long first = committed;
    for (int round = 0; round < 8 && !failed; ++round) {
        const long long before = committed;
        const std::string copy = folder + "/copy" + std::to_string(round) + ".sqlite";
        try {
            SqliteCopy(registerFile, copy);
        } catch (const RegisterError& e) {
            ADD_FAILURE() << e.what();
            break;
        }
        const long long after = committed;
        EXPECT_TRUE(SqliteFileCheck(copy, CheckDepth::Full).good()) << round;
        // Every save committed before the copy began, and each save whole:
        // the copy is the register of one moment.
        const long long persons = Number(copy, "SELECT COUNT(*) FROM kdata");
        EXPECT_GE(persons, before) << round;
        EXPECT_LE(persons, after + 1) << round;
        EXPECT_EQ(Number(copy, "SELECT COUNT(*) FROM k_karada"), persons) << round;
        EXPECT_EQ(Number(copy, "SELECT COUNT(DISTINCT kcal) FROM k_msav"), 1) << round;
        EXPECT_EQ(Number(copy, "SELECT MIN(kcal) FROM k_msav"), persons) << round;
        EXPECT_EQ(Number(copy, "SELECT COUNT(*) FROM k_msav"), kTargets) << round;
        EXPECT_EQ(Mode(copy), 0600u);
    }
    stop = true;
    writer.join();
    EXPECT_FALSE(failed) << "the writer could not save while the copies were made";
    EXPECT_GT(committed.load(), first) << "the copies were made while nothing was written";
}

TEST_F(BackupTest, TheFirstStartOfADayMakesItsCopyAndLaterStartsAddNothing) {
    AddPerson(1, "山田 花子");
    const int today = Day(2024, 5, 10);
    EXPECT_TRUE(DailyBackupDue(folder, today));
    const DailyBackupResult made = DailyBackup(folder, today, {});
    ASSERT_EQ(made.outcome, DailyBackupResult::Outcome::Made) << made.reason;
    EXPECT_EQ(made.file, backups + "/Rymas-2024-05-10.sqlite");
    EXPECT_EQ(Mode(made.file), 0600u);
    EXPECT_EQ(Mode(backups), 0700u);
    EXPECT_EQ(Number(made.file, "SELECT COUNT(*) FROM kdata"), 1);
    EXPECT_FALSE(DailyBackupDue(folder, today));

    // A later start of the day leaves the copy as it is, though the
    // register changed meanwhile.
    AddPerson(1, "鈴木 次郎");
    const std::string first = Bytes(made.file);
    EXPECT_EQ(DailyBackup(folder, today, {}).outcome, DailyBackupResult::Outcome::AlreadyMade);
    EXPECT_EQ(Bytes(made.file), first);
    EXPECT_EQ(BackupNames(), std::set<std::string>{"Rymas-2024-05-10.sqlite"});
}

TEST_F(BackupTest, RetentionRemovesOnlyDailyCopiesAndKeepsEverythingElse) {
    fs::create_directories(backups);
    const int today = Day(2024, 5, 10);
    // Daily copies of the 60 days before, a copy on demand, a copy broken
    // off by a crash and the user's own files.
    for (int day = today - 60; day < today; ++day) std::ofstream(Backup(day)) << "x";
    const std::set<std::string> others = {"Rymas-2024-01-05-101500.sqlite", "Rymas-2024-01-05.sqlite.bak",
                                          "メモ.txt", "Rymas-2024-02-30.sqlite"};
    for (const auto& name : others) std::ofstream(backups + "/" + name) << "x";
    std::ofstream(backups + "/.Rymas-2024-05-10.sqlite.part") << "broken off";

    const DailyBackupResult r = DailyBackup(folder, today, {7, 4});
    ASSERT_EQ(r.outcome, DailyBackupResult::Outcome::Made) << r.reason;
    std::set<std::string> expected = others;
    for (int day = today - 6; day <= today; ++day) expected.insert(DailyBackupName(day));
    // One a week before those: the oldest of each seven days.
    for (int week = 1; week <= 4; ++week) expected.insert(DailyBackupName(today - 6 - 7 * week));
    EXPECT_EQ(BackupNames(), expected);
    EXPECT_EQ(r.deleted.size(), 60u + 1u - 7u - 4u);
    EXPECT_TRUE(SqliteFileCheck(r.file, CheckDepth::Quick).good());
}

TEST_F(BackupTest, ABackupFolderThatCannotBeWrittenIsToldAndTheRegisterStaysAsItWas) {
    AddPerson(1, "山田 花子");
    Close();
    const std::string before = Bytes(registerFile);
    // The folder of an ordinary user who may read the register but not
    // write beside it (a read-only share).
    fs::permissions(dir.path().toStdString(), fs::perms(0755));
    fs::permissions(registerFile, fs::perms(0644));
    fs::permissions(folder, fs::perms(0555));
    EXPECT_UNPRIVILEGED(folder, [&] {
        const DailyBackupResult r = DailyBackup(folder, Day(2024, 5, 10), {});
        if (r.outcome != DailyBackupResult::Outcome::Failed) return 1;
        if (r.reason != "書き込みまたは読み出しの権限がありません") return 2;
        const std::string told = DailyBackupFailedText(folder, r.reason);
        if (told.find("バックアップを作れませんでした") == std::string::npos) return 3;
        if (told.find(CommaFreeText(backups)) == std::string::npos) return 4;
        return 0;
    });
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(Bytes(registerFile), before);
    EXPECT_FALSE(fs::exists(backups));
}

TEST_F(BackupTest, ABackupFolderTakenByAFileIsToldWithTheReason) {
    Close();
    std::ofstream(backups) << "not a folder";
    const DailyBackupResult r = DailyBackup(folder, Day(2024, 5, 10), {});
    EXPECT_EQ(r.outcome, DailyBackupResult::Outcome::Failed);
    EXPECT_EQ(r.reason, "フォルダではありません");
}

// A register with two good copies and a newer damaged one; then the
// register's own page spoiled.
class DamagedRegisterTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        if (IsSkipped()) return;
        AddPerson(1, "山田 花子");
        ASSERT_EQ(DailyBackup(folder, Day(2024, 5, 7), {}).outcome, DailyBackupResult::Outcome::Made);
        AddPerson(1, "鈴木 次郎");
        ASSERT_EQ(DailyBackup(folder, Day(2024, 5, 8), {}).outcome, DailyBackupResult::Outcome::Made);
        AddPerson(1, "佐藤 三郎");
        ASSERT_EQ(DailyBackup(folder, Day(2024, 5, 9), {}).outcome, DailyBackupResult::Outcome::Made);
        Close();
        PageDamage(Backup(Day(2024, 5, 9)), "Kdata");
        PageDamage(registerFile, "Kdata");
        damaged = Bytes(registerFile);
    }
    bool Open() {
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        try {
            module->MyDatabaseConnect(folder);
            return true;
        } catch (const RegisterError& e) {
            refusal = e.what();
            return false;
        }
    }
    std::vector<std::string> KeptFiles() const {
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("Rymas-damaged-", 0) == 0) kept.push_back(e.path().string());
        return kept;
    }
    std::string damaged;
    std::string refusal;
};

TEST_F(DamagedRegisterTest, IsNotOpenedNorWrittenWhenTheUserDeclines) {
    asker.restores = {false};
    EXPECT_FALSE(Open());
    EXPECT_FALSE(module->connected());
    ASSERT_EQ(asker.restoreQuestions.size(), 1u);
    const std::string& question = asker.restoreQuestions[0];
    EXPECT_NE(question.find(kRegisterCheckTitle), std::string::npos);
    EXPECT_NE(question.find("データベースが壊れています"), std::string::npos);
    // The newest copy that passes the check, not the newer damaged one.
    EXPECT_NE(question.find("Rymas-2024-05-08.sqlite"), std::string::npos) << question;
    EXPECT_EQ(question.find("Rymas-2024-05-09.sqlite"), std::string::npos) << question;
    EXPECT_NE(refusal.find("開きませんでした"), std::string::npos) << refusal;
    EXPECT_EQ(Bytes(registerFile), damaged);
    EXPECT_FALSE(fs::exists(registerFile + "-journal"));
    EXPECT_TRUE(KeptFiles().empty());
}

TEST_F(DamagedRegisterTest, IsReplacedByTheNewestGoodCopyAndKeptBesideIt) {
    asker.restores = {true};
    ASSERT_TRUE(Open()) << refusal;
    EXPECT_TRUE(module->connected());
    // The persons of the copy of 8 May, the damaged file beside it unchanged
    // under the name the question gave.
    EXPECT_EQ(module->Tb_RecordCount(TableId::Kdata), 2);
    EXPECT_TRUE(module->Knj_Locate("Name", {"鈴木 次郎"}));
    const std::vector<std::string> kept = KeptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), damaged);
    EXPECT_NE(asker.restoreQuestions.at(0).find(fs::path(kept[0]).filename().string()), std::string::npos);
    EXPECT_EQ(Mode(registerFile), 0600u);
    // The copies themselves are left as they were.
    EXPECT_EQ(BackupNames(), (std::set<std::string>{"Rymas-2024-05-07.sqlite", "Rymas-2024-05-08.sqlite",
                                                    "Rymas-2024-05-09.sqlite"}));
    // The restored register takes saves again.
    AddPerson(1, "高橋 四郎");
    EXPECT_EQ(module->Tb_RecordCount(TableId::Kdata), 3);
}

TEST_F(DamagedRegisterTest, WithoutAGoodCopyTheRefusalSaysSoAndAsksNothing) {
    for (int day : {Day(2024, 5, 7), Day(2024, 5, 8)}) PageDamage(Backup(day), "Kdata");
    EXPECT_FALSE(Open());
    EXPECT_TRUE(asker.restoreQuestions.empty());
    EXPECT_NE(refusal.find("正常なバックアップが見つかりません"), std::string::npos) << refusal;
    EXPECT_EQ(Bytes(registerFile), damaged);
}

TEST_F(DamagedRegisterTest, TheRegisterCopyToAServerRefusesItToo) {
    // The command-line tools open the register without anyone to ask.
    NoQuestions nobody;
    NoSettings none;
    EXPECT_THROW(RegisterCheck(folder, nobody, none), RegisterError);
    EXPECT_EQ(Bytes(registerFile), damaged);
}

// --- santei-cli register backup / restore ---------------------------------

struct CliRun {
    int status = -1;
    std::string out, err;
};

CliRun Cli(const std::string& arguments, const std::string& scratch) {
    const std::string cli = std::string(SANTEI_PROGRAM_DIR) + "/santei-cli";
    const std::string out = scratch + "/cli.out", err = scratch + "/cli.err";
    const int status = std::system(("'" + cli + "' register " + arguments + " > '" + out + "' 2> '" + err + "'").c_str());
    return {WEXITSTATUS(status), Bytes(out), Bytes(err)};
}

class RegisterToolTest : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(scratchDir.isValid());
        scratch = scratchDir.path().toStdString();
        AddPerson(1, "山田 花子");
        Close();
    }
    QTemporaryDir scratchDir;
    std::string scratch;
};

TEST_F(RegisterToolTest, BackupWritesACheckedCopyAndNeverOverwrites) {
    const std::string to = scratch + "/写し.sqlite";
    const CliRun run = Cli("backup --from '" + folder + "' --to '" + to + "'", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("バックアップしました"), std::string::npos);
    EXPECT_TRUE(SqliteFileCheck(to, CheckDepth::Full).good());
    EXPECT_EQ(Number(to, "SELECT COUNT(*) FROM kdata"), 1);
    EXPECT_EQ(Mode(to), 0600u);

    const std::string first = Bytes(to);
    const CliRun again = Cli("backup --from '" + folder + "' --to '" + to + "'", scratch);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("すでにあります"), std::string::npos) << again.err;
    EXPECT_EQ(Bytes(to), first);

    // Without --to: a copy on demand in the folder's backup folder.
    const CliRun ownFolder = Cli("backup --from '" + folder + "'", scratch);
    ASSERT_EQ(ownFolder.status, 0) << ownFolder.err;
    ASSERT_EQ(BackupNames().size(), 1u);
    EXPECT_TRUE(NewestGoodBackup(folder).find("/backup/Rymas-") != std::string::npos);
}

TEST_F(RegisterToolTest, BackupRefusesADamagedRegister) {
    PageDamage(registerFile, "Kdata");
    const CliRun run = Cli("backup --from '" + folder + "' --to '" + scratch + "/x.sqlite'", scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("壊れている"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch + "/x.sqlite"));
}

TEST_F(RegisterToolTest, RestorePutsTheCopyInPlaceAndKeepsTheReplacedRegister) {
    const std::string copy = scratch + "/copy.sqlite";
    SqliteCopy(registerFile, copy);
    {
        RegisterTest::module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        module->MyDatabaseConnect(folder);
        AddPerson(1, "鈴木 次郎");
        Close();
    }
    const std::string replaced = Bytes(registerFile);
    const CliRun run = Cli("restore --from '" + copy + "' --to '" + folder + "'", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Number(registerFile, "SELECT COUNT(*) FROM kdata"), 1);
    EXPECT_EQ(Mode(registerFile), 0600u);
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("Rymas-replaced-", 0) == 0) kept.push_back(e.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Bytes(kept[0]), replaced);
    EXPECT_NE(run.out.find(kept[0]), std::string::npos) << run.out;
}

TEST_F(RegisterToolTest, RestoreRefusesWhatIsNoGoodRegisterAndChangesNothing) {
    // The files a user might hand over by mistake.
    auto write = [&](const std::string& name, const std::string& content) {
        std::ofstream(scratch + "/" + name, std::ios::binary) << content;
        return scratch + "/" + name;
    };
    auto database = [&](const std::string& name, const std::string& sql) {
        const std::string file = scratch + "/" + name;
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return file;
    };
    const std::string lacking = scratch + "/lacking.sqlite";
    SqliteCopy(registerFile, lacking);
    {
        sqlite3* db = nullptr;
        sqlite3_open(lacking.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE k_byou2 DROP COLUMN bm0", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string spoiled = scratch + "/spoiled.sqlite";
    SqliteCopy(registerFile, spoiled);
    PageDamage(spoiled, "Kdata");
    const struct {
        std::string file;
        std::string says;
    } cases[] = {
        {write("名簿.csv", "コード,名前\r\n0124050001,山田 花子\r\n"), "データベースではありません"},
        {write("empty.sqlite", ""), "このプログラムのデータベースではありません"},
        {database("other.sqlite", "CREATE TABLE notes (id INTEGER, text TEXT)"),
         "このプログラムのデータベースではありません"},
        {lacking, "K_Byou2.Bm0"},
        {spoiled, "壊れている"},
        {scratch + "/none.sqlite", "ありません"},
        {registerFile, "データベースそのもの"},
    };
    const std::string before = Bytes(registerFile);
    for (const auto& c : cases) {
        const CliRun run = Cli("restore --from '" + c.file + "' --to '" + folder + "'", scratch);
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.file << ": " << run.err;
        EXPECT_EQ(Bytes(registerFile), before) << c.file;
    }
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename().string().rfind("Rymas-replaced-", 0), std::string::npos) << e.path();
}

TEST_F(RegisterToolTest, WrongArgumentsShowTheUsage) {
    for (const char* arguments : {"backup", "backup --to x", "restore --from x", "restore --to y", "backup --from"}) {
        const CliRun run = Cli(arguments, scratch);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.err.find("register restore --from FILE --to FOLDER"), std::string::npos) << arguments;
    }
}

}  // namespace
}  // namespace santei::testing
