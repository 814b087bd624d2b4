#include "common/shipped_copies.h"

#include "unprivileged.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace santei {
namespace {

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shipped tree (read-only files, as a package installs them) and a user's folder.
class ShippedCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("shipped_copies_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        Ship("btext/摂取基準/my食事摂取基準.csv", "dri 2010");
        Ship("btext/Velkora.Dfn", "help");
        Ship("bdata/算定法", "method");
        Ship("help/index.html", "not copied");
    }
    void TearDown() override {
        std::error_code ignored;
        for (auto& entry : fs::recursive_directory_iterator(root_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_);
    }
    void Ship(const std::string& path, const std::string& text) {
        std::error_code ignored;
        fs::permissions(Shipped() / path, fs::perms::owner_write, fs::perm_options::add, ignored);
        Write(Shipped() / path, text);
        fs::permissions(Shipped() / path, fs::perms(0444));
    }
    ShippedCopiesOutcome Refresh() {
        return ShippedCopiesRefresh(Shipped().string(), User().string(), {"btext", "bdata"},
                                    (User() / kShippedCopiesRecord).string());
    }
    fs::path Shipped() const { return root_ / "usr/lib/santei/app"; }
    fs::path User() const { return root_ / "home/.local/share/Tolvik"; }
    fs::path root_;
};

TEST_F(ShippedCopiesTest, MissingCopiesAreMadeWritableForTheUserOnce) {
    EXPECT_EQ(Refresh().copied.size(), 3u);
    EXPECT_EQ(Read(User() / "btext/摂取基準/my食事摂取基準.csv"), "dri 2010");
    EXPECT_EQ(Read(User() / "bdata/算定法"), "method");
    EXPECT_FALSE(fs::exists(User() / "help"));
    const fs::perms mode = fs::status(User() / "btext/Velkora.Dfn").permissions();
    EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none);
    EXPECT_TRUE(Refresh().copied.empty());
}

// A newer package: the tables the user never changed follow it, a changed
// one stays the user's, a removed copy comes back, a file of the user's
// own is left alone.
TEST_F(ShippedCopiesTest, NewerShippedVersionsReplaceOnlyUntouchedCopies) {
    Refresh();
    Write(User() / "btext/Velkora.Dfn", "the user's own help");
    Write(User() / "btext/摂取基準/施設用.csv", "saved under a new name");
    fs::remove(User() / "bdata/算定法");
    Ship("btext/摂取基準/my食事摂取基準.csv", "dri 2010, corrected");
    Ship("btext/Velkora.Dfn", "help, newer");
    Ship("btext/構成表/my食品構成表.csv", "a new table");
    const ShippedCopiesOutcome outcome = Refresh();
    EXPECT_EQ(outcome.copied.size(), 3u);
    EXPECT_EQ(Read(User() / "btext/摂取基準/my食事摂取基準.csv"), "dri 2010, corrected");
    EXPECT_EQ(Read(User() / "btext/構成表/my食品構成表.csv"), "a new table");
    EXPECT_EQ(Read(User() / "bdata/算定法"), "method");
    EXPECT_EQ(Read(User() / "btext/Velkora.Dfn"), "the user's own help");
    EXPECT_EQ(Read(User() / "btext/摂取基準/施設用.csv"), "saved under a new name");
    // and the changed one is still left alone by the next version
    Ship("btext/Velkora.Dfn", "help, newer still");
    Refresh();
    EXPECT_EQ(Read(User() / "btext/Velkora.Dfn"), "the user's own help");
}

// Copies made before any record (or by hand) are the user's: kept.
TEST_F(ShippedCopiesTest, CopiesWithoutRecordAreKept) {
    Write(User() / "btext/Velkora.Dfn", "older help");
    Refresh();
    EXPECT_EQ(Read(User() / "btext/Velkora.Dfn"), "older help");
}

// A copy that cannot be written is told and tried again at the next start;
// the shipped files are never written. As an ordinary user, since root
// ignores the modes.
TEST_F(ShippedCopiesTest, UnwritableUserFolderFailsWithoutHarm) {
    fs::create_directories(root_ / "home");
    fs::permissions(root_ / "home", fs::perms(0777));
    EXPECT_UNPRIVILEGED(root_.string(), [&] {
        fs::create_directories(User());
        fs::permissions(User(), fs::perms(0555));
        const ShippedCopiesOutcome outcome = Refresh();
        if (outcome.failed.size() != 3 || !outcome.copied.empty()) return 1;
        if (Read(Shipped() / "btext/Velkora.Dfn") != "help") return 2;
        fs::permissions(User(), fs::perms(0755));
        if (Refresh().copied.size() != 3) return 3;
        return 0;
    });
}

TEST(FileCopyAsOwn, CopiesAReadOnlyFileAsWritableAndRefusesAMissingOne) {
    const fs::path dir = fs::temp_directory_path() / ("copy_as_own_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Write(dir / "santei.INI", "[EsanInit]\r\n");
    fs::permissions(dir / "santei.INI", fs::perms(0444));
    EXPECT_TRUE(FileCopyAsOwn((dir / "santei.INI").string(), (dir / "user/santei.INI").string()));
    EXPECT_EQ(Read(dir / "user/santei.INI"), "[EsanInit]\r\n");
    EXPECT_NE(fs::status(dir / "user/santei.INI").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_FALSE(FileCopyAsOwn((dir / "none.INI").string(), (dir / "user/none.INI").string()));
    EXPECT_FALSE(fs::exists(dir / "user/none.INI"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace santei
