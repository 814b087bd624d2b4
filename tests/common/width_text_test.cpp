#include <gtest/gtest.h>

#include "common/text.h"
#include "common/width.h"

namespace santei {
namespace {

TEST(Width, HalfAndFullCases) {
    struct Case {
        std::string full, half;
    };
    // Pairs that convert both ways.
    const Case both[] = {
        {"ガ", "ｶﾞ"},
        {"ＡＢｃ１２３", "ABc123"},
        {"パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
        {"（＋）／＊", "(+)/*"},
        {"、。・「」", "､｡･[]"},
        {"\u3000", " "},
        {"￥－￣", "\\-~"},
    };
    for (const auto& c : both) {
        EXPECT_EQ(ToHalfWidth(c.full), c.half) << c.full;
        EXPECT_EQ(ToFullWidth(c.half), c.full) << c.half;
    }
}

TEST(Width, EdgeCasesOfTheKanaRules) {
    EXPECT_EQ(ToFullWidth("ｶﾞｰ"), "ガｰ");  // the long vowel alone stays half-width
    EXPECT_EQ(ToHalfWidth("ガー"), "ｶﾞｰ");
    EXPECT_EQ(ToHalfWidth("ひらがな"), "ﾋﾗｶﾞﾅ");
    EXPECT_EQ(ToHalfWidth("ヴヵヶヲをゎ"), "ｳﾞｶｹｵｵﾜ");
    EXPECT_EQ(ToHalfWidth("ャッ"), "ｬｯ");
    EXPECT_EQ(ToFullWidth("ｳﾞ"), "ウ゛");      // ｳ has no voiced letter of its own
    EXPECT_EQ(ToFullWidth("ﾞ"), "ﾞ");
    EXPECT_EQ(ToHalfWidth("漢字"), "漢字");      // other double-byte characters stay
    EXPECT_EQ(ToFullWidth("漢字"), "漢字");
}

TEST(Width, KanaRowsAndInitials) {
    EXPECT_EQ(KanaRowChars("ｱ"), "ｱｲｳｴｵ");
    EXPECT_EQ(KanaRowChars("カ"), "ｶｷｸｹｺ");
    EXPECT_EQ(KanaRowChars("全"), "全");
    EXPECT_EQ(KanaRowChars("1"), "0123456789.+-/\\*");
    EXPECT_TRUE(InitialMatches("全", ""));
    EXPECT_FALSE(InitialMatches("ｱｲｳｴｵ", ""));
    EXPECT_TRUE(InitialMatches(KanaRowChars("ｱ"), " ｲﾄｳ"));
    EXPECT_FALSE(InitialMatches(KanaRowChars("ｱ"), "ｶﾄｳ"));
}

// A reading stored in any of the three forms is found under its kana tab.
TEST(Width, ReadingsOfEveryFormMatchTheirRow) {
    struct Case {
        const char* tab;
        const char* reading;
        bool found;
    };
    const Case cases[] = {
        {"ﾔ", "ﾔﾏﾀﾞ ﾊﾅｺ", true}, {"ﾔ", "やまだ はなこ", true}, {"ﾔ", "ヤマダ ハナコ", true},
        {"ｶ", "がっこう", true},   {"ｶ", "ガッコウ", true},     {"ﾊ", "ぱんだ", true},
        {"ﾔ", "ゆうき", true},     {"ｱ", "やまだ", false},      {"ﾔ", "山田", false},
        {"ﾜ", "わたなべ", true},      {"ｻ", " さとう", true},      {"ｻ", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitialMatches(KanaRowChars(c.tab), c.reading), c.found) << c.tab << " " << c.reading;
}

// What an input method gives for a number, as the number's ASCII form.
TEST(Width, NumberAsciiForm) {
    struct Case {
        const char* typed;
        const char* ascii;
    };
    const Case cases[] = {
        {"１６０", "160"},   {"－５", "-5"},       {"−５", "-5"},        {"６２．４", "62.4"},
        {"２，０００", "2,000"}, {"２、０００", "2,000"}, {"１／２", "1/2"}, {"　３０", " 30"},
        {"30人", "30人"},    {"", ""},             {"abc", "abc"},       {"ｶﾅ１", "ｶﾅ1"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberAsciiForm(c.typed), c.ascii) << c.typed;
}

TEST(Width, BytesAndCaptions) {
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0xA0));  // half-width katakana
    EXPECT_FALSE(IsLeadByte(0x7F));
    EXPECT_EQ(StageName(3), "妊娠中期");
    EXPECT_EQ(StageName(6), "");
    EXPECT_EQ(StageName(-1), "");
    EXPECT_EQ(ActivityName(2), "高い");
    EXPECT_EQ(ActivityName(255), "");
}

TEST(TextParts, Cases) {
    EXPECT_EQ(TextPart(',', "A1 , 1800", true), "A1");
    EXPECT_EQ(TextPart(',', "A1 , 1800", false), "1800");
    EXPECT_EQ(TextPart(',', "none", true), "none");
    EXPECT_EQ(TextPartN(',', "A1,1800,x", 2, true), "A1_1800");
    EXPECT_EQ(TextUpToLast(" a/b/c ", '/'), "a/b/");
    EXPECT_EQ(TextUpToLast("/abc", '/'), "/abc");  // position 1 does not count
}

TEST(TextSearch, WideAndCounts) {
    EXPECT_EQ(TextPosWide("体重６０ｋｇ", "60"), 7u);  // found in full-width
    EXPECT_EQ(TextPosWide("abc", "b"), 2u);
    EXPECT_EQ(TextPosWide("abc", "z"), 0u);
    EXPECT_EQ(TextAfter("key=ＡＢ", "＝"), "ＡＢ");  // "＝" tried as "=" first
    EXPECT_EQ(TextAfter("nothing", "="), "nothing");
    EXPECT_EQ(CountOccurrences("aa", "aaaaa"), 2);
    EXPECT_EQ(NthOccurrencePos(",", "a,b,c", 1), 4u);
    EXPECT_EQ(NthOccurrencePos(",", "a,b,c", 2), 0u);
    EXPECT_EQ(NthOccurrencePos(",", "a,b,c", 3), 0u);
}

TEST(TextList, MarkDuplicatesKeepsTheLast) {
    std::vector<std::string> list{"title", "x", "x", "y", "x", "y"};
    std::vector<bool> marks;
    EXPECT_EQ(ListMarkDuplicates(list, marks), 3);
    EXPECT_EQ(marks, (std::vector<bool>{false, true, true, true, false, false}));
}

TEST(TextTrim, AsciiBlanksOnlyFullWidthKept) {
    EXPECT_EQ(TrimAsciiBlanks(" \ta b\t "), "a b");
    EXPECT_EQ(TrimAsciiBlanks(" \t "), "");
    EXPECT_EQ(TrimAsciiBlanks("\u3000x\u3000"), "\u3000x\u3000");  // TrimBlanks' business
}

TEST(TextTruth, Texts) {
    EXPECT_TRUE(TextIsTrue("TRUE"));
    EXPECT_TRUE(TextIsTrue("1"));
    EXPECT_FALSE(TextIsTrue("yes"));
    EXPECT_EQ(BoolText(true), "True");
}

}  // namespace
}  // namespace santei
