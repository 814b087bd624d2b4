#include "engine/person_select.h"

#include <algorithm>

#include "common/fields.h"
#include "common/width.h"

namespace santei {
namespace {

// Byte order with ASCII letters folded: UTF-8 keeps the order of the code
// points, which for the half-width kana is the order of the syllabary.
int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        const int x = fold(static_cast<unsigned char>(a[i]));
        const int y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

const std::array<SelectTab, kSelectTabCount>& SelectTabs() {
    static const std::array<SelectTab, kSelectTabCount> tabs{{
        {"全", "全", {}, false},
        {"あ", "ｱｲｳｴｵ", {"ｱ", "ｲ", "ｳ", "ｴ", "ｵ"}, true},
        {"か", "ｶｷｸｹｺ", {"ｶ", "ｷ", "ｸ", "ｹ", "ｺ"}, true},
        {"さ", "ｻｼｽｾｿ", {"ｻ", "ｼ", "ｽ", "ｾ", "ｿ"}, true},
        {"た", "ﾀﾁﾂﾃﾄ", {"ﾀ", "ﾁ", "ﾂ", "ﾃ", "ﾄ"}, true},
        {"な", "ﾅﾆﾇﾈﾉ", {"ﾅ", "ﾆ", "ﾇ", "ﾈ", "ﾉ"}, true},
        {"は", "ﾊﾋﾌﾍﾎ", {"ﾊ", "ﾋ", "ﾌ", "ﾍ", "ﾎ"}, true},
        {"ま", "ﾏﾐﾑﾒﾓ", {"ﾏ", "ﾐ", "ﾑ", "ﾒ", "ﾓ"}, true},
        {"や", "ﾔﾕﾖ", {"ﾔ", "ｲ", "ﾕ", "ｴ", "ﾖ"}, true},
        {"ら", "ﾗﾘﾙﾚﾛ", {"ﾗ", "ﾘ", "ﾙ", "ﾚ", "ﾛ"}, true},
        {"わ", "ﾜﾝ", {"ﾜ", "ｲ", "ｳ", "ｴ", "ｦ"}, true},
        {"1", "0123456789.+-/\\*", {}, false},
        {"A", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", {}, false},
    }};
    return tabs;
}

std::string SelectLineText(const SelectLine& line) {
    return line.yomi + "," + line.name + "," + std::to_string(line.index);
}

std::vector<SelectLine> MListSelect(const std::vector<KnjListEntry>& entries,
                                    const std::string& initials) {
    std::vector<SelectLine> lines;
    const bool all = initials == "全";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& yomi = entries[i].Knj.Yomi;
        if (!all && !InitialMatches(initials, yomi)) continue;
        lines.push_back({yomi, entries[i].Knj.Name, static_cast<int>(i)});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const SelectLine& a, const SelectLine& b) {
        if (const int c = CompareFolded(a.yomi, b.yomi)) return c < 0;
        return CompareFolded(a.name, b.name) < 0;
    });
    return lines;
}

}  // namespace santei
