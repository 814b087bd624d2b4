// The composition conversion test and writing its results back.
#include <gtest/gtest.h>

#include <functional>

#include <regex>

#include "common/codepage.h"
#include "common/fields.h"
#include "common/numbers.h"
#include "engine/basic_defaults.h"
#include "engine/comp_test.h"
#include "engine/target_calc.h"
#include "engine_fixture.h"
#include "../common/unprivileged.h"

namespace santei {
namespace {

// The cells of the line of `code`, changed by `change` and joined again as
// the editor saves them.
void EditCellsOf(std::vector<std::string>& lines, const std::string& code,
                 const std::function<void(std::vector<std::string>&)>& change) {
    for (auto& l : lines)
        if (l.rfind(code + ",", 0) == 0) {
            auto f = CsvLineSplit(l);
            change(f);
            l = CsvJoin(f);
        }
}

// Answers in order and records what was asked.
struct ScriptedQuestions : CompTestQuestions {
    bool goOn = true;
    bool apply = true;
    std::vector<std::string> titles;
    bool AskContinueStop(const std::string& title, const std::string&, int size) override {
        titles.push_back(title + "/" + std::to_string(size));
        return goOn;
    }
    bool AskOkNoDefNo(const std::string& title, const std::string&, int size) override {
        titles.push_back(title + "/" + std::to_string(size));
        return apply;
    }
};

// Saves the file it is given after an edit, or nothing.
struct ScriptedEditor : TableEditor {
    std::function<void(std::vector<std::string>&)> edit;  // empty: the user saves nothing
    GridEditRequest seen;
    std::string GridEditFile(const GridEditRequest& request) override {
        seen = request;
        if (!edit) return "";
        TextFileRead file = ReadCp932Lines(request.path);
        edit(file.lines);
        std::string saved = request.path + ".edited.csv";
        WriteCp932Lines(saved, file.lines);
        return saved;
    }
};

class CompTestTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // The correction values as the installation ships them.
        stored["EsanInit/HoseiSg"] = "1.0,25,60,50,50,35";
        EngineFixture::SetUp();
    }
    // The plan lines the test writes with the stored correction values.
    std::vector<std::string> PlanLinesWith(const std::string& hosei) {
        stored["EsanInit/HoseiSg"] = hosei;
        state.tables.HoseiVal = {};
        ScriptedQuestions q;
        ScriptedEditor editor;
        CompTestResult r = CompTest(state, q, editor, Settings());
        EXPECT_TRUE(r.ran) << hosei << ": " << r.message;
        return r.lines;
    }
    std::vector<std::string> CompositionLines() {
        return ReadCp932Lines(SanteiPath(state.files, kSlotComposition)).lines;
    }
};

TEST_F(CompTestTest, SeventyEightLinesAfterTheHeader) {
    CompTestLinesResult r = CompTestLines(state);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.lines.size(), 79u);
    EXPECT_EQ(r.lines[0], kCompTestHeader);
    EXPECT_EQ(SplitFields(',', r.lines[0]).fields.size(), 20u);
    // Order: activity, then men bands 4..14, women bands 4..18.
    EXPECT_EQ(r.lines[1].substr(0, 5), "1104,");
    EXPECT_EQ(r.lines[12].substr(0, 5), "1204,");
    EXPECT_EQ(r.lines[26].substr(0, 5), "1218,");
    EXPECT_EQ(r.lines[27].substr(0, 5), "2104,");
    EXPECT_EQ(r.lines[78].substr(0, 5), "3218,");
    // Every line: code, band label "%6s", "%4.0f" pairs of energy and so on,
    // twelve "%4d" grams.
    std::regex form("\\d{4},[^,]+,( *\\d+,){5} *\\d+(, *\\d+){12}");
    const std::size_t widths[] = {4, 6, 4, 4, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (std::size_t i = 1; i < r.lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(r.lines[i], form)) << r.lines[i];
        auto f = SplitFields(',', r.lines[i]).fields;
        ASSERT_EQ(f.size(), 20u) << r.lines[i];
        for (std::size_t k = 0; k < f.size(); ++k)
            EXPECT_GE(Cp932Length(f[k]), widths[k]) << r.lines[i];
    }
}

