// The register on a server: where the settings and a command line name it,
// the password (from the password file or asked once, never stored), and
// the failures a user can fix (an unreachable server, a refused login).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QRegularExpression>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <thread>

#include "register/register_copy.h"
#include "register/server_probe.h"
#include "fake_pg_listener.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

TEST(RegisterServerText, AddressesAreReadOrRefusedWithAMessage) {
    const RegisterServer s = ServerFromUri("postgresql://eiyou@db.example:6543/kenshin?sslmode=require");
    EXPECT_EQ(s.user, "eiyou");
    EXPECT_EQ(s.host, "db.example");
    EXPECT_EQ(s.port, 6543);
    EXPECT_EQ(s.database, "kenshin");
    EXPECT_EQ(s.tlsMode, "require");
    const RegisterServer local = ServerFromUri("postgresql://eiyou@/kenshin?host=/run/postgresql");
    EXPECT_EQ(local.host, "/run/postgresql");
    EXPECT_EQ(local.port, 5432);
    EXPECT_EQ(local.tlsMode, "prefer");
    for (const char* bad : {"mysql://u@h/d", "postgresql://u:secret@h/d", "postgresql://h/d",
                            "postgresql://u@h/", "postgresql://u@h:70000/d",
                            "postgresql://u@h/d?sslmode=always", "DBSJ"})
        EXPECT_THROW(ServerFromUri(bad), RegisterError) << bad;
}

TEST(RegisterServerText, TheSettingsChooseTheEngine) {
    MemorySettings settings;
    EXPECT_FALSE(ServerChosen(settings));
    settings.writeStr("D_M1", "Engine", "postgresql");
    EXPECT_TRUE(ServerChosen(settings));
    settings.writeStr("D_M1", "Engine", "Paradox");
    EXPECT_FALSE(ServerChosen(settings));
    RegisterServer s;
    s.host = "db";
    s.port = 6000;
    s.database = "kenshin";
    s.user = "eiyou";
    s.tlsMode = "verify-full";
    ServerToSettings(settings, s);
    EXPECT_TRUE(ServerChosen(settings));
    const RegisterServer back = ServerFromSettings(settings);
    EXPECT_EQ(back.describe(), "eiyou@db:6000/kenshin");
    EXPECT_EQ(back.tlsMode, "verify-full");
}

// A server that cannot be reached: nothing listens on a socket folder that is not there.
RegisterServer NowhereServer(const std::string& folder) {
    RegisterServer s;
    s.host = folder + "/no-server-here";
    s.database = "santei";
    s.user = "eiyou";
    s.tlsMode = "disable";
    return s;
}

