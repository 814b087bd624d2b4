#include "common/rtf_html.h"

#include <gtest/gtest.h>

namespace santei {
namespace {

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a rich edit control writes for a short Japanese text.
const char* const kSample =
    "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 "
    "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue160;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 "
    "\\'91\\'cc\\'8f\\'64\\b0\\par\r\n"
    "\\pard\\cf1\\fs20 BMI\\cf0  = \\'91\\'cc\\'8f\\'64 / \\u36523?\\'92\\'b7\\line 2\\par\r\n"
    "}";

TEST(RtfToPlainTest, TextOfTheSample) {
    EXPECT_EQ(RtfToPlain(kSample), "体重\nBMI = 体重 / 身長\n2");
}

TEST(RtfToHtmlTest, FormattingOfTheSample) {
    const std::string html = RtfToHtml(kSample);
    EXPECT_TRUE(Has(html, "text-align:center\"><span style=\"font-weight:bold;font-size:14pt;\">体重</span>"))
        << html;
    EXPECT_TRUE(Has(html, "<span style=\"font-size:10pt;color:#ff0000;\">BMI</span>")) << html;
    EXPECT_TRUE(Has(html, "身長</span><br>")) << html;
    EXPECT_FALSE(Has(html, "Msftedit"));
    EXPECT_FALSE(Has(html, "ＭＳ"));  // the font table shows nothing
}

TEST(RtfToPlainTest, Cases) {
    const struct {
        const char* what;
        std::string rtf;
        std::string plain;
    } cases[] = {
        {"escaped symbols", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"groups restore formatting", "{\\rtf1 {\\b x}y}", "xy"},
        {"unknown starred destination", "{\\rtf1 {\\*\\unknown hidden}shown}", "shown"},
        {"unicode with a longer stand-in", "{\\rtf1\\uc2 \\u12354\\'82\\'a0z}", "あz"},
        {"negative unicode", "{\\rtf1 \\u-3?}", "\xEF\xBF\xBD"},
        {"tab", "{\\rtf1 a\\tab b}", "a\tb"},
        {"empty paragraphs stay", "{\\rtf1 a\\par\\par b}", "a\n\nb"},
        {"a lone half of a double-byte character", "{\\rtf1 \\'82}", "\xEF\xBF\xBD"},
        // damaged input: what can be read is shown
        {"unbalanced closing braces", "{\\rtf1 a}}}} b", "a b"},
        {"unclosed groups", "{\\rtf1 {{{{a", "a"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999999 \\cf4294967296 a\\u99999999999?b}", "ab"},
        {"cut escape", "{\\rtf1 a\\'8", "a"},
        {"cut control word", "{\\rtf1 a\\", "a"},
        {"plain text", "no rtf at all", "no rtf at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RtfToPlain(c.rtf), c.plain);
    }
}

TEST(RtfToHtmlTest, MarkupIsEscapedAndColoursComeFromTheTable) {
    const std::string html =
        RtfToHtml("{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\highlight1 <b>&\"\\cf9 x}");
    EXPECT_TRUE(Has(html, "&lt;b&gt;&amp;&quot;")) << html;
    EXPECT_TRUE(Has(html, "background-color:#008000;")) << html;
    EXPECT_FALSE(Has(html, ";color:") || Has(html, "\"color:")) << "index 9 is not in the table: " << html;
}

TEST(RtfToHtmlTest, HostileInputEndsQuickly) {
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 200000; ++i) deep += "{\\b ";
    deep += "x";
    EXPECT_EQ(RtfToPlain(deep), "x");
    EXPECT_TRUE(Has(RtfToHtml(deep), "x"));
    const std::string longLine = "{\\rtf1 " + std::string(1 << 20, 'y') + "}";
    EXPECT_EQ(RtfToPlain(longLine).size(), 1u << 20);
    const std::string longWord = "{\\rtf1 \\" + std::string(100000, 'a') + " z}";
    EXPECT_EQ(RtfToPlain(longWord), "z");
}

}  // namespace
}  // namespace santei