TEST_F(CompTestTest, LineOfAKnownCode) {
    CompTestLinesResult r = CompTestLines(state);
    std::string line;
    for (const auto& l : r.lines)
        if (l.rfind("2112,", 0) == 0) line = l;
    ASSERT_FALSE(line.empty());
    auto f = SplitFields(',', line).fields;
    EXPECT_EQ(f[1], " 30*49");
    EXPECT_EQ(f[2], "2600");  // the table's 2650, rounded
    EXPECT_EQ(f[4], " 60");
    EXPECT_EQ(f[6], " 65");   // fat from 2650 × 22 %
    // The plan covers the energy of the derivation (2650 before rounding is
    // not used: the plan follows the rounded target).
    EXPECT_GE(std::stoi(f[3]), 2600);
    // Mid pregnancy, band 16: woman of 20 on the national average physique
    // with the additions of the "2216" row.
    for (const auto& l : r.lines)
        if (l.rfind("2216,", 0) == 0) line = l;
    EXPECT_EQ(SplitFields(',', line).fields[1], "  中期");
}

TEST_F(CompTestTest, RefusedRowStopsTheTestAndKeepsTheRecord) {
    auto& lines = state.files.Slot(kSlotDri).lines;
    for (auto& l : lines)
        if (l.rfind("2112,", 0) == 0) l += ",";
    state.ShoyouM.Knj.Tosi = 44;
    ScriptedQuestions q;
    ScriptedEditor editor;
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_FALSE(r.ran);
    EXPECT_NE(r.message.find("項目が多すぎます"), std::string::npos) << r.message;
    EXPECT_FALSE(std::filesystem::exists(CompTestPath(state)));
    EXPECT_EQ(state.ShoyouM.Knj.Tosi, 44);
}

TEST_F(CompTestTest, StopsWhenTheUserStops) {
    ScriptedQuestions q;
    q.goOn = false;
    ScriptedEditor editor;
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_FALSE(r.ran);
    EXPECT_FALSE(std::filesystem::exists(CompTestPath(state)));
    EXPECT_EQ(q.titles, (std::vector<std::string>{"食品構成換算テスト/10"}));
}

TEST_F(CompTestTest, WritesTheFileAndOpensTheEditor) {
    ScriptedQuestions q;
    ScriptedEditor editor;
    state.ShoyouM.Knj.Name = "残る名前";
    state.ShoyouM.Knj.Tosi = 44;
    stored["EsanInit/HoseiSg"] = "1.1,25,60,50,30,40";
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(r.path, btext + "/食品群換算Check.csv");
    TextFileRead file = ReadCp932Lines(r.path);
    EXPECT_EQ(file.lines.size(), 79u);
    EXPECT_EQ(editor.seen.path, r.path);
    EXPECT_EQ(editor.seen.redLineRows, (std::set<int>{11, 23, 33}));
    EXPECT_EQ(editor.seen.rowsPerPage, 45);
    EXPECT_EQ(q.titles.size(), 1u);  // nothing saved: no question to apply
    EXPECT_EQ(state.ShoyouM.Knj.Name.str(), "残る名前");
    EXPECT_EQ(state.ShoyouM.Knj.Tosi, 44);
    EXPECT_DOUBLE_EQ(state.tables.HoseiVal[3], 50);
}

