// A program killed in the middle of its saves leaves the register whole:
// every row complete or absent, no row of a deleted person left behind.
// Two programs on one folder wait for each other instead of failing.
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "register_fixture.h"

namespace santei::testing {
namespace {

// The helper program started on the folder with its extra arguments; its
// standard output comes back through `out`.
struct HelperRun {
    pid_t pid = -1;
    FILE* out = nullptr;
};
HelperRun StartHelper(const std::string& folder, std::vector<std::string> extra = {}) {
    HelperRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    std::vector<std::string> words{REGISTER_KILL_HELPER, folder};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    run.pid = ::fork();
    if (run.pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(REGISTER_KILL_HELPER, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    run.out = ::fdopen(pipeFds[0], "r");
    return run;
}

// Starts the helper, waits for `rounds` finished rounds plus a short random
// delay, and kills it.
void RunAndKill(const std::string& folder, int rounds, int delayMicroseconds,
                std::vector<std::string> mode = {}) {
    const HelperRun helper = StartHelper(folder, std::move(mode));
    ASSERT_GE(helper.pid, 0);
    ASSERT_NE(helper.out, nullptr);
    const pid_t pid = helper.pid;
    FILE* out = helper.out;
    int seen = 0;
    char line[64];
    while (seen < rounds && std::fgets(line, sizeof line, out)) ++seen;
    ::usleep(static_cast<useconds_t>(delayMicroseconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(out);
    EXPECT_EQ(seen, rounds) << "the helper stopped early";
    EXPECT_TRUE(WIFSIGNALED(status)) << "the helper finished before it was killed";
}

// The register of a test: a temporary folder, or a new database on this
// program's server when the tests run on the server.
class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        target = folder;
        if (ServerEngineChosen()) {
            std::string why;
            server = PgServer::Shared(&why);
            ASSERT_NE(server, nullptr) << why;
            database = server->NewDatabase();
            ASSERT_FALSE(database.empty());
            target = server->Uri(database);
        }
    }
    void Connect(TD_M1& m) {
        if (server)
            m.ServerConnect(server->Server(database));
        else
            m.MyDatabaseConnect(folder);
    }
    std::unique_ptr<RawDatabase> Raw() {
        if (!server) return std::make_unique<RawDatabase>(dir.filePath(kDatabaseFileName).toStdString());
        ScriptedAsker a;
        MemorySettings s;
        TD_M1 m(s, a, DatabasePlaces{});
        m.ServerConnect(server->Server(database));
        return std::make_unique<RawDatabase>(m);
    }
    void ExpectWhole();

    QTemporaryDir dir;
    std::string folder, target, database;
    PgServer* server = nullptr;
};

void KillTest::ExpectWhole() {
    auto rawHolder = Raw();
    RawDatabase& raw = *rawHolder;
    if (!server) {
        EXPECT_EQ(raw.Rows("PRAGMA integrity_check")[0][0].toString(), "ok");
    }
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata WHERE Name IS NULL OR Yomi IS NULL "
                        "OR Yomi <> 'ﾖﾐ' || substr(Name, 2) OR Sex <> 1 OR Bday IS NULL "
                        "OR Tday IS NULL OR Tosi <> 50 OR SanshouF <> 0"),
              0);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_Karada WHERE Sinchou <> 160.5 OR Taijyu <> 55 "
                        "OR Fukui <> 70 OR BMI <> 21.4 OR K1 <> 52 OR Hkday IS NULL"),
              0);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_Byou2 WHERE Kh0 IS NULL OR EiyM IS NULL "
                        "OR length(EiyM) - length(replace(EiyM, ',', '')) <> 47"),
              0);
    // Deleting a person is all or nothing.
    for (const char* t : {"K_Karada", "K_Byou2", "K_Ssav"})
        EXPECT_EQ(raw.Count(std::string("SELECT COUNT(*) FROM ") + t +
                            " WHERE Kcode NOT IN (SELECT Kcode FROM Kdata)"),
                  0)
            << t;
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_SsavSub WHERE K_SsavId NOT IN (SELECT Id FROM K_Ssav)"), 0);
}

TEST_F(KillTest, RegisterStaysWholeWhenTheProgramIsKilledDuringSaves) {
    std::mt19937 random(7);
    const int rounds[] = {2, 9, 4, 15};
    for (int r : rounds) {
        RunAndKill(target, r, static_cast<int>(random() % 20000));
        ExpectWhole();
    }
    // The next start works on what is there.
    ScriptedAsker asker;
    MemorySettings settings;
    TD_M1 m(settings, asker, DatabasePlaces{folder, folder, "", {}});
    Connect(m);
    EXPECT_GT(m.Tb_RecordCount(TableId::Kdata), 0);
    m.Knj_NewAppend(1);
    m.KnjH[2] = "P0";
    m.KnjH[3] = "ﾖﾐ0";
    m.KnjH[4] = "1";
    m.KnjH[5] = "1970/01/01";
    m.KnjH[6] = "50";
    m.KnjH[7] = "2024/05/10";
    m.KnjH[24] = "False";
    m.KnjH_Write();
    ExpectWhole();
}

