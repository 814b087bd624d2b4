#include "common/folders.h"
#include "common/settings.h"

#include "unprivileged.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace santei {
namespace {

void Touch(const fs::path& path, const std::string& text = "x") {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class FolderSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("folders_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "Apps" / "Calc");
        const char* xdg = std::getenv("XDG_DATA_HOME");
        oldXdg_ = xdg ? xdg : "";
        hadXdg_ = xdg != nullptr;
        setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "TMPDIR"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        FolderPathsReset();
    }
    void TearDown() override {
        FolderPathsReset();
        if (hadXdg_) setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        // A folder a test closed is opened again so that it can be removed.
        std::error_code ignored;
        fs::permissions(root_ / "Apps" / "TolvikData", fs::perms(0755), ignored);
        fs::remove_all(root_);
    }
    std::string Program() const { return (root_ / "Apps" / "Calc" / "santei").string(); }
    fs::path root_;
    std::string oldXdg_;
    bool hadXdg_ = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FolderSetTest, FoldersFollowTheProgramFolder) {
    FolderPathsInit(Program());
    const FolderSet& f = Folders();
    const std::string apps = (root_ / "Apps").string();
    EXPECT_EQ(f.ProgramFolder, apps + "/Calc");
    EXPECT_EQ(f.ParentFolder, apps + "/");
    EXPECT_EQ(f.DataFolder, apps + "/TolvikData");
    EXPECT_EQ(f.BTextFolder, apps + "/Calc/btext");
    EXPECT_EQ(f.BDataFolder, apps + "/Calc/bdata");
    EXPECT_EQ(f.ProgramScrJpgFolder, apps + "/Calc/ScrJpg");
    EXPECT_EQ(f.SoundFolder, apps + "/TolvikData/Sound");
    EXPECT_EQ(f.SystmFolder, apps + "/TolvikData/Systm");
    EXPECT_EQ(f.DataScrJpgFolder, apps + "/TolvikData/ScrJpg");
    EXPECT_EQ(f.FoodBmpFolder, apps + "/TolvikData/FoodBmp");
    EXPECT_EQ(fs::path(f.MailBoxFolder).filename(), "MyMLBOX");
    // Created: bdata, btext, ScrJpg, FoodBmp, MyMLBOX. Not created: Sound, Systm.
    for (const std::string& made : {f.BDataFolder, f.BTextFolder, f.ProgramScrJpgFolder,
                                    f.FoodBmpFolder, f.MailBoxFolder})
        EXPECT_TRUE(fs::is_directory(made)) << made;
    EXPECT_FALSE(fs::exists(f.SoundFolder));
    EXPECT_FALSE(fs::exists(f.SystmFolder));
    EXPECT_EQ(ExeBaseName(), "santei");
    // A folder the user may write in is the portable layout: nothing elsewhere.
    EXPECT_FALSE(f.Installed);
    EXPECT_EQ(f.SettingsFolder, f.ProgramFolder);
    EXPECT_TRUE(f.UserDataFolder.empty());
    EXPECT_FALSE(fs::exists(root_ / "config"));
    EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

// Everything in the program folder, before and after, with its contents.
std::map<std::string, std::string> TreeOf(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        if (entry.is_regular_file()) bytes << in.rdbuf();
        tree[entry.path().lexically_relative(folder).string()] = bytes.str();
    }
    return tree;
}

// A system install (the package's marker in the program folder): the user's
// settings file, tables and texts are made in the user's folders from the
// shipped ones, and nothing is written beside the program.
TEST_F(FolderSetTest, SystemInstallKeepsTheUsersFilesInTheirOwnFolders) {
    const fs::path calc = root_ / "Apps" / "Calc";
    Touch(calc / kSystemInstallMarker);
    Touch(calc / "santei.INI", "[EsanInit]\r\nHoseiSg=1.0,25,60,50,50,35\r\n");
    Touch(calc / "btext" / "摂取基準" / "my食事摂取基準.csv", "dri");
    Touch(calc / "bdata" / "算定法", "method");
    Touch(root_ / "Apps" / "TolvikData" / "Sound" / "wOK.wav", "RIFF");
    const auto shipped = TreeOf(root_ / "Apps");

    SettingsFileSet("");
    FolderPathsInit(Program());
    const FolderSet& f = Folders();
    const fs::path own = root_ / "xdg" / "Tolvik";
    EXPECT_TRUE(f.Installed);
    EXPECT_EQ(f.UserDataFolder, own.string());
    EXPECT_EQ(f.SettingsFolder, (root_ / "config" / "Tolvik").string());
    EXPECT_EQ(f.BTextFolder, (own / "btext").string());
    EXPECT_EQ(f.BDataFolder, (own / "bdata").string());
    EXPECT_EQ(f.FoodBmpFolder, (own / "FoodBmp").string());
    EXPECT_EQ(f.DataFolder, (root_ / "Apps" / "TolvikData").string());
    EXPECT_EQ(f.SoundFolder, (root_ / "Apps" / "TolvikData" / "Sound").string());
    EXPECT_EQ(SettingsFile(), (root_ / "config" / "Tolvik" / "santei.INI").string());
    EXPECT_EQ(IniReadStr("EsanInit", "HoseiSg", ""), "1.0,25,60,50,50,35");
    EXPECT_TRUE(fs::is_regular_file(own / "btext" / "摂取基準" / "my食事摂取基準.csv"));
    EXPECT_TRUE(fs::is_regular_file(own / "bdata" / "算定法"));
    EXPECT_TRUE(fs::is_directory(f.FoodBmpFolder));
    EXPECT_EQ(fs::path(SubFolderPrepare("", "Grp")), own / "Grp");

    // The user's settings are theirs from now on: a later start keeps them.
    EXPECT_TRUE(IniWriteStr("EsanInit", "HoseiSg", "1.2,25,60,50,50,35"));
    FolderPathsReset();
    FolderPathsInit(Program());
    EXPECT_EQ(IniReadStr("EsanInit", "HoseiSg", ""), "1.2,25,60,50,50,35");
    EXPECT_EQ(TreeOf(root_ / "Apps"), shipped);
}

// Without the marker, a program folder the user may not write in is a system
// install too; as an ordinary user, since root may write anywhere.
TEST_F(FolderSetTest, ReadOnlyProgramFolderIsASystemInstall) {
    const fs::path calc = root_ / "Apps" / "Calc";
    EXPECT_FALSE(SystemInstall(calc.string()));
    EXPECT_FALSE(SystemInstall((root_ / "missing").string()));
    fs::permissions(root_, fs::perms(0755));
    fs::permissions(calc, fs::perms(0555));
    EXPECT_UNPRIVILEGED(root_.string(), [&] {
        return SystemInstall(calc.string()) ? 0 : 1;
    });
    fs::permissions(calc, fs::perms(0755));
    Touch(calc / kSystemInstallMarker);
    EXPECT_TRUE(SystemInstall(calc.string()));
}

TEST_F(FolderSetTest, SecondInitDoesNothing) {
    FolderPathsInit(Program());
    FolderPathsInit((root_ / "Other" / "prog").string());
    EXPECT_EQ(Folders().ProgramFolder, (root_ / "Apps" / "Calc").string());
    EXPECT_FALSE(fs::exists(root_ / "Other"));
}

TEST_F(FolderSetTest, EnvironmentMovesTheProgramFolder) {
    setenv(kProgramFolderVariable, (root_ / "Apps" / "Calc").c_str(), 1);
    FolderPathsInit();
    unsetenv(kProgramFolderVariable);
    EXPECT_EQ(Folders().ProgramFolder, (root_ / "Apps" / "Calc").string());
    EXPECT_EQ(ExeBaseName(), "common_test");
}

TEST_F(FolderSetTest, DataFolderIsCopiedOnceToTheFixedPlace) {
    Touch(root_ / "Apps" / "TolvikData" / "Sound" / "wOK.wav", "RIFF");
    Touch(root_ / "Apps" / "TolvikData" / "Systm" / "StdP.cur");
    EXPECT_TRUE(DataFolderSetup("/TolvikData", Program()));
    const fs::path fixed = root_ / "xdg" / "Tolvik" / "TolvikData";
    EXPECT_EQ(FixedDataRoot(), (root_ / "xdg" / "Tolvik").string());
    EXPECT_TRUE(fs::is_regular_file(fixed / "Sound" / "wOK.wav"));
    EXPECT_TRUE(fs::is_regular_file(fixed / "Systm" / "StdP.cur"));
    // No staging folder is left behind.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(fixed.parent_path())) entries += !e.path().empty();
    EXPECT_EQ(entries, 1);

    // The next start copies nothing, even when the data beside the program changed.
    Touch(root_ / "Apps" / "TolvikData" / "Sound" / "new.wav");
    FolderPathsReset();
    EXPECT_FALSE(DataFolderSetup("/TolvikData", Program()));
    EXPECT_FALSE(fs::exists(fixed / "Sound" / "new.wav"));
}

TEST_F(FolderSetTest, FolderEnsureCreatesLevelsOrFailsWithMessage) {
    const std::string deep = (root_ / "a" / "b" / "c").string();
    EXPECT_EQ(FolderEnsure(deep), deep);
    EXPECT_TRUE(fs::is_directory(deep));
    Touch(root_ / "file");
    const std::string blocked = (root_ / "file" / "sub").string();
    try {
        FolderEnsure(blocked);
        FAIL() << "no error";
    } catch (const FolderError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create [" + blocked + "]");
    }
}

TEST_F(FolderSetTest, StartFailsWhenAFolderCannotBeMade) {
    Touch(root_ / "Apps" / "Calc" / "btext");  // a file where the folder belongs
    EXPECT_THROW(FolderPathsInit(Program()), FolderError);
    EXPECT_TRUE(Folders().ProgramFolder.empty());
}

// The shared data folder beside the program belongs to another user who
// keeps it closed (mode 700 to others; 000 here, so that its owner is shut
// out too when the tests do not run as root).
TEST_F(FolderSetTest, DataFolderThatCannotBeOpenedGivesTheMessage) {
    for (const char* sub : {"bdata", "btext", "ScrJpg"})
        fs::create_directories(root_ / "Apps" / "Calc" / sub);
    fs::permissions(root_, fs::perms(0755));
    fs::permissions(root_ / "Apps", fs::perms(0755));
    // A portable copy: the program folder is the user's to write in.
    fs::permissions(root_ / "Apps" / "Calc", fs::perms::all);
    fs::create_directories(root_ / "Apps" / "TolvikData");
    fs::permissions(root_ / "Apps" / "TolvikData", fs::perms::none);
    const std::string program = Program();
    const std::string expected =
        "Cannot create [" + (root_ / "Apps" / "TolvikData" / "FoodBmp").string() + "]";
    EXPECT_UNPRIVILEGED(root_.string(), [&] {
        try {
            FolderPathsInit(program);
        } catch (const FolderError& e) {
            if (std::string(e.what()) != expected) return 2;
            return Folders().ProgramFolder.empty() ? 0 : 3;
        }
        return 1;  // started as if the folder were there
    });
}

// Every user's temporary folder is shared: a file of the mail box's name
// left there by anyone must not stop the program.
TEST_F(FolderSetTest, MailBoxFolderIsPerUserAndNeverStopsTheStart) {
    Touch(root_ / "tmp" / "MyMLBOX");
    setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
    FolderPathsInit(Program());
    EXPECT_EQ(Folders().MailBoxFolder, (root_ / "cache" / "Tolvik" / "MyMLBOX").string());
    EXPECT_TRUE(fs::is_directory(Folders().MailBoxFolder));

    // A cache folder that cannot be made costs only the mail box.
    FolderPathsReset();
    Touch(root_ / "blocked");
    setenv("XDG_CACHE_HOME", (root_ / "blocked").c_str(), 1);
    EXPECT_NO_THROW(FolderPathsInit(Program()));
    EXPECT_EQ(Folders().ProgramFolder, (root_ / "Apps" / "Calc").string());
    EXPECT_FALSE(fs::is_directory(Folders().MailBoxFolder));
}

TEST_F(FolderSetTest, SubFolderPrepare) {
    FolderPathsInit(Program());
    EXPECT_EQ(SubFolderPrepare("", ""), (root_ / "Apps" / "Calc").string() + "/");
    const std::string grp = SubFolderPrepare("", "Grp");
    EXPECT_EQ(grp, (root_ / "Apps" / "Calc" / "Grp").string());
    EXPECT_TRUE(fs::is_directory(grp));
    EXPECT_EQ(SubFolderPrepare((root_ / "x").string(), "人員構成"),
              (root_ / "x" / "人員構成").string());
    EXPECT_TRUE(fs::is_directory(root_ / "x" / "人員構成"));
}

TEST_F(FolderSetTest, ListFilesMatchesTheExtensionExactly) {
    const fs::path dir = root_ / "list";
    Touch(dir / "a.csv");
    Touch(dir / "B.CSV");
    Touch(dir / "c.txt");
    Touch(dir / "noext");
    fs::create_directories(dir / "x.csv");
    EXPECT_EQ(FolderListFiles(dir.string(), ".csv"), std::vector<std::string>{"a.csv"});
    auto all = FolderListFiles(dir.string() + "/");
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"B.CSV", "a.csv", "c.txt", "noext"}));
    EXPECT_TRUE(FolderListFiles((root_ / "missing").string(), ".csv").empty());
}

