// The explanation texts shipped for the body windows: every topic the
// windows ask for is found by the program's rule (the first title containing
// the asked one), is rich text that reads as text, and the dish examples
// agree with the program's food balance table; the serving tables have the
// layout the reference window reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/dfn_file.h"
#include "common/fields.h"
#include "common/rich_text.h"
#include "engine/constants.h"

namespace santei {
namespace {

DfnFile Load(const char* name) {
    const DfnReadResult read = DfnFileRead(std::string(BTEXT_DIR) + "/" + name);
    EXPECT_TRUE(read.ok) << name;
    return read.file;
}

// The plain text of the topic the program finds for the title.
std::string TopicPlain(const DfnFile& file, const std::string& title) {
    const int index = DfnTopicFind(file, title);
    if (index < 0) return "<missing>";
    const DfnTopic& topic = file.topics[index];
    EXPECT_EQ(topic.title.rfind(title, 0), 0u) << title << " finds " << topic.title;
    const std::string text = DfnTopicText(topic);
    EXPECT_TRUE(DfnTextIsRich(text)) << title;
    return RichPlainText(RichTextRead(text));
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(BundledTextsTest, TargetWeightDialogTopics) {
    const DfnFile file = Load("Velkora.Dfn");
    const struct {
        std::string title;
        std::string part;
    } cases[] = {
        {"体重", "BMI"},
        {"Gtaijyu_0", "18.5未満"},
        {"Gtaijyu_1", "今の体重を保つこと"},
        {"Gtaijyu_2", "3～5％"},
        {"Gtaijyu_3", "30"},
        {"Mtaijyu_0", "1～2kg多い"},
        {"Mtaijyu_1", "今の体重"},
        {"Mtaijyu_2", "1か月に1～2kgまで"},
        {"Mtaijyu_3", "2kg少ない"},
        {"標準体重", "× 22"},
        {"BMI判定", "29.9以上を「高肥満体型」"},
        {"肥満", "男性85cm以上、女性90cm以上"},
        {"妊娠・授乳", "450kcal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string plain = TopicPlain(file, c.title);
        EXPECT_TRUE(Has(plain, c.part)) << plain;
    }
}

TEST(BundledTextsTest, ReferenceWindowTopics) {
    const DfnFile file = Load("VelkoraMes.Dfn");
    for (const char* title : {"体重測定", "ＢＭＩ", "腹囲測定", "メタボリック"}) {
        SCOPED_TRACE(title);
        EXPECT_GT(TopicPlain(file, title).size(), 100u);
    }
    EXPECT_TRUE(Has(TopicPlain(file, "腹囲測定"), "おへその高さ"));
    EXPECT_TRUE(Has(TopicPlain(file, "メタボリック"), "空腹時血糖110mg/dL以上"));
}

TEST(BundledTextsTest, DishExamplesAgreeWithTheFoodBalanceTable) {
    const DfnFile file = Load("VelkoraMes.Dfn");
    int checked = 0;
    for (const char* row : kFoodBalanceRows) {
        const SplitResult cells = SplitFields(',', row);
        const std::string title = cells.At(0) + "a";
        if (DfnTopicFind(file, title) < 0) continue;  // 1400 and 3000 have no examples
        SCOPED_TRACE(title);
        const std::string plain = TopicPlain(file, title);
        EXPECT_TRUE(Has(plain, "主食 " + cells.At(1) + "つ")) << plain;
        EXPECT_TRUE(Has(plain, "副菜 " + cells.At(2) + "つ")) << plain;
        EXPECT_TRUE(Has(plain, "主菜 " + cells.At(3) + "つ")) << plain;
        ++checked;
    }
    EXPECT_EQ(checked, 7);
}

TEST(BundledTextsTest, ServingTablesHaveTheReadLayout) {
    const TextFileRead read = ReadCp932Lines(std::string(BTEXT_DIR) + "/料理単位.txt");
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.cleanText);
    ASSERT_EQ(read.lines.size(), 1u + 5 * 6 + 4);
    for (int t = 0; t < 5; ++t) {
        for (int r = 0; r < 6; ++r) {
            const std::string& line = read.lines[1 + t * 7 + r];
            SCOPED_TRACE(line);
            EXPECT_EQ(SplitFields(',', line).FieldCount(), 3);
        }
    }
}

}  // namespace
}  // namespace santei
