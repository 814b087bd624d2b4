#include "common/dfn_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/codepage.h"

namespace santei {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The tree as "level:title" in tree order, easy to compare as a whole.
std::vector<std::string> Outline(const DfnFile& file) {
    std::vector<std::string> out;
    for (const DfnTopic& t : file.topics) out.push_back(std::to_string(t.level) + ":" + t.title);
    return out;
}

TEST(DfnParseTest, TreeShapeFromTheTags) {
    struct Case {
        const char* what;
        Lines lines;
        std::vector<std::string> outline;
    };
    const Case cases[] = {
        {"chapters in a row", {"<chapter>A", "<chapter>B", "<chapter>C"}, {"0:A", "0:B", "0:C"}},
        {"a group of three, then a chapter at the outer level",
         {"<chapter>A", "<group>", "<chapter>A1", "<chapter>A2", "<chapter>A3", "</group>",
          "<chapter>B"},
         {"0:A", "1:A1", "1:A2", "1:A3", "0:B"}},
        {"groups nested two deep",
         {"<chapter>A", "<group>", "<chapter>A1", "<group>", "<chapter>A1a", "</group>",
          "</group>", "<chapter>B"},
         {"0:A", "1:A1", "2:A1a", "0:B"}},
        {"a second group under the same topic goes first",
         {"<chapter>A", "<group>", "<chapter>X", "</group>", "<group>", "<chapter>Y",
          "</group>"},
         {"0:A", "1:Y", "1:X"}},
        {"a chapter after a parent goes after the parent's sub-topics",
         {"<chapter>A", "<group>", "<chapter>A1", "</group>", "<chapter>B"},
         {"0:A", "1:A1", "0:B"}},
        {"a group line not followed by a chapter drops that line and opens nothing",
         {"<chapter>A", "<group>", "text", "<chapter>B"}, {"0:A", "0:B"}},
        {"a group line at the end", {"<chapter>A", "<group>"}, {"0:A"}},
        {"an unbalanced end of group at top level",
         {"<chapter>A", "</group>", "</group>", "<chapter>B"}, {"0:A", "0:B"}},
        {"lines before the first chapter are ignored", {"intro", "more", "<chapter>A"}, {"0:A"}},
        {"tags are compared whole", {"<chapter>A", " <group>", "<chapter>B"}, {"0:A", "0:B"}},
        {"no chapters", {"just text"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outline(DfnParse(c.lines)), c.outline);
    }
}

TEST(DfnParseTest, TextLinesBelongToTheCurrentTopic) {
    const DfnFile file = DfnParse({"ignored", "<chapter>A", "<content>", "a1", "a2", "</content>",
                                   "<group>", "<chapter>B", "b1", "</group>", "a3"});
    ASSERT_EQ(file.topics.size(), 2u);
    EXPECT_EQ(file.topics[0].lines, (Lines{"a1", "a2", "a3"}));
    EXPECT_EQ(file.topics[1].lines, (Lines{"b1"}));
    EXPECT_EQ(file.topics[1].parent, 0);
    EXPECT_EQ(DfnTopicText(file.topics[0]), "a1\na2\na3");
}

TEST(DfnParseTest, EnvironmentBlockIsSkippedAndKept) {
    const DfnFile file = DfnParse({"<Environ>", "TreeFont=ＭＳ ゴシック", "TreeSize=10",
                                   "<chapter>Not a topic", "RichFont=x", "</Environ>",
                                   "<chapter>A", "text"});
    EXPECT_EQ(Outline(file), (std::vector<std::string>{"0:A"}));
    ASSERT_EQ(file.environ.size(), 3u);
    EXPECT_EQ(file.environ[0].key, "TreeFont");
    EXPECT_EQ(file.environ[0].value, "ＭＳ ゴシック");
}

TEST(DfnParseTest, EnvironmentWithoutEndIsReadAsOrdinaryLines) {
    const DfnFile file = DfnParse({"<Environ>", "TreeSize=10", "<chapter>A", "text"});
    EXPECT_EQ(Outline(file), (std::vector<std::string>{"0:A"}));
    EXPECT_TRUE(file.environ.empty());
    EXPECT_EQ(file.topics[0].lines, (Lines{"text"}));
}

TEST(DfnParseTest, EnvironmentOnlyCountsOnTheFirstLine) {
    const DfnFile file = DfnParse({"<chapter>A", "<Environ>", "</Environ>"});
    ASSERT_EQ(file.topics.size(), 1u);
    EXPECT_EQ(file.topics[0].lines, (Lines{"<Environ>", "</Environ>"}));
}

TEST(DfnParseTest, TitlesAreCutToFiftyBytesWithoutSplittingACharacter) {
    const std::string kana51 = "ア" + std::string(49, 'x') + "yz";  // 2 + 49 + 2 bytes
    const DfnFile file =
        DfnParse({"<chapter>" + std::string(60, 'a'), "<chapter>" + std::string(25, 'x') + "あいう" +
                      std::string(30, 'y'),
                  "<chapter>" + kana51});
    EXPECT_EQ(file.topics[0].title, std::string(50, 'a'));
    // 25 + 3 × 2 = 31 bytes, then 19 more of the 30
    EXPECT_EQ(file.topics[1].title, std::string(25, 'x') + "あいう" + std::string(19, 'y'));
    EXPECT_EQ(Cp932Length(file.topics[2].title), 50u);
    // a full-width character across the limit is left out whole
    const DfnFile odd = DfnParse({"<chapter>" + std::string(49, 'x') + "あ"});
    EXPECT_EQ(odd.topics[0].title, std::string(49, 'x'));
}

TEST(DfnTopicFindTest, FirstSubstringMatchInTreeOrder) {
    const DfnFile file = DfnParse({"<chapter>食事バランス", "<group>", "<chapter>主食の目安",
                                   "</group>", "<chapter>主食", "<chapter>Gtaijyu_1",
                                   "<chapter>Gtaijyu_12"});
    struct Case {
        std::string title;
        int index;
    };
    const Case cases[] = {
        {"主食", 1},       // inside a longer caption, and before the exact one
        {"食事バランス", 0},
        {"Gtaijyu_1", 3},  // the first containing it
        {"Gtaijyu_12", 4},
        {"gtaijyu_1", -1},  // case as written
        {"副菜", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(DfnTopicFind(file, c.title), c.index);
    }
}

TEST(DfnTextTest, RichTextIsToldByItsBeginning) {
    EXPECT_TRUE(DfnTextIsRich("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(DfnTextIsRich("\n  {\\rtf1"));
    EXPECT_FALSE(DfnTextIsRich("plain {\\rtf1"));
    EXPECT_FALSE(DfnTextIsRich("{\\rt"));
    EXPECT_FALSE(DfnTextIsRich(""));
}

class DfnFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("santei_dfn_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir_;
};

TEST_F(DfnFileReadTest, ReadsCodePage932WithAnyLineEnds) {
    const std::string path = Write(
        "a.Dfn", Utf8ToCp932("<chapter>体重\r\n本文\r\n<group>\n<chapter>標準体重\r二行目\r\n"));
    const DfnReadResult read = DfnFileRead(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Outline(read.file), (std::vector<std::string>{"0:体重", "1:標準体重"}));
    EXPECT_EQ(read.file.topics[1].lines, (Lines{"二行目"}));
}

TEST_F(DfnFileReadTest, MissingFileGivesAMessageNamingIt) {
    const DfnReadResult read = DfnFileRead((dir_ / "none.Dfn").string());
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.message.find("none.Dfn"), std::string::npos);
    EXPECT_TRUE(read.file.topics.empty());
}

TEST_F(DfnFileReadTest, HostileFilesLoadAsFarAsTheyGo) {
    // a 1 MB line, unbalanced braces, huge numbers, a cut in the middle of a
    // double-byte character, and nesting as deep as the file is long
    std::string deep = "<chapter>top\r\n";
    for (int i = 0; i < 200000; ++i) deep += "<group>\r\n<chapter>d\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::size_t topics;
    } cases[] = {
        {"long line", "<chapter>A\r\n" + std::string(1 << 20, 'x') + "\r\n<chapter>B\r\n", 2},
        {"braces", "<chapter>{{{{\\rtf1 {\\b\r\n}}}}}}}}\r\n<chapter>}", 2},
        {"numbers", "<Environ>\r\nTreeSize=99999999999999999999999\r\n</Environ>\r\n<chapter>A\r\n"
                    "\\fs999999999999999999999",
         1},
        {"truncated", "<chapter>A\r\n<group>\r\n<chapter>\x82", 2},
        {"deep", deep, 200001},
        {"binary", std::string("\0\xff\xfe<chapter>\0x\r\n", 14), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DfnReadResult read = DfnFileRead(Write("h.Dfn", c.bytes));
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.file.topics.size(), c.topics);
    }
}

TEST_F(DfnFileReadTest, DeepNestingKeepsLevelsAndParents) {
    std::string bytes = "<chapter>0\r\n";
    for (int i = 1; i <= 5; ++i) bytes += "<group>\r\n<chapter>" + std::to_string(i) + "\r\n";
    const DfnReadResult read = DfnFileRead(Write("d.Dfn", bytes));
    ASSERT_EQ(read.file.topics.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(read.file.topics[i].level, i);
        EXPECT_EQ(read.file.topics[i].parent, i - 1);
    }
}

TEST_F(DfnFileReadTest, ResolveFallsBackToTheProgramsOwnFile) {
    const std::string folder = dir_.string();
    EXPECT_EQ(DfnFileResolve(folder, "Velkora.Dfn", "santei"), "Velkora.Dfn");  // neither exists
    Write("santei.Dfn", "");
    EXPECT_EQ(DfnFileResolve(folder, "Velkora.Dfn", "santei"), "santei.Dfn");
    EXPECT_EQ(DfnFileResolve(folder, "", "santei"), "santei.Dfn");
    Write("Velkora.Dfn", "");
    EXPECT_EQ(DfnFileResolve(folder, "Velkora.Dfn", "santei"), "Velkora.Dfn");
}

}  // namespace
}  // namespace santei
