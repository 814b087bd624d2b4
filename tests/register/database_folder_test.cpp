#include <QDir>
#include <QFile>

#include "register/database_folder.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

// The scripted questions with answers to the new-register question.
class RegisterAsker : public ScriptedAsker {
public:
    std::deque<bool> newRegister;      // answers; none left: NO
    std::vector<std::string> newAsked;  // texts asked

    bool askNewRegister(const std::string& title, const std::string& text) override {
        newAsked.push_back(title + "|" + text);
        if (newRegister.empty()) return false;
        const bool answer = newRegister.front();
        newRegister.pop_front();
        return answer;
    }
};

// A program folder X/A/B with X/A as its parent.
class DatabaseFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        parent = root.filePath("A").toStdString();
        program = root.filePath("A/B").toStdString();
        QDir().mkpath(QString::fromStdString(program));
        places = DatabasePlaces{program, parent + "/", root.filePath("Tolvik").toStdString(), {}};
    }
    std::string Make(const std::string& path) {
        QDir().mkpath(QString::fromStdString(path));
        return path;
    }
    std::string Get() { return DBaseDir_Get(places, settings, asker, "D_M1", "\\DBSJ"); }

    QTemporaryDir root;
    std::string parent, program;
    DatabasePlaces places;
    RegisterAsker asker;
    MemorySettings settings;
};

TEST_F(DatabaseFolderTest, ParentCandidateComesFirst) {
    const std::string up = Make(parent + "/DBSJ");
    Make(program + "/DBSJ");
    EXPECT_EQ(Get(), up);
    EXPECT_TRUE(asker.questions.empty());
}

TEST_F(DatabaseFolderTest, ProgramCandidateWhenTheParentHasNone) {
    const std::string own = Make(program + "/DBSJ");
    EXPECT_EQ(Get(), own);
}

TEST_F(DatabaseFolderTest, ArgumentsAndTheStoredFolder) {
    const std::string up = Make(parent + "/DBSJ");
    const std::string arg = Make(root.filePath("elsewhere").toStdString());
    places.arguments = {arg};
    EXPECT_EQ(Get(), up);  // a single argument is ignored
    places.arguments = {arg, "second"};
    EXPECT_EQ(Get(), arg);
    places.arguments = {root.filePath("missing").toStdString(), "second"};
    EXPECT_EQ(Get(), up);
    const std::string stored = Make(root.filePath("stored").toStdString());
    settings.values["D_M1/AppDBASEDir"] = stored;
    places.arguments = {arg, "second"};
    EXPECT_EQ(Get(), stored);
}

TEST_F(DatabaseFolderTest, VanishedStoredFolderAsksWithItsName) {
    Make(parent + "/DBSJ");
    const std::string gone = "/net/server/DBSJ";
    settings.values["D_M1/AppDBASEDir"] = gone;
    EXPECT_EQ(Get(), "");  // "中止"
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0],
              "ﾃﾞ-ﾀﾍﾞ-ｽﾌｫﾙﾀﾞ-のﾊﾟｽ指定|,接続先パソコンの.電源が切れているか./net/server/DBSJ "
              "は存在しません。.再指定して下さい");

    const std::string chosen = Make(root.filePath("chosen").toStdString());
    asker.continues = {true};
    asker.folders = {chosen};
    EXPECT_EQ(Get(), chosen);
    EXPECT_EQ(asker.chooserStarts.back(), program + "/DBSJ");

    asker.continues = {true};
    asker.folders = {};  // chooser cancelled
    EXPECT_EQ(Get(), "");
}