TEST_F(CompTestTest, AppliesTheEditedPlanOnOk) {
    ScriptedQuestions q;
    ScriptedEditor editor;
    editor.edit = [](std::vector<std::string>& lines) {
        // The editor quotes the padded cells.
        EditCellsOf(lines, "2112", [](std::vector<std::string>& f) {
            for (int g = 8; g < 20; ++g) f[g] = std::to_string(g);  // grams 8..19
        });
    };
    std::vector<std::string> before = CompositionLines();
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_TRUE(r.applied) << r.message;
    EXPECT_EQ(q.titles.back(), "換算テスト->my食品構成表.csv/13");
    std::vector<std::string> after = CompositionLines();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i].rfind("2112,", 0) == 0)
            EXPECT_EQ(after[i], "2112,男,30-49歳,普通(II),成人,施設献立,2650,"
                                "8,9,10,11,12,13,14,15,16,17,18,19");
        else if (before[i].rfind("2212,", 0) == 0 || before[i].rfind("2216,", 0) == 0 ||
                 before[i].rfind("2218,", 0) == 0)
            // Rewritten with the plan the derivation gives.
            EXPECT_EQ(after[i].substr(0, 30), before[i].substr(0, 30));
        else
            EXPECT_EQ(after[i], before[i]);
    }
}

TEST_F(CompTestTest, KeepsTheTableOnNo) {
    ScriptedQuestions q;
    q.apply = false;
    ScriptedEditor editor;
    editor.edit = [](std::vector<std::string>&) {};
    std::vector<std::string> before = CompositionLines();
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_FALSE(r.savedPath.empty());
    EXPECT_FALSE(r.applied);
    EXPECT_EQ(CompositionLines(), before);
}

TEST_F(CompTestTest, ApplyTakesEveryLineWithACodeAndSevenCommas) {
    const std::string file = btext + "/edited.csv";
    const std::string grams = ",1,2,3,4,5,6,7,8,9,10,11,12";
    WriteCp932Lines(file, {kCompTestHeader,
                           "9999,x,0,0,0,0,0,0" + grams,            // not in the table
                           ",x,0,0,0,0,0,0" + grams,                // no code: would match the title
                           "2112,x,0,0,0,0,0,0" + grams,            // the table's line is too short
                           "2212,x,0,0,0,0",                        // fewer than seven commas
                           "2216,x,0,0,0,0,0,0,1,2,3",              // the other grams missing: 0
                           "2218,x,0,0,0,0,0,0,1,2,3,4,5,6,7,8,9,10,11,"});  // last cell emptied
    std::vector<std::string> lines = CompositionLines();
    for (auto& l : lines)
        if (l.rfind("2112,", 0) == 0) l = "2112,few,commas";
    ASSERT_TRUE(WriteCp932Lines(SanteiPath(state.files, kSlotComposition), lines));
    CompTestApplyResult r = CompTestApply(state, file);
    EXPECT_TRUE(r.message.empty()) << r.message;
    EXPECT_EQ(r.rowsChanged, 2);
    std::vector<std::string> after = CompositionLines();
    ASSERT_EQ(after.size(), lines.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (lines[i].rfind("2216,", 0) == 0)
            EXPECT_EQ(after[i], "2216,女,妊婦中期,普通(II),妊産婦,施設献立,2200,1,2,3,0,0,0,0,0,0,0,0,0");
        else if (lines[i].rfind("2218,", 0) == 0)
            EXPECT_EQ(after[i], "2218,女,授乳婦,普通(II),妊産婦,施設献立,2300,1,2,3,4,5,6,7,8,9,10,11,0");
        else
            EXPECT_EQ(after[i], lines[i]);
    }
}