TEST_F(KillTest, APersonIsNeverLeftWithoutTheDaysBodyAndHistoryRows) {
    std::mt19937 random(11);
    for (int r : {3, 8, 1, 12}) {
        RunAndKill(target, r, static_cast<int>(random() % 5000), {"daysave"});
        auto rawHolder = Raw();
        RawDatabase& raw = *rawHolder;
        if (!server) {
        EXPECT_EQ(raw.Rows("PRAGMA integrity_check")[0][0].toString(), "ok");
    }
        EXPECT_GE(raw.Count("SELECT COUNT(*) FROM Kdata"), r);
        // The person, the body row and the history row were stored together or not at all.
        EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata k WHERE "
                            "(SELECT COUNT(*) FROM K_Karada b WHERE b.Kcode = k.Kcode) <> 1 OR "
                            "(SELECT COUNT(*) FROM K_Byou2 h WHERE h.KCode = k.Kcode AND h.Bm0 = k.Name) <> 1"),
                  0);
        EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_Karada WHERE Kcode NOT IN (SELECT Kcode FROM Kdata)"), 0);
        EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_Byou2 WHERE KCode NOT IN (SELECT Kcode FROM Kdata)"), 0);
    }
}

TEST_F(KillTest, TwoProgramsOnOneFolderWaitForEachOther) {
    if (server) GTEST_SKIP() << "the file's write lock";
    ScriptedAsker asker;
    MemorySettings settings;
    TD_M1 m(settings, asker, DatabasePlaces{folder, folder, "", {}});
    m.MyDatabaseConnect(folder);

    const HelperRun helper = StartHelper(folder, {"hold", "1500"});
    ASSERT_GE(helper.pid, 0);
    ASSERT_NE(helper.out, nullptr);
    const pid_t pid = helper.pid;
    FILE* out = helper.out;
    char line[64] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, out));
    EXPECT_STREQ(line, "locked\n");
    // The other program holds the write lock: this save waits, then succeeds.
    EXPECT_EQ(m.Knj_NewAppend(1).size(), 10u);
    m.KnjH[2] = "こちら";
    EXPECT_NO_THROW(m.KnjH_Write());
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::fclose(out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(m.Tb_RecordCount(TableId::Kdata), 2);
}

TEST_F(KillTest, FourProgramsRegisteringAtOnceGetDistinctCodesAndLoseNoRow) {
    constexpr int kPrograms = 4;
    constexpr int kEach = 250;
    // The first program makes the tables; the others start on them together.
    {
        ScriptedAsker asker;
        MemorySettings settings;
        TD_M1 m(settings, asker, DatabasePlaces{folder, folder, "", {}});
        Connect(m);
    }
    std::vector<HelperRun> runs;
    for (int i = 0; i < kPrograms; ++i) runs.push_back(StartHelper(target, {"register", std::to_string(kEach)}));
    for (const HelperRun& run : runs) {
        ASSERT_GE(run.pid, 0);
        int status = 0;
        ::waitpid(run.pid, &status, 0);
        if (run.out) std::fclose(run.out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program failed: " << status;
    }
    auto rawHolder = Raw();
    RawDatabase& raw = *rawHolder;
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata"), kPrograms * kEach);
    EXPECT_EQ(raw.Count("SELECT COUNT(DISTINCT Kcode) FROM Kdata"), kPrograms * kEach);
    EXPECT_EQ(raw.Count("SELECT COUNT(DISTINCT Name) FROM Kdata"), kPrograms * kEach);
    // The codes of the month run from 0001 without a gap.
    EXPECT_EQ(raw.Count("SELECT MAX(Kcode) FROM Kdata WHERE Kcode LIKE '01%'") % 10000, kPrograms * kEach);
    // Each person's body and history rows are the person's own.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata k WHERE "
                        "(SELECT COUNT(*) FROM K_Karada b WHERE b.Kcode = k.Kcode) <> 1 OR "
                        "(SELECT COUNT(*) FROM K_Byou2 h WHERE h.KCode = k.Kcode AND h.Bm0 = k.Name) <> 1"),
              0);
}

}  // namespace
}  // namespace santei::testing