TEST_F(DatabaseFolderTest, CopyToTheFixedPlaceOnlyWhenMissingThere) {
    const std::string source = Make(parent + "/DBSJ");
    QFile f(QString::fromStdString(source + "/Rymas.sqlite"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("first");
    f.close();
    EXPECT_TRUE(DBaseDir_CopyInit(places, "\\DBSJ"));
    const QString copy = QString::fromStdString(places.fixedFolder + "/DBSJ/Rymas.sqlite");
    ASSERT_TRUE(QFile::exists(copy));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("second");
    f.close();
    EXPECT_TRUE(DBaseDir_CopyInit(places, "\\DBSJ"));
    QFile c(copy);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "first");
}

TEST_F(DatabaseFolderTest, GivingUpEndsThroughTheFatalExit) {
    TD_M1 module(settings, asker, places);
    EXPECT_FALSE(module.DataModuleCreate());
    EXPECT_EQ(asker.fatalExits, 1);
    EXPECT_FALSE(module.connected());
}

TEST_F(DatabaseFolderTest, FolderChosenFromTheMenuIsUsedNextTime) {
    const std::string up = Make(parent + "/DBSJ");
    const std::string other = Make(root.filePath("other").toStdString());
    {
        TD_M1 module(settings, asker, places);
        ASSERT_TRUE(module.DataModuleCreate());
        EXPECT_EQ(module.DBaseDir(), up);
        asker.folders = {""};
        EXPECT_FALSE(module.DBaseDirChange());  // cancelled: stays
        EXPECT_EQ(module.DBaseDir(), up);
        asker.folders = {other};
        asker.newRegister = {true};  // the new, empty folder: a new register is wanted
        EXPECT_TRUE(module.DBaseDirChange());
        EXPECT_EQ(asker.newAsked.size(), 1u);
        EXPECT_EQ(asker.chooserStarts.back(), up);
        EXPECT_EQ(module.DBaseDir(), other);
        module.Knj_NewAppend(1);
        module.KnjH[2] = "新しい場所";
        module.KnjH_Write();
        module.DataModuleDestroy();
    }
    EXPECT_EQ(settings.values["D_M1/AppDBASEDir"], other);
    TD_M1 next(settings, asker, places);
    ASSERT_TRUE(next.DataModuleCreate());
    EXPECT_EQ(next.DBaseDir(), other);
    EXPECT_EQ(next.Tb_RecordCount(TableId::Kdata), 1);
}

TEST_F(DatabaseFolderTest, FolderVanishedBeforeConnectingKeepsTheOldConnection) {
    const std::string up = Make(parent + "/DBSJ");
    TD_M1 module(settings, asker, places);
    ASSERT_TRUE(module.DataModuleCreate());
    EXPECT_FALSE(module.MyDatabaseConnect_Call(root.filePath("gone").toStdString()));
    EXPECT_EQ(module.DBaseDir(), up);
    EXPECT_TRUE(module.connected());
}

// The shipped, empty database folder beside the program gets its register
// without a question.
TEST_F(DatabaseFolderTest, ShippedEmptyFolderGetsItsRegisterSilently) {
    for (const std::string& shipped : {program + "/DBSJ", parent + "/DBSJ"}) {
        Make(shipped);
        TD_M1 module(settings, asker, places);
        ASSERT_TRUE(module.DataModuleCreate());
        EXPECT_EQ(module.DBaseDir(), shipped);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(shipped + "/" + kDatabaseFileName)));
    }
    EXPECT_TRUE(asker.newAsked.empty());
}

// A system install: the user's own DBSJ is made and used silently, even
// with a DBSJ beside the program (another user's, or one left by a portable
// copy); a remembered folder still wins.
TEST_F(DatabaseFolderTest, SystemInstallUsesTheUsersOwnFolder) {
    Make(parent + "/DBSJ");
    places.userFolder = root.filePath("home/.local/share/Tolvik").toStdString();
    const std::string own = places.userFolder + "/DBSJ";
    {
        TD_M1 module(settings, asker, places);
        ASSERT_TRUE(module.DataModuleCreate());
        EXPECT_EQ(module.DBaseDir(), own);
        EXPECT_TRUE(QFile::exists(QString::fromStdString(own + "/" + kDatabaseFileName)));
        module.DataModuleDestroy();
    }
    EXPECT_TRUE(asker.questions.empty());
    EXPECT_TRUE(asker.newAsked.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(parent + "/DBSJ/" + kDatabaseFileName)));
    const std::string other = Make(root.filePath("share/DBSJ").toStdString());
    settings.values["D_M1/AppDBASEDir"] = other;
    EXPECT_EQ(Get(), other);
}

