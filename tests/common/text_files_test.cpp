#include "common/text_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/codepage.h"

namespace santei {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class TextFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("santei_text_files_" + std::to_string(::getpid()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string Read(const std::string& path) {
        std::string bytes;
        ReadFileBytes(path, bytes);
        return bytes;
    }
    fs::path dir_;
};

TEST_F(TextFilesTest, LoadDropsTrailingBlankLinesButKeepsTheFirst) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n\r\n  \r\n\r\n", {"a", "b"}},
        {"\r\n", {""}},
        {"  \r\n\r\n", {"  "}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Lines lines{"stale"};
        EXPECT_TRUE(TextFileLoad(lines, Write("t.txt", c.bytes)));
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST_F(TextFilesTest, MissingFileGivesEmptyResults) {
    Lines lines{"stale"};
    const std::string missing = (dir_ / "none.txt").string();
    EXPECT_FALSE(TextFileLoad(lines, missing));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(TextFileFirstLine(missing), "");
    lines = {"stale"};
    EXPECT_EQ(TextFileLines(lines, missing, true), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(TextFileLines(lines, "", true), 0);
}

TEST_F(TextFilesTest, LinesDecodeCodePage932AndAddEnd) {
    const std::string path = Write("j.txt", Utf8ToCp932("たんぱく質,60\r\n脂質,55\r\n"));
    Lines lines;
    EXPECT_EQ(TextFileLines(lines, path, true), 2);
    EXPECT_EQ(lines, (Lines{"たんぱく質,60", "脂質,55", "END"}));
    EXPECT_EQ(TextFileFirstLine(path), "たんぱく質,60");
}

TEST(TextFileSection, FindsTheSectionUpToTheNextHeader) {
    const Lines file{"head",  "**,006", "six",    "**,007 食事の目安", "  first  ",
                     "",      "second", "**,008", "eight"};
    EXPECT_EQ(TextFileSection(file, 7, false), "first\r\n\r\nsecond");
    EXPECT_EQ(TextFileSection(file, 7, true), "first\r\nsecond");
    EXPECT_EQ(TextFileSection(file, 8, true), "eight");
    EXPECT_EQ(TextFileSection(file, 9, true), "");
    EXPECT_EQ(TextSectionHeader(7), "**,007");
}

TEST_F(TextFilesTest, SaveNumberedWritesFiveWideIndexesInCodePage932) {
    const std::string path = (dir_ / "n.txt").string();
    ASSERT_TRUE(TextFileWrite({"目標量", "b"}, path, true));
    EXPECT_EQ(Read(path), "    0," + Utf8ToCp932("目標量") + "\r\n    1,b\r\n");
    ASSERT_TRUE(TextFileWrite({"x"}, path, false));
    EXPECT_EQ(Read(path), "x\r\n");
}

TEST_F(TextFilesTest, SaveFailsForAnEmptyPathOrAMissingFolder) {
    EXPECT_FALSE(TextFileWrite({"x"}, "", false));
    EXPECT_FALSE(TextFileWrite({"x"}, (dir_ / "no" / "such" / "f.txt").string(), false));
}

}  // namespace
}  // namespace santei
