// The rich text reader on the subset the help texts use, on damaged and
// hostile texts, and the writer read back to the same document.
#include <gtest/gtest.h>

#include <string>

#include "common/rich_text.h"

using namespace santei;

namespace {

const RichRun& OnlyRun(const RichDocument& d, std::size_t paragraph = 0) {
    static const RichRun none;
    if (paragraph >= d.paragraphs.size() || d.paragraphs[paragraph].runs.empty()) return none;
    return d.paragraphs[paragraph].runs.front();
}

}  // namespace

TEST(RichTextRead, TextOfTheDocument) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {R"({\rtf1\ansi Hello}\par)", "Hello"},
        {R"({\rtf1 a\par b\par c})", "a\nb\nc"},
        {R"({\rtf1\ansi\ansicpg932 \'91\'cc\'8f\'64})", "体重"},
        {R"({\rtf1\ansi\ansicpg932 \'b6\'de})", "ｶﾞ"},
        {R"({\rtf1\ansicpg1252 caf\'e9})", "café"},
        {R"({\rtf1 \u20307?\u37325?})", "体重"},
        {R"({\rtf1\uc2 \u20307\'91\'cc!})", "体!"},          // two stand-ins skipped
        {R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},      // a surrogate pair
        {R"({\rtf1 a\u2034444444441?b})", "ab"},            // beyond 16 bits: no character
        {R"({\rtf1 a\tab b\line c})", "a\tb\u2028c"},
        {R"({\rtf1 \{x\}\\})", "{x}\\"},
        {R"({\rtf1{\fonttbl{\f0 MS Gothic;}}{\colortbl;\red255\green0\blue0;}{\*\generator Wx;}T})", "T"},
        {R"({\rtf1{\info{\title hidden}}{\*\unknowndest gone}shown})", "shown"},
        {"{\\rtf1 line\r\nbreaks\rare\nnot text}", "linebreaksarenot text"},
        {R"({\rtf1 \'8)", ""},                                // a broken escape
        {R"({\rtf1 x} after the end)", "x"},
        {"plain text with no group", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichPlainText(RichTextRead(c.rtf)), c.text) << c.rtf;
}

TEST(RichTextRead, LookOfTheRuns) {
    const RichDocument d = RichTextRead(
        R"({\rtf1{\colortbl ;\red0\green0\blue255;\red0\green128\blue0;})"
        R"(plain {\b bold}{\i\cf1 blue italic}\ul under\ulnone  {\fs36 big}{\cf2\b0 green}\par)"
        R"(\qc centred\par\pard left})");
    ASSERT_EQ(d.paragraphs.size(), 3u);
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0], (RichRun{.text = "plain "}));
    EXPECT_EQ(runs[1], (RichRun{.text = "bold", .bold = true}));
    EXPECT_EQ(runs[2], (RichRun{.text = "blue italic", .italic = true, .colour = 0x00FF0000}));
    EXPECT_EQ(runs[3], (RichRun{.text = "under", .underline = true}));
    EXPECT_EQ(runs[4], (RichRun{.text = " "}));
    EXPECT_EQ(runs[5], (RichRun{.text = "big", .halfPoints = 36}));
    EXPECT_EQ(runs[6], (RichRun{.text = "green", .colour = 0x00008000}));
    EXPECT_EQ(d.paragraphs[1].align, RichAlign::Centre);
    EXPECT_EQ(d.paragraphs[2].align, RichAlign::Left);
}

TEST(RichTextRead, GroupsRestoreTheLook) {
    const RichDocument d = RichTextRead(R"({\rtf1 {\b {\i x} y} z})");
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold && runs[0].italic);
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_FALSE(runs[2].bold);
}

// Numbers beyond any sense are held: sizes in range, colours that are not
// in the table left to the pane.
TEST(RichTextRead, HugeNumbersAreHeld) {
    const RichDocument d = RichTextRead(
        R"({\rtf1{\colortbl;\red99999999999999999999\green-5\blue3;})"
        R"({\fs99999999999999999999 a}{\fs-7 b}{\cf99999999999 c}{\cf1 d}{\uc99999999999 \u99999999999 e}})");
    const auto& runs = d.paragraphs[0].runs;
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].halfPoints, kRichMaxHalfPoints);
    EXPECT_EQ(runs[1].halfPoints, kRichMinHalfPoints);
    EXPECT_EQ(runs[2].colour, kRichNoColour);
    EXPECT_EQ(runs[3].colour, 0x000300FFu);
}

