// The settings file when the disk says no: a file that cannot be read, a
// program folder that refuses new files. The parts that depend on modes run
// as an ordinary user (unprivileged.h), since root ignores modes.
#include "common/codepage.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "unprivileged.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace santei {
namespace {

namespace k = settings_keys;

// What the handler was told, counted per kind.
struct Told {
    int unreadable = 0;
    int notSaved = 0;
    std::string lastPath;
};

Told& told() {
    static Told t;
    return t;
}

void CountTrouble() {
    told() = Told{};
    SettingsTroubleHandlerSet([](SettingsTrouble trouble, const std::string& path) {
        (trouble == SettingsTrouble::Unreadable ? told().unreadable : told().notSaved)++;
        told().lastPath = path;
    });
}

// A settings file as a dietitian's installation holds it after some use.
const std::string kUsedFile =
    "[EsanInit]\r\nHoseiSg=1.0,25,60,50,50,35\r\nAYHbSg=,30,35,35,0\r\n" +
    Utf8ToCp932("栄養士=山田　花子\r\n[ESantei]\r\n摂取基準=施設用.csv\r\n") +
    "[MainMenu]\r\nSupeshaCk=1\r\n";

class SettingsTroubleTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("settings_trouble_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "app");
        fs::permissions(dir_, fs::perms(0755));
        path_ = (dir_ / "app" / "santei.INI").string();
        SettingsFileSet(path_);
        CountTrouble();
    }
    void TearDown() override {
        SettingsTroubleHandlerSet({});
        SettingsFileSet("");
        std::error_code ignored;
        fs::permissions(dir_ / "app", fs::perms(0755), ignored);
        fs::permissions(path_, fs::perms(0644), ignored);
        fs::remove_all(dir_);
    }
    void Put(const std::string& bytes, fs::perms mode) {
        ASSERT_TRUE(WriteFileAtomically(path_, bytes));
        fs::permissions(path_, mode);
    }
    std::string Raw() {
        std::string bytes;
        // Read as root or with the mode opened up for a moment.
        const fs::perms mode = fs::status(path_).permissions();
        fs::permissions(path_, mode | fs::perms::owner_read);
        ReadFileBytes(path_, bytes);
        fs::permissions(path_, mode);
        return bytes;
    }
    fs::path dir_;
    std::string path_;
};

TEST_F(SettingsTroubleTest, UnreadableFileIsNeverWrittenOverAndToldOnce) {
    Put(kUsedFile, fs::perms::none);
    fs::permissions(dir_ / "app", fs::perms(0777));  // the folder itself would take a new file
    EXPECT_UNPRIVILEGED(dir_.string(), [] {
        if (IniReadBool(k::kMainMenu, k::kSupeshaCk, false)) return 1;  // the default
        if (IniWriteBool(k::kMainMenu, k::kSupeshaCk, true)) return 2;
        if (IniWriteBool(k::kESanMenuF, k::kSoundOnFlg, false)) return 3;
        if (IniWriteStr(k::kD_M1, k::kAppDBASEDir, "/srv/DBSJ")) return 4;
        if (told().unreadable != 1 || told().notSaved != 0) return 5;
        return 0;
    });
    EXPECT_EQ(Raw(), kUsedFile);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::none);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "app"), fs::directory_iterator()), 1);
}

TEST_F(SettingsTroubleTest, ReadOnlyProgramFolderWritesTheFileInPlace) {
    Put(kUsedFile, fs::perms(0666));
    fs::permissions(dir_ / "app", fs::perms(0555));
    EXPECT_UNPRIVILEGED(dir_.string(), [] {
        if (!IniWriteBool(k::kMainMenu, k::kSupeshaCk, false)) return 1;
        if (!IniWriteBool(k::kESanMenuF, k::kSoundOnFlg, false)) return 2;
        if (!IniWriteStr(k::kD_M1, k::kAppDBASEDir, "/srv/DBSJ")) return 3;
        if (told().unreadable != 0 || told().notSaved != 0) return 4;
        return 0;
    });
    fs::permissions(dir_ / "app", fs::perms(0755));
    EXPECT_FALSE(IniReadBool(k::kMainMenu, k::kSupeshaCk, true));
    EXPECT_FALSE(IniReadBool(k::kESanMenuF, k::kSoundOnFlg, true));
    EXPECT_EQ(IniReadStr(k::kD_M1, k::kAppDBASEDir, ""), "/srv/DBSJ");
    EXPECT_EQ(IniReadStr(k::kEsanInit, k::kEiyoushi, ""), "山田　花子");
    EXPECT_EQ(IniReadStr(k::kESantei, k::kSesshuKijun, ""), "施設用.csv");
    EXPECT_FALSE(fs::exists(path_ + ".tmp~"));
}