// The table's folder read-only: the apply is refused and the table in
// memory is what its file holds, so the next plan does not use the edit.
TEST_F(CompTestTest, AFailedApplyLeavesNoEditInMemory) {
    const std::string file = (root / "edited.csv").string();
    ASSERT_TRUE(WriteCp932Lines(file, {kCompTestHeader,
                                       "2112,x,0,0,0,0,0,0,640,60,50,190,1,2,3,4,5,6,7,8"}));
    const std::filesystem::path table = SanteiPath(state.files, kSlotComposition);
    std::filesystem::permissions(table.parent_path(), std::filesystem::perms(0555));
    std::filesystem::permissions(table, std::filesystem::perms(0444));
    EXPECT_UNPRIVILEGED(root.string(), [&] {
        const CompTestApplyResult r = CompTestApply(state, file);
        if (r.message.find("File access error") == std::string::npos) return 1;
        if (r.rowsChanged != 0) return 2;
        if (state.files.Slot(kSlotComposition).lines != CompositionLines()) return 3;
        if (CompositionRowFind("2112", state.files.Slot(kSlotComposition).lines, "").text.find(
                ",640,") != std::string::npos)
            return 4;
        return 0;
    });
    std::filesystem::permissions(table.parent_path(), std::filesystem::perms(0755));
}

TEST_F(CompTestTest, EmptiedLastCellKeepsTheOtherElevenEdits) {
    // The editor saves a row whose 油脂類 cell was emptied with a final comma.
    ScriptedQuestions q;
    ScriptedEditor editor;
    editor.edit = [](std::vector<std::string>& lines) {
        EditCellsOf(lines, "2112", [](std::vector<std::string>& f) {
            for (int g = 8; g < 19; ++g) f[g] = std::to_string(g);
            f[19].clear();
        });
        for (const auto& l : lines)
            if (l.rfind("2112,", 0) == 0) ASSERT_EQ(l.back(), ',');
    };
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_TRUE(r.applied) << r.message;
    bool seen = false;
    for (const auto& l : CompositionLines())
        if (l.rfind("2112,", 0) == 0) {
            seen = true;
            EXPECT_EQ(l, "2112,男,30-49歳,普通(II),成人,施設献立,2650,8,9,10,11,12,13,14,15,16,17,18,0");
        }
    EXPECT_TRUE(seen);
}

TEST_F(CompTestTest, UndecodableCompositionTableIsNotRewritten) {
    const std::string table = SanteiPath(state.files, kSlotComposition);
    const std::string bytes = Utf8ToCp932("構成表,性別\r\n2112,男,30-49歳,普通(II),成人,") +
                              "\x85\x40" + ",2650,120,100,50,200,70,120,230,150,400,60,15,30\r\n";
    ASSERT_TRUE(WriteFileAtomically(table, bytes));
    ScriptedQuestions q;
    ScriptedEditor editor;
    editor.edit = [](std::vector<std::string>& lines) {
        for (auto& l : lines)
            if (l.rfind("2112,", 0) == 0) {
                auto f = CsvLineSplit(l);
                f[8] = "999";
                l = CsvJoin(f);
            }
    };
    CompTestResult r = CompTest(state, q, editor, Settings());
    EXPECT_FALSE(r.applied);
    EXPECT_NE(r.message.find("Shift-JIS"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("反映していません"), std::string::npos) << r.message;
    std::string after;
    ASSERT_TRUE(ReadFileBytes(table, after));
    EXPECT_EQ(after, bytes);
}

TEST_F(CompTestTest, ApplyReportsAnUnreadableFile) {
    CompTestApplyResult r = CompTestApply(state, btext + "/none.csv");
    EXPECT_EQ(r.message, "File access error (" + btext + "/none.csv)");
}

TEST_F(CompTestTest, EmptyLastCorrectionCellReadsAsZero) {
    // The basic data screen writes an empty 有色野菜類比 as a final comma.
    const std::vector<std::string> lines = PlanLinesWith("1.0,25,60,50,50,");
    EXPECT_EQ(state.tables.HoseiVal, (std::array<double, 6>{1.0, 25, 60, 50, 50, 0}));
    ASSERT_EQ(lines.size(), 79u);
    int planned = 0;  // rows whose code the small tables know
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = SplitFields(',', lines[i]).fields;
        if (NumberRead(f[2]) <= 0) continue;
        ++planned;
        EXPECT_GT(NumberRead(f[16]), 0) << "no grains: " << lines[i];
    }
    EXPECT_GT(planned, 0);
    EXPECT_EQ(lines, PlanLinesWith("1.0,25,60,50,50,0"));
}