TEST(ServerSettingsForm, AFailedStartShowsWhyAndKeepsWhatWasTypedUntilCancelled) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    MemorySettings settings;
    ServerToSettings(settings, NowhereServer(folder));
    ScriptedAsker asker;
    asker.serverEdits = {
        [](RegisterServer& s, bool&) {  // a new user typed, the database name wiped by mistake
            s.user = "kango";
            s.database.clear();
            return true;
        },
        [](RegisterServer& s, bool&) {
            s.database = "santei2";
            s.port = 6543;
            return true;
        },
    };  // the third form is cancelled
    TD_M1 m(settings, asker, DatabasePlaces{folder, folder, "", {}});
    try {
        m.DataModuleCreate();
        FAIL() << "connected to nothing";
    } catch (const RegisterError& e) {
        EXPECT_NE(std::string(e.what()).find("接続できません"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(m.connected());
    ASSERT_EQ(asker.serverForms.size(), 3u);
    EXPECT_NE(asker.serverForms[0].message.find("接続できません"), std::string::npos);
    EXPECT_EQ(asker.serverForms[0].shown.user, "eiyou");
    EXPECT_EQ(asker.serverForms[1].message, "データベース名がありません。");
    EXPECT_EQ(asker.serverForms[1].shown.user, "kango");
    EXPECT_EQ(asker.serverForms[2].shown.user, "kango");
    EXPECT_EQ(asker.serverForms[2].shown.database, "santei2");
    EXPECT_EQ(asker.serverForms[2].shown.port, 6543);
    EXPECT_NE(asker.serverForms[2].message.find(":6543"), std::string::npos);
    // Settings that never connected are not stored.
    EXPECT_EQ(ServerFromSettings(settings).user, "eiyou");
    EXPECT_TRUE(ServerChosen(settings));
}

TEST(ServerSettingsForm, TheFolderMayBeChosenInsteadAtTheStartAndFromTheMenu) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkpath("DBSJ"));
    MemorySettings settings;
    ServerToSettings(settings, NowhereServer(folder));
    ScriptedAsker asker;
    auto chooseFolder = [](RegisterServer&, bool& useServer) {
        useServer = false;
        return true;
    };
    asker.serverEdits = {chooseFolder};
    TD_M1 m(settings, asker, DatabasePlaces{folder, folder, "", {}});
    ASSERT_TRUE(m.DataModuleCreate());
    EXPECT_TRUE(m.connected());
    EXPECT_FALSE(m.onServer());
    EXPECT_EQ(m.DBaseDir(), folder + "/DBSJ");
    EXPECT_FALSE(ServerChosen(settings));
    // The server's settings stay for a later move back.
    EXPECT_EQ(ServerFromSettings(settings).user, "eiyou");

    // On the file again with the server chosen: the database button opens the
    // form first (without a failure to show); cancelling it changes nothing.
    ServerToSettings(settings, NowhereServer(folder));
    asker.serverForms.clear();
    EXPECT_FALSE(m.DBaseDirChange());
    ASSERT_EQ(asker.serverForms.size(), 1u);
    EXPECT_EQ(asker.serverForms[0].message, "");
    EXPECT_TRUE(asker.chooserStarts.empty());
    EXPECT_EQ(m.DBaseDir(), folder + "/DBSJ");
    // Choosing the folder there goes on to the folder chooser.
    const std::string other = folder + "/other";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(other)));
    {
        ScriptedAsker a;
        MemorySettings s;
        TD_M1(s, a, DatabasePlaces{folder, folder, "", {}}).MyDatabaseConnect(other);
    }
    asker.serverEdits = {chooseFolder};
    asker.folders = {other};
    EXPECT_TRUE(m.DBaseDirChange());
    EXPECT_EQ(m.DBaseDir(), other);
    EXPECT_FALSE(ServerChosen(settings));
}

// The tests below need the server of the PostgreSQL run.
class ServerConnectTest : public RegisterTest {
protected:
    void SetUp() override {
        if (!ServerEngineChosen()) GTEST_SKIP() << "runs with the server";
        RegisterTest::SetUp();
    }
    // A user who must give a password, allowed into this test's database.
    RegisterServer PasswordUser(const std::string& user, const std::string& password) {
        PgServer* server = PgServer::Shared();
        server->Admin("DROP ROLE IF EXISTS " + user);
        EXPECT_TRUE(server->Admin("CREATE ROLE " + user + " LOGIN PASSWORD '" + password + "'"));
        EXPECT_TRUE(server->Admin("GRANT ALL ON DATABASE " + database + " TO " + user));
        EXPECT_TRUE(Raw().Exec("GRANT ALL ON ALL TABLES IN SCHEMA public TO " + user));
        RegisterServer s = server->Server(database);
        s.user = user;
        return s;
    }
};

TEST_F(ServerConnectTest, TheSettingsConnectTheDataModuleAndNoPasswordIsStored) {
    const std::string code = AddPerson(1, "山田　花子");
    const RegisterServer s = PasswordUser("eiyou", "kome-2024");
    MemorySettings own;
    ServerToSettings(own, s);
    ScriptedAsker ownAsker;
    ownAsker.passwords = {"kome-2024"};
    TD_M1 m(own, ownAsker, DatabasePlaces{folder, folder, "", {}});
    ASSERT_TRUE(m.DataModuleCreate());
    EXPECT_TRUE(m.onServer());
    EXPECT_TRUE(m.Knj_CodeLocate(code));
    EXPECT_EQ(m.KnjH[2], "山田　花子");
    // Connecting again in the same run asks no more.
    m.ServerConnect(s);
    EXPECT_EQ(ownAsker.passwordQuestions, 1);
    m.DataModuleDestroy();
    for (const auto& [key, value] : own.values) EXPECT_EQ(value.find("kome"), std::string::npos) << key;
    EXPECT_EQ(own.values.count("D_M1/AppDBASEDir"), 0u);
}

