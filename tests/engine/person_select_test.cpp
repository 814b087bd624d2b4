#include "engine/person_select.h"

#include <gtest/gtest.h>

namespace santei {
namespace {

std::vector<KnjListEntry> Entries(const std::vector<std::pair<const char*, const char*>>& people) {
    std::vector<KnjListEntry> entries;
    for (const auto& [yomi, name] : people) {
        KnjListEntry e;
        e.position = static_cast<int>(entries.size());
        e.Knj.Yomi = yomi;
        e.Knj.Name = name;
        entries.push_back(e);
    }
    return entries;
}

std::string Initials(const char* label) {
    for (const SelectTab& tab : SelectTabs())
        if (std::string(tab.label) == label) return tab.initials;
    ADD_FAILURE() << "no tab " << label;
    return {};
}

std::vector<std::string> Names(const std::vector<SelectLine>& lines) {
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(l.name);
    return names;
}

const std::vector<KnjListEntry> kPeople = Entries({
    {"ﾗｲ ｹﾝｼﾞ", "頼　健二"},
    {"ﾔﾏﾀﾞ ﾊﾅｺ", "山田　花子"},
    {"ｶﾞﾓｳ ｻﾄｼ", "蒲生　聡"},
    {"ｶﾄｳ ﾏｺﾄ", "加藤　誠"},
    {"", "読みなし"},
    {"1ｸﾞﾙｰﾌﾟ", "第一グループ"},
    {"*ﾃｽﾄ", "試し"},
    {"smith", "Smith, \"John\""},
    {"Abe", "阿部 100%"},
    {" ﾜﾀﾅﾍﾞ", "渡辺　さくら"},
    {"ﾖｼﾀﾞ", "吉田　恵子"},
});

TEST(PersonSelect, KanaTabsListTheirRowOnly) {
    struct Case {
        const char* tab;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ら", {"頼　健二"}},
        {"や", {"山田　花子", "吉田　恵子"}},
        {"か", {"加藤　誠", "蒲生　聡"}},  // ｶﾄｳ before ｶﾞﾓｳ: the sound mark follows
        {"わ", {"渡辺　さくら"}},         // blanks before the reading are trimmed
        {"1", {"試し", "第一グループ"}},
        {"A", {"阿部 100%", "Smith, \"John\""}},
        {"あ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(MListSelect(kPeople, Initials(c.tab))), c.names) << c.tab;
}

TEST(PersonSelect, EmptyReadingOnlyUnderAll) {
    const auto all = MListSelect(kPeople, "全");
    EXPECT_EQ(all.size(), kPeople.size());
    EXPECT_EQ(all.front().name, "読みなし");  // the empty reading sorts first
    for (const SelectTab& tab : SelectTabs()) {
        if (std::string(tab.label) == "全") continue;
        for (const auto& line : MListSelect(kPeople, tab.initials)) EXPECT_FALSE(line.yomi.empty());
    }
}

TEST(PersonSelect, LinesKeepTheirIndexAndNameUnchanged) {
    const auto lines = MListSelect(kPeople, Initials("A"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].index, 7);
    EXPECT_EQ(kPeople[static_cast<std::size_t>(lines[1].index)].Knj.Name.str(), "Smith, \"John\"");
    EXPECT_EQ(SelectLineText(lines[0]), "Abe,阿部 100%,8");
}

TEST(PersonSelect, TabsAndButtonsFollowTheSyllabary) {
    const auto& tabs = SelectTabs();
    EXPECT_STREQ(tabs[0].label, "全");
    EXPECT_STREQ(tabs[8].label, "や");
    EXPECT_STREQ(tabs[8].initials, "ﾔﾕﾖ");
    EXPECT_STREQ(tabs[10].buttons[4], "ｦ");
    EXPECT_STREQ(tabs[12].label, "A");
    int kana = 0;
    for (const auto& t : tabs) kana += t.kana;
    EXPECT_EQ(kana, 10);
}

}  // namespace
}  // namespace santei