TEST_F(CompTestTest, HalfReadCorrectionValuesPlanNothing) {
    struct Case {
        const char* hosei;
        const char* message;
    };
    const Case cases[] = {
        {"", kCompTestHoseiMissingText},                     // never stored
        {"1.0,25,60,50", kCompTestHoseiMissingText},         // four values
        {"1.0,25,60,,50,35", kCompTestGrainZeroText},        // grain ratio left empty
        {"1.0,25,60,0,50,35", kCompTestGrainZeroText},
    };
    for (const Case& c : cases) {
        stored["EsanInit/HoseiSg"] = c.hosei;
        state.tables.HoseiVal = {1.0, 25, 60, 50, 50, 35};  // left by an earlier calculation
        ScriptedQuestions q;
        ScriptedEditor editor;
        CompTestResult r = CompTest(state, q, editor, Settings());
        EXPECT_FALSE(r.ran) << c.hosei;
        EXPECT_EQ(r.message, c.message) << c.hosei;
        EXPECT_FALSE(std::filesystem::exists(CompTestPath(state))) << c.hosei;
        EXPECT_TRUE(editor.seen.path.empty()) << c.hosei;
    }
}

TEST(CompTestSettings, HoseiRowCells) {
    struct Case {
        const char* text;
        std::size_t cells;
        std::array<double, 6> values;
    };
    const Case cases[] = {
        {"1.0,25,60,50,50,", 6, {1.0, 25, 60, 50, 50, 0}},
        {"1.2, 25 ,60,50,30,40", 6, {1.2, 25, 60, 50, 30, 40}},
        {"1.0,,60,50,x,35", 6, {1.0, 0, 60, 50, 0, 35}},
        {"2,3", 2, {2, 3, 9, 9, 9, 9}},
        {"", 0, {9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        std::array<double, 6> values{9, 9, 9, 9, 9, 9};
        EXPECT_EQ(HoseiRowRead(c.text, values), c.cells) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
    }
}

TEST(CompTestBands, AgeOfEachBand) {
    EXPECT_EQ(CompTestBandAge(4), 1);
    EXPECT_EQ(CompTestBandAge(12), 30);
    EXPECT_EQ(CompTestBandAge(14), 70);
    EXPECT_EQ(CompTestBandAge(18), 20);
    EXPECT_EQ(CompTestBandAge(3), 0);
}

TEST(CompTestSettings, CorrectionValuesNeedAllSix) {
    EngineTables t;
    t.HoseiVal = {9, 9, 9, 9, 9, 9};
    std::string stored = "1,2,3,4,5";
    SanteiSettings s;
    s.readStr = [&stored](const std::string& section, const std::string& key,
                          const std::string&) {
        return section == "EsanInit" && key == "HoseiSg" ? stored : std::string();
    };
    HoseiValRead(t, s);
    EXPECT_EQ(t.HoseiVal, (std::array<double, 6>{9, 9, 9, 9, 9, 9}));
    stored = "1.2,25,60,50,30,40";
    HoseiValRead(t, s);
    EXPECT_EQ(t.HoseiVal, (std::array<double, 6>{1.2, 25, 60, 50, 30, 40}));
}

class BundledCompTest : public testing::BundledEngineFixture {};

TEST_F(BundledCompTest, EveryCodeHasItsRows) {
    state.tables.HoseiVal = {0, 0, 0, 50, 0, 0};
    CompTestLinesResult r = CompTestLines(state);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.lines.size(), 79u);
    for (std::size_t i = 1; i < r.lines.size(); ++i) {
        auto f = SplitFields(',', r.lines[i]).fields;
        EXPECT_GT(std::stoi(f[2]), 0) << r.lines[i];  // the DRI row was found
        EXPECT_GT(std::stoi(f[8 + 8]), 0) << r.lines[i];  // grains from the ratio
    }
}

}  // namespace
}  // namespace santei