// A settings file that is a link to a shared one: the shared file gets the
// value and the link stays a link.
TEST_F(SettingsTroubleTest, ALinkIsWrittenThroughToItsTarget) {
    const fs::path shared = dir_ / "shared.INI";
    ASSERT_TRUE(WriteFileAtomically(shared.string(), kUsedFile));
    fs::create_symlink(shared, path_);
    EXPECT_TRUE(IniWriteStr(k::kD_M1, k::kAppDBASEDir, "/srv/DBSJ"));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(IniFile(shared.string()).Read(k::kD_M1, k::kAppDBASEDir).value_or(""), "/srv/DBSJ");
    EXPECT_EQ(IniReadStr(k::kEsanInit, k::kEiyoushi, ""), "山田　花子");
}

// A settings file its owner made read-only (0444) is left alone, whoever
// runs the program (root too), and that is told once.
TEST_F(SettingsTroubleTest, AReadOnlyFileIsLeftAloneAndToldOnce) {
    Put(kUsedFile, fs::perms(0444));
    EXPECT_FALSE(IniWriteBool(k::kMainMenu, k::kSupeshaCk, false));
    EXPECT_FALSE(IniWriteStr(k::kD_M1, k::kAppDBASEDir, "/srv/DBSJ"));
    EXPECT_EQ(told().notSaved, 1);
    EXPECT_EQ(Raw(), kUsedFile);
    EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all, fs::perms(0444));
}

TEST_F(SettingsTroubleTest, ReadOnlyProgramFolderWithoutAFileIsToldOnce) {
    fs::permissions(dir_ / "app", fs::perms(0555));
    EXPECT_UNPRIVILEGED(dir_.string(), [] {
        if (IniWriteBool(k::kMainMenu, k::kSupeshaCk, true)) return 1;
        if (IniWriteBool(k::kESanMenuF, k::kSoundOnFlg, false)) return 2;
        if (told().notSaved != 1 || told().unreadable != 0) return 3;
        if (told().lastPath != SettingsFile()) return 4;
        return 0;
    });
    EXPECT_FALSE(fs::exists(path_));
}

// Without any mode: a folder where the file belongs is there but is no file
// that can be read.
TEST_F(SettingsTroubleTest, SomethingElseAtThePathIsLeftAlone) {
    fs::create_directories(path_);
    EXPECT_EQ(IniReadInt("S", "k", 4), 4);
    EXPECT_FALSE(IniWriteInt("S", "k", 5));
    EXPECT_FALSE(IniWriteInt("S", "k", 6));
    EXPECT_EQ(told().unreadable, 1);
    EXPECT_EQ(told().notSaved, 0);
    EXPECT_EQ(told().lastPath, path_);
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_TRUE(fs::is_empty(path_));

    // A new handler tells again (a new run of the program).
    CountTrouble();
    IniReadInt("S", "k", 4);
    EXPECT_EQ(told().unreadable, 1);
}

TEST_F(SettingsTroubleTest, MessagesNameTheFile) {
    const std::string unreadable = SettingsTroubleText(SettingsTrouble::Unreadable, "/p/santei.INI");
    const std::string notSaved = SettingsTroubleText(SettingsTrouble::NotSaved, "/p/santei.INI");
    for (const std::string& text : {unreadable, notSaved}) {
        EXPECT_NE(text.find(",/p/santei.INI,"), std::string::npos) << text;
        EXPECT_EQ(text.front(), ',');
        EXPECT_EQ(text.back(), ',');
    }
    EXPECT_NE(unreadable.find("読めません"), std::string::npos);
    EXPECT_NE(notSaved.find("保存できません"), std::string::npos);
}

TEST_F(SettingsTroubleTest, RewrittenFileKeepsItsPermissions) {
    Put(kUsedFile, fs::perms(0640));
    ASSERT_TRUE(IniWriteBool(k::kMainMenu, k::kSupeshaCk, false));
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms(0640));
    EXPECT_FALSE(IniReadBool(k::kMainMenu, k::kSupeshaCk, true));
}

}  // namespace
}  // namespace santei