TEST(RichTextRead, UnbalancedBracesKeepWhatWasRead) {
    EXPECT_EQ(RichPlainText(RichTextRead(R"({\rtf1 {\b open {\i never closed)")), "open never closed");
    EXPECT_EQ(RichPlainText(RichTextRead(R"({\rtf1 a}}}}} b)")), "a");
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i) deep += "{\\b ";
    deep += "deep";
    const RichDocument d = RichTextRead(deep);
    EXPECT_EQ(RichPlainText(d), "deep");
    EXPECT_TRUE(OnlyRun(d).bold);
}

TEST(RichTextRead, AMegabyteLine) {
    std::string rtf = "{\\rtf1 ";
    rtf += std::string(1 << 20, 'x');
    rtf += "\\" + std::string(1 << 20, 'a');  // one endless control word
    rtf += " y}";
    const RichDocument d = RichTextRead(rtf);
    EXPECT_EQ(RichPlainText(d), std::string(1 << 20, 'x') + "y");
}

TEST(RichOrPlainRead, DecidesByTheContent) {
    EXPECT_EQ(RichPlainText(RichOrPlainRead("  \r\n{\\rtf1 {\\b x}}")), "x");
    const RichDocument plain = RichOrPlainRead("体重の測定\r\n{\\b 朝}\r\n");
    EXPECT_EQ(RichPlainText(plain), "体重の測定\n{\\b 朝}\n");
    EXPECT_FALSE(OnlyRun(plain).bold);
}

// What the writer gives, the reader reads to the same document.
TEST(RichTextWrite, ReadsBackToTheSameDocument) {
    RichDocument d;
    d.paragraphs.push_back({{RichRun{.text = "標準体重 = 身長(m)² × 22", .bold = true, .halfPoints = 28}},
                            RichAlign::Centre});
    d.paragraphs.push_back({});
    d.paragraphs.push_back(
        {{RichRun{.text = "ｶﾛﾘｰ {注} \\ 😀 ①\t", .colour = 0x000000FF},
          RichRun{.text = "次\u2028の行", .italic = true, .underline = true, .colour = 0x00A00000}},
         RichAlign::Right});
    std::string joined;
    for (const std::string& line : RichTextWrite(d)) {
        for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;  // plain ASCII lines
        joined += line + "\n";
    }
    EXPECT_EQ(RichTextRead(joined), d);
}

TEST(RichDocumentCut, CutsBetweenCharacters) {
    RichDocument d;
    d.paragraphs.push_back({{RichRun{.text = "ab"}, RichRun{.text = "体重", .bold = true}}});
    d.paragraphs.push_back({{RichRun{.text = "cd"}}});
    RichDocument whole = d;
    EXPECT_FALSE(RichDocumentCut(whole, 100));
    EXPECT_EQ(whole, d);
    EXPECT_TRUE(RichDocumentCut(d, 6));  // "ab" and one character of three bytes
    ASSERT_EQ(d.paragraphs.size(), 1u);
    EXPECT_EQ(RichPlainText(d), "ab体");
    EXPECT_TRUE(d.paragraphs[0].runs[1].bold);
}

TEST(RichLongParagraphsSplit, PiecesKeepTextLookAndOrder) {
    RichDocument d;
    d.paragraphs.push_back({{RichRun{.text = "abcde"}, RichRun{.text = "体重計", .bold = true}},
                            RichAlign::Centre});
    d.paragraphs.push_back({{RichRun{.text = "xy"}}});
    RichDocument split = d;
    EXPECT_TRUE(RichLongParagraphsSplit(split, 4));
    // "abcd" | "e体" | "重" | "計" | "xy"
    ASSERT_EQ(split.paragraphs.size(), 5u);
    EXPECT_EQ(RichPlainText(split), "abcd\ne体\n重\n計\nxy");
    EXPECT_TRUE(split.paragraphs[1].runs[1].bold);
    EXPECT_EQ(split.paragraphs[3].align, RichAlign::Centre);
    RichDocument same = d;
    EXPECT_FALSE(RichLongParagraphsSplit(same, 100));
    EXPECT_EQ(same, d);
}
