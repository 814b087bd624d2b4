#include <gtest/gtest.h>

#include "engine/prescriptions.h"
#include "engine/santei_files.h"
#include "table_fixture.h"
#include "../common/unprivileged.h"

#include <filesystem>

namespace santei {
namespace {

using testing::TableFolder;
using PrescriptionTidyTest = TableFolder;

TEST(PrescriptionList, EntriesCodesAndText) {
    const std::vector<std::string> lines = {"食事箋,ｴﾈﾙｷﾞｰ,,x", "常食,1800kcal,,40g|50g,", "糖尿病食,1600kcal",
                                            "常食,2000kcal,,", "codeonly", ""};
    EXPECT_EQ(PrescriptionList(lines),
              (std::vector<std::string>{"常食_1800kcal", "糖尿病食_1600kcal", "常食_2000kcal",
                                        "codeonly", ""}));
    EXPECT_EQ(PrescriptionCodes(lines),
              (std::vector<std::string>{"常食", "糖尿病食", "codeonly", ""}));
    EXPECT_EQ(PrescriptionListText(lines),
              "常食_1800kcal,糖尿病食_1600kcal,常食_2000kcal,codeonly,");
    EXPECT_TRUE(PrescriptionList({"title only"}).empty());
    EXPECT_TRUE(PrescriptionCodes({}).empty());
}

TEST(PrescriptionDuplicatesRemove, LastCopyStays) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{"t", "a,1,x", "b,1,y", "a,1,z"}, {"t", "b,1,y", "a,1,z"}},
        {{"t", "a,1,x", "a,1,y"}, {"t", "a,1,y"}},               // the first two entries too
        {{"t", "a,1,x", "a,2,y", "a,1,z", "a,1,w"}, {"t", "a,2,y", "a,1,w"}},
        {{"t", "a,1,x", "b,1,x"}, {"t", "a,1,x", "b,1,x"}},
        {{"t"}, {"t"}},
    };
    for (Case c : cases) {
        PrescriptionDuplicatesRemove(c.lines);
        EXPECT_EQ(c.lines, c.kept);
    }
}

TEST(PrescriptionDuplicatesRemove, CopiesAreFoundOverTheWholeList) {
    // A long sorted file; the prescription saved last repeats one near the top.
    std::vector<std::string> lines = {"t", "dup,1,oldest"};
    for (int i = 0; i < 250; ++i) lines.push_back("p" + std::to_string(i) + ",1,");
    lines.push_back("dup,1,newest");
    lines.push_back("p249,1,again");
    const std::vector<int> removed = PrescriptionDuplicatesRemove(lines);
    EXPECT_EQ(removed, (std::vector<int>{1, 251}));
    EXPECT_EQ(lines.size(), 252u);
    EXPECT_EQ(lines[1], "p0,1,");
    EXPECT_EQ(lines[lines.size() - 2], "dup,1,newest");
    EXPECT_EQ(lines.back(), "p249,1,again");
}

TEST_F(PrescriptionTidyTest, KeepsTheLaterLineSortsAndRewrites) {
    SanteiFilesState files;
    SanteiFilesInit(files, btext, Settings());
    const PrescriptionTidyResult r = PrescriptionTidy(files);
    EXPECT_EQ(r.message, "");
    // The last line before sorting names the code handed back.
    EXPECT_EQ(r.code, "ｴﾈﾙｷﾞｰｺﾝﾄﾛｰﾙ食");
    const std::vector<std::string> expected = {
        "食事箋,ｴﾈﾙｷﾞｰ,,推定平均必要量|推奨量|目安量|耐容上限量|目標量",
        // code page 932 byte order: kanji (0x88..0x9F) before half-width kana (0xA1..0xDF)
        "常食,1800kcal,,40g|50g|||70g,一行目,",
        "常食,2000kcal,,50g|60g|||75g,四行目,",
        "腎臓病食,1800kcal,,|40g|||,五行目,",
        "糖尿病食,1600kcal,,40g|50g|||60g,二行目,",
        "糖尿病食,1800kcal,,40g|50g|||60g,六行目,",
        "ｴﾈﾙｷﾞｰｺﾝﾄﾛｰﾙ食,1400kcal,,40g|50g|||65g,七行目,",  // line 7 kept, line 3 gone
    };
    EXPECT_EQ(files.Slot(kSlotPrescription).lines, expected);
    std::string text;
    for (const auto& line : expected) text += line + "\r\n";
    EXPECT_EQ(Bytes(Path("食事箋", "my食事箋.csv")), Utf8ToCp932(text));
}

// The folder read-only: the tidy is refused and the list in memory is the
// file's, not the tidied one the file never got.
TEST_F(PrescriptionTidyTest, AFailedWriteKeepsTheFilesLines) {
    SanteiFilesState files;
    SanteiFilesInit(files, btext, Settings());
    const std::filesystem::path file = Path("食事箋", "my食事箋.csv");
    const std::string bytes = Bytes(file.string());
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0555));
    EXPECT_UNPRIVILEGED(btext, [&] {
        const PrescriptionTidyResult r = PrescriptionTidy(files);
        if (r.message.find("File access error") == std::string::npos) return 1;
        const std::vector<std::string>& lines = files.Slot(kSlotPrescription).lines;
        if (lines.size() != 8) return 2;  // the duplicate is still there, as in the file
        if (lines[1] != "常食,1800kcal,,40g|50g|||70g,一行目,") return 3;
        return 0;
    });
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms(0755));
    EXPECT_EQ(Bytes(file.string()), bytes);
}

TEST_F(PrescriptionTidyTest, UndecodableFileIsNotRewritten) {
    const std::string bytes = Utf8ToCp932("食事箋,ｴﾈﾙｷﾞｰ\r\nb,1,\r\n") + "\x85\x40,1,\r\nb,1,\r\n";
    WriteBytes(Path("食事箋", "my食事箋.csv"), bytes);
    SanteiFilesState files;
    SanteiFilesInit(files, btext, Settings());
    const PrescriptionTidyResult r = PrescriptionTidy(files);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(Bytes(Path("食事箋", "my食事箋.csv")), bytes);
}

TEST_F(PrescriptionTidyTest, MissingOrTitleOnlyFileIsLeftAlone) {
    SanteiFilesState files;
    SanteiFilesInit(files, btext, Settings());
    WriteBytes(Path("食事箋", "my食事箋.csv"), Utf8ToCp932("食事箋\r\n"));
    EXPECT_EQ(PrescriptionTidy(files).code, "");
    std::filesystem::remove(Path("食事箋", "my食事箋.csv"));
    const PrescriptionTidyResult r = PrescriptionTidy(files);
    EXPECT_EQ(r.code, "");
    EXPECT_FALSE(std::filesystem::exists(Path("食事箋", "my食事箋.csv")));
}

}  // namespace
}  // namespace santei