TEST_F(ServerConnectTest, APasswordFileIsUsedWithoutAsking) {
    const RegisterServer s = PasswordUser("kango", "mugi-2024");
    const QString passFile = dir.filePath("pgpass");
    {
        QFile f(passFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("*:*:%1:kango:mugi-2024\n").arg(QString::fromStdString(database)).toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    ::setenv("PGPASSFILE", passFile.toLocal8Bit().constData(), 1);
    ScriptedAsker ownAsker;
    TD_M1 m(settings, ownAsker, DatabasePlaces{folder, folder, "", {}});
    EXPECT_NO_THROW(m.ServerConnect(s));
    ::unsetenv("PGPASSFILE");
    EXPECT_EQ(ownAsker.passwordQuestions, 0);
    EXPECT_TRUE(m.onServer());
}

TEST_F(ServerConnectTest, ARefusedLoginSaysSoAndKeepsTheConnectionInUse) {
    const std::string code = AddPerson(1, "一");
    const RegisterServer s = PasswordUser("eiyou2", "kome-2024");
    asker.passwords = {"mochi", "kome-2024"};
    try {
        module->ServerConnect(s);
        FAIL() << "a wrong password connected";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::LoginRefused);
        EXPECT_NE(std::string(e.what()).find("eiyou2"), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find("mochi"), std::string::npos);
    }
    EXPECT_TRUE(module->Knj_CodeLocate(code));
    // The refused password is asked again; the right one connects.
    EXPECT_NO_THROW(module->ServerConnect(s));
    EXPECT_EQ(asker.passwordQuestions, 2);
    // A cancelled question is a refused login too.
    ScriptedAsker cancelling;
    TD_M1 m(settings, cancelling, DatabasePlaces{folder, folder, "", {}});
    try {
        m.ServerConnect(s);
        FAIL() << "connected without a password";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::PasswordNeeded);
    }
    EXPECT_FALSE(m.connected());
}

// Messages in the user's language: the client library's and the server's
// own (lc_messages) in Japanese, for the time of a test.
class JapaneseMessages {
public:
    explicit JapaneseMessages(PgServer& server) : server_(server) {
        const char* before = std::setlocale(LC_MESSAGES, nullptr);
        before_ = before ? before : "C";
        client_ = std::setlocale(LC_MESSAGES, "ja_JP.UTF-8") != nullptr;
        server_set_ = client_ && server_.Admin("ALTER SYSTEM SET lc_messages = 'ja_JP.UTF-8'") &&
                      server_.Admin("SELECT pg_reload_conf()");
        // New sessions speak Japanese once the server has reread its settings.
        for (int wait = 0; server_set_ && wait < 100; ++wait) {
            if (server_.Admin("DO $$ BEGIN IF current_setting('lc_messages') <> 'ja_JP.UTF-8' "
                              "THEN RAISE EXCEPTION 'not yet'; END IF; END $$"))
                break;
            QThread::msleep(50);
        }
    }
    ~JapaneseMessages() {
        if (server_set_) {
            server_.Admin("ALTER SYSTEM RESET lc_messages");
            server_.Admin("SELECT pg_reload_conf()");
        }
        std::setlocale(LC_MESSAGES, before_.c_str());
    }
    bool ready() const { return client_ && server_set_; }

private:
    PgServer& server_;
    std::string before_;
    bool client_ = false, server_set_ = false;
};