TEST_F(FolderSetTest, FolderCopyIsRecursiveAndRefusesAnExistingTarget) {
    Touch(root_ / "src" / "one.txt", "1");
    Touch(root_ / "src" / "deep" / "two.txt", "2");
    EXPECT_TRUE(FolderCopy((root_ / "src").string(), (root_ / "dst").string()));
    EXPECT_TRUE(fs::is_regular_file(root_ / "dst" / "deep" / "two.txt"));
    EXPECT_FALSE(FolderCopy((root_ / "src").string(), (root_ / "dst").string()));
    EXPECT_FALSE(FolderCopy((root_ / "none").string(), (root_ / "dst2").string()));
    EXPECT_FALSE(fs::exists(root_ / "dst2"));
}

TEST(FileNames, FilterTextAndBaseNames) {
    EXPECT_EQ(FileFilterText(0), "全てのﾌｧｲﾙ (*.*  )|*.*");
    EXPECT_EQ(FileFilterText(1, "my"), "Text files (my*.txt)|my*.TXT");
    EXPECT_EQ(FileFilterText(2), "EXL files  (*.exl)|*.EXL");
    EXPECT_EQ(FileFilterText(3), "");
    EXPECT_EQ(FileBaseName("/a/b/my食事箋.csv"), "my食事箋");
    EXPECT_EQ(FileBaseName("noext"), "noext");
    EXPECT_EQ(FileBaseName("/a/b.c/d"), "d");
}

TEST_F(FolderSetTest, PictureFileResolveSearchesBothPictureFolders) {
    FolderPathsInit(Program());
    const FolderSet& f = Folders();
    EXPECT_EQ(PictureFileResolve(""), "");
    Touch(root_ / "pics" / "here.jpg");
    EXPECT_EQ(PictureFileResolve((root_ / "pics" / "here.jpg").string()),
              (root_ / "pics" / "here.jpg").string());
    Touch(fs::path(f.DataScrJpgFolder) / "back.jpg");
    EXPECT_EQ(PictureFileResolve("/gone/back.jpg"), f.DataScrJpgFolder + "/back.jpg");
    EXPECT_EQ(PictureFileResolve("/gone/other.jpg"), f.ProgramScrJpgFolder + "/other.jpg");
}

}  // namespace
}  // namespace santei