// The shipped folder once used: its register moved away, the next start
// asks before making an empty one there, and a "no" keeps the folder empty.
TEST_F(DatabaseFolderTest, ShippedFolderWhoseRegisterVanishedIsAskedAbout) {
    const std::string shipped = Make(parent + "/DBSJ");
    {
        TD_M1 module(settings, asker, places);
        ASSERT_TRUE(module.DataModuleCreate());
        module.DataModuleDestroy();
    }
    ASSERT_EQ(settings.values["D_M1/AppDBASEDir"], shipped);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(shipped + "/" + kDatabaseFileName),
                              root.filePath("moved.sqlite")));
    TD_M1 again(settings, asker, places);
    EXPECT_THROW(again.DataModuleCreate(), RegisterError);
    EXPECT_EQ(asker.newAsked.size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(shipped + "/" + kDatabaseFileName)));
    // chosen again from the menu, the same question
    TD_M1 other(settings, asker, places);
    EXPECT_FALSE(other.MyDatabaseConnect_Call(shipped));
    EXPECT_EQ(asker.newAsked.size(), 2u);
}

// A remembered folder that holds no register (a share not mounted leaves an
// empty mount point): no new register, nothing connected, nothing remembered.
TEST_F(DatabaseFolderTest, StoredFolderWithoutRegisterIsNotFilledSilently) {
    Make(parent + "/DBSJ");
    const std::string mountPoint = Make(root.filePath("mnt/share").toStdString());
    settings.values["D_M1/AppDBASEDir"] = mountPoint;
    TD_M1 module(settings, asker, places);
    try {
        module.DataModuleCreate();
        FAIL() << "connected to a folder without a register";
    } catch (const RegisterError& e) {
        EXPECT_EQ(std::string(e.what()), mountPoint + " にはデータベースがありません。");
    }
    ASSERT_EQ(asker.newAsked.size(), 1u);
    EXPECT_EQ(asker.newAsked[0], "ﾃﾞ-ﾀﾍﾞ-ｽﾌｫﾙﾀﾞ-のﾊﾟｽ指定|," + mountPoint +
                                     " には,データベースがありません。,新しいデータベースを作りますか？,");
    EXPECT_FALSE(module.connected());
    EXPECT_TRUE(QDir(QString::fromStdString(mountPoint)).isEmpty());
    EXPECT_EQ(asker.fatalExits, 0);

    // Answering yes makes the register there.
    asker.newRegister = {true};
    TD_M1 agreed(settings, asker, places);
    ASSERT_TRUE(agreed.DataModuleCreate());
    EXPECT_EQ(agreed.DBaseDir(), mountPoint);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(mountPoint + "/" + kDatabaseFileName)));
}

// From the menu: a wrongly chosen folder without a register is refused
// when the user says no; the old register stays connected and remembered.
TEST_F(DatabaseFolderTest, MenuChoiceWithoutRegisterKeepsTheConnection) {
    const std::string up = Make(parent + "/DBSJ");
    const std::string wrong = Make(root.filePath("Documents").toStdString());
    TD_M1 module(settings, asker, places);
    ASSERT_TRUE(module.DataModuleCreate());
    module.Knj_NewAppend(1);
    module.KnjH[2] = "登録済み";
    module.KnjH_Write();
    asker.folders = {wrong};
    EXPECT_FALSE(module.DBaseDirChange());
    EXPECT_EQ(asker.newAsked.size(), 1u);
    EXPECT_EQ(module.DBaseDir(), up);
    EXPECT_EQ(module.Tb_RecordCount(TableId::Kdata), 1);
    EXPECT_TRUE(QDir(QString::fromStdString(wrong)).isEmpty());
    module.DataModuleDestroy();
    EXPECT_EQ(settings.values["D_M1/AppDBASEDir"], up);

    // A folder that holds a register is connected without a question.
    asker.folders = {up};
    EXPECT_TRUE(module.DBaseDirChange());
    EXPECT_EQ(asker.newAsked.size(), 1u);
}

}  // namespace
}  // namespace santei::testing