// What stood in the way is told from the connection, in any language: no
// server at the address, a password wanted, a password refused, no such
// database.
TEST_F(ServerConnectTest, FailuresAreToldApartInAnyLanguage) {
    const RegisterServer withPassword = PasswordUser("eiyou5", "kome-2024");
    JapaneseMessages japanese(*PgServer::Shared());
    if (!japanese.ready()) GTEST_SKIP() << "no ja_JP.UTF-8 locale here (scripts/deps.sh makes it)";
    RegisterServer nowhere = withPassword;
    nowhere.host = folder + "/no-server-here";
    RegisterServer noDatabase = PgServer::Shared()->Server("no_such_register");
    struct Case {
        const char* what;
        RegisterServer server;
        std::string password;
        ServerFailure expected;
    };
    for (const Case& c : {Case{"nowhere", nowhere, "", ServerFailure::Unreachable},
                          Case{"no password", withPassword, "", ServerFailure::PasswordNeeded},
                          Case{"wrong password", withPassword, "mochi", ServerFailure::LoginRefused},
                          Case{"no database", noDatabase, "", ServerFailure::Other}})
        EXPECT_EQ(ServerFailureProbe(c.server, c.password), c.expected) << c.what;

    // Through the data module: the refused password is asked again.
    asker.passwords = {"mochi", "kome-2024"};
    try {
        module->ServerConnect(withPassword);
        FAIL() << "a wrong password connected";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::LoginRefused) << e.what();
    }
    EXPECT_NO_THROW(module->ServerConnect(withPassword));
    EXPECT_EQ(asker.passwordQuestions, 2);
    try {
        module->ServerConnect(nowhere);
        FAIL() << "connected to nothing";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::Unreachable) << e.what();
    }
}

// A password typed for one server, port, database and user never goes to
// another: a listener that asks every client for a clear-text password
// receives nothing, whatever target is tried next.
TEST_F(ServerConnectTest, APasswordGoesOnlyWhereItWasTyped) {
    const RegisterServer typedFor = PasswordUser("eiyou6", "kome-2024");
    asker.passwords = {"kome-2024"};
    ASSERT_NO_THROW(module->ServerConnect(typedFor));
    FakePgListener listener;
    ASSERT_GT(listener.port(), 0);
    RegisterServer elsewhere = typedFor;
    elsewhere.host = "127.0.0.1";
    elsewhere.port = listener.port();
    elsewhere.tlsMode = "disable";
    RegisterServer otherUser = elsewhere;
    otherUser.user = "someoneelse";
    for (const RegisterServer& target : {otherUser, elsewhere}) {
        EXPECT_THROW(module->ServerConnect(target), ServerConnectError);
    }
    EXPECT_GT(listener.connections(), 0);
    EXPECT_TRUE(listener.passwords().empty()) << listener.passwords().front();
    // Asked for each new target instead (no answer: not connected).
    EXPECT_EQ(asker.passwordQuestions, 3);
    // The server it was typed for still takes it without asking.
    EXPECT_NO_THROW(module->ServerConnect(typedFor));
    EXPECT_EQ(asker.passwordQuestions, 3);
}

// A wrong password is put right in the settings form's password field.
TEST_F(ServerConnectTest, TheFormTakesANewPassword) {
    const RegisterServer s = PasswordUser("eiyou7", "kome-2024");
    MemorySettings own;
    ServerToSettings(own, s);
    ScriptedAsker ownAsker;
    ownAsker.passwords = {"mochi"};
    ownAsker.serverEdits = {[](RegisterServer&, bool&) { return true; }};
    ownAsker.formPasswords = {"kome-2024"};
    TD_M1 m(own, ownAsker, DatabasePlaces{folder, folder, "", {}});
    ASSERT_TRUE(m.DataModuleCreate());
    EXPECT_TRUE(m.onServer());
    ASSERT_EQ(ownAsker.serverForms.size(), 1u);
    EXPECT_NE(ownAsker.serverForms[0].message.find("ログインできませんでした"), std::string::npos)
        << ownAsker.serverForms[0].message;
    EXPECT_EQ(ownAsker.passwordQuestions, 1);
    for (const auto& [key, value] : own.values) EXPECT_EQ(value.find("kome"), std::string::npos) << key;
}

TEST_F(ServerConnectTest, AnUnreachableServerSaysSoAndKeepsTheConnectionInUse) {
    const std::string code = AddPerson(1, "一");
    RegisterServer s = PgServer::Shared()->Server(database);
    s.host = folder + "/no-server-here";
    try {
        module->ServerConnect(s);
        FAIL() << "connected to nothing";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::Unreachable);
    }
    EXPECT_EQ(asker.passwordQuestions, 0);
    EXPECT_TRUE(module->Knj_CodeLocate(code));
    s.port = 0;
    EXPECT_THROW(module->ServerConnect(s), ServerConnectError);
}

TEST_F(ServerConnectTest, SettingsCorrectedInTheFormConnectAndAreStored) {
    const std::string code = AddPerson(1, "山田　花子");
    RegisterServer wrong = PgServer::Shared()->Server(database);
    wrong.database = "no_such_register";
    MemorySettings own;
    ServerToSettings(own, wrong);
    ScriptedAsker ownAsker;
    const std::string right = database;
    ownAsker.serverEdits = {[right](RegisterServer& s, bool&) {
        s.database = right;
        return true;
    }};
    TD_M1 m(own, ownAsker, DatabasePlaces{folder, folder, "", {}});
    ASSERT_TRUE(m.DataModuleCreate());
    ASSERT_EQ(ownAsker.serverForms.size(), 1u);
    EXPECT_NE(ownAsker.serverForms[0].message.find("no_such_register"), std::string::npos);
    EXPECT_TRUE(m.onServer());
    EXPECT_TRUE(m.Knj_CodeLocate(code));
    EXPECT_EQ(ServerFromSettings(own).database, database);

    // The database button on the server shows the server in use; a failed
    // change keeps it, and cancelling leaves the register connected.
    ownAsker.serverForms.clear();
    ownAsker.serverEdits = {[](RegisterServer& s, bool&) {
        s.port = 1;
        return true;
    }};
    EXPECT_FALSE(m.DBaseDirChange());
    ASSERT_EQ(ownAsker.serverForms.size(), 2u);
    EXPECT_EQ(ownAsker.serverForms[0].shown.database, database);
    EXPECT_EQ(ownAsker.serverForms[1].shown.port, 1);
    EXPECT_TRUE(m.onServer());
    EXPECT_TRUE(m.Knj_CodeLocate(code));
    EXPECT_EQ(ServerFromSettings(own).port, PgServer::Shared()->Server(database).port);
}

TEST_F(ServerConnectTest, AServerRestartedWhileTheProgramIsOpenIsReachedAgain) {
    const std::string code = AddPerson(1, "一");
    const auto lastUse = std::chrono::steady_clock::now();
    ASSERT_TRUE(PgServer::Shared()->Restart(false));
    // The program sat idle for a while (the server was restarted at night).
    std::this_thread::sleep_until(lastUse + std::chrono::milliseconds(2100));
    EXPECT_TRUE(module->Knj_CodeLocate(code));
    EXPECT_EQ(module->KnjH[2], "一");
    const std::string next = AddPerson(1, "二");
    EXPECT_NE(next, code);
    EXPECT_EQ(module->Tb_RecordCount(TableId::Kdata), 2);
    // A server that stays down says so, and the module is still there for later.
    const auto downAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(PgServer::Shared()->StopForNow());
    std::this_thread::sleep_until(downAt + std::chrono::milliseconds(2100));
    try {
        module->Knj_CodeLocate(code);
        FAIL() << "read from a server that is down";
    } catch (const ServerConnectError& e) {
        EXPECT_EQ(e.kind, ServerFailure::Unreachable) << e.what();
    }
    ASSERT_TRUE(PgServer::Shared()->StartAgain());
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(2100));
    EXPECT_TRUE(module->Knj_CodeLocate(next));
}

TEST_F(ServerConnectTest, AWriterKilledMidTransactionLeavesNothingHalfDone) {
    // A save still open when the server stops at once (a crash) is gone
    // after the restart, and the rest of the register is whole.
    const std::string code = AddPerson(1, "一");
    RawDatabase raw = Raw();
    ASSERT_TRUE(raw.Exec("BEGIN"));
    ASSERT_TRUE(raw.Exec("INSERT INTO Kdata (Kcode, Name) VALUES ('0124059999', '途中')"));
    ASSERT_TRUE(PgServer::Shared()->Restart(true));
    module->ServerConnect(PgServer::Shared()->Server(database));
    EXPECT_TRUE(module->Knj_CodeLocate(code));
    EXPECT_FALSE(module->Knj_CodeLocate("0124059999"));
    EXPECT_EQ(module->Tb_RecordCount(TableId::Kdata), 1);
}

}  // namespace
}  // namespace santei::testing

namespace santei::testing {
namespace {

TEST_F(ServerConnectTest, AFilesRegisterIsCopiedWholeIntoAnEmptyDatabase) {
    // A register on the file: two persons with body, history and survey rows.
    QTemporaryDir fileFolder;
    const std::string from = fileFolder.path().toStdString();
    std::string firstCode;
    {
        ScriptedAsker a;
        MemorySettings s;
        TD_M1 file(s, a, DatabasePlaces{from, from, "", {}});
        file.MyDatabaseConnect(from);
        for (const char* name : {"山田　花子", "O'Brien, 太郎"}) {
            TShoyouryuM r;
            r.Knj.Name = name;
            r.Knj.Sex = 1;
            r.Knj.Taijyu = 55.5f;
            r.Knj.Tday = r.Knj.SanteiDate = r.Sg.Hkday = DayNumber(2024, 5, 10);
            r.Sg.ByouKoz[0].memo = "メモ";
            const std::string code = file.Shoyou_PersonDaySave(r, 1);
            if (firstCode.empty()) firstCode = code;
            RowTexts survey(Table(TableId::K_Ssav).columns.size());
            survey[1] = code;
            survey[2] = "2024/05/10";
            file.Rec_AppendWrite(survey, TableId::K_Ssav);
            RowTexts line(Table(TableId::K_SsavSub).columns.size());
            line[1] = std::to_string(file.Tb_CurrentId(TableId::K_Ssav));
            line[5] = "R" + code.substr(6);
            file.Rec_AppendWrite(line, TableId::K_SsavSub);
        }
        file.Knj_Delete("Kcode", firstCode);  // identities with a gap
        TShoyouryuM r;
        r.Knj.Name = "三人目";
        r.Knj.Tday = r.Knj.SanteiDate = r.Sg.Hkday = DayNumber(2024, 5, 10);
        file.Shoyou_PersonDaySave(r, 1);
    }
    // The test's own database is empty; the copy goes there.
    module.reset();
    const std::vector<TableCount> counts =
        RegisterCopyToServer(from, PgServer::Shared()->Server(database), asker, settings);
    ASSERT_EQ(counts.size(), 10u);
    for (const auto& c : counts) EXPECT_EQ(c.from, c.to) << c.table;
    EXPECT_EQ(counts[1].to, 2);  // Kdata

    module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
    ConnectSame(*module);
    EXPECT_FALSE(module->Knj_CodeLocate(firstCode));
    ASSERT_TRUE(module->Knj_CodeLocate("0124050002"));
    EXPECT_EQ(module->KnjH[2], "O'Brien, 太郎");
    ASSERT_TRUE(module->KaradaH_ReadLast());
    EXPECT_EQ(module->KaradaH[5], "55.5");
    // The survey line still names its survey.
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_SsavSub l JOIN K_Ssav s ON s.Id = l.K_SsavId "
                          "WHERE s.Kcode = '0124050002' AND l.Rcood = 'R0002'"),
              1);
    // New rows go on after the copied identities; new codes after the copied ones.
    const long long highest = Raw().Count("SELECT MAX(Id) FROM Kdata");
    EXPECT_EQ(AddPerson(1, "四人目"), "0124050004");
    EXPECT_GT(module->Tb_CurrentId(TableId::Kdata), highest);

    // A database with rows is never copied into; a folder without a register is refused.
    EXPECT_THROW(RegisterCopyToServer(from, PgServer::Shared()->Server(database), asker, settings),
                 RegisterError);
    EXPECT_EQ(module->Tb_RecordCount(TableId::Kdata), 3);
    QTemporaryDir empty;
    EXPECT_THROW(RegisterCopyToServer(empty.path().toStdString(), PgServer::Shared()->Server(database),
                                      asker, settings),
                 RegisterError);

    // The same from the command line, into another empty database.
    const std::string second = PgServer::Shared()->NewDatabase();
    const std::string cli = std::string(SANTEI_PROGRAM_DIR) + "/santei-cli";
    const std::string out = dir.filePath("copy.txt").toStdString();
    const std::string command = "'" + cli + "' register copy --from '" + from + "' --to '" +
                                PgServer::Shared()->Uri(second) + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    QFile printed(QString::fromStdString(out));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(printed.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression("Kdata +2 +2"))) << text.toStdString();
    EXPECT_NE(std::system(("'" + cli + "' register copy --from '" + from + "' > /dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace santei::testing
