#include "engine/composition_rewrite.h"

#include "common/numbers.h"
#include "engine/santei_files.h"

namespace santei {
namespace {

constexpr int kPrefixCommas = 7;  // the code and fields 1..6 stay

}  // namespace

std::size_t CompositionPrefixEnd(const std::string& line) {
    std::size_t pos = std::string::npos;
    for (int k = 0; k < kPrefixCommas; ++k) {
        pos = line.find(',', pos == std::string::npos ? 0 : pos + 1);
        if (pos == std::string::npos) break;
    }
    return pos;
}

bool CompositionGramsReplace(std::string& line, const CompositionNewGrams& grams) {
    const std::size_t cut = CompositionPrefixEnd(line);
    if (cut == std::string::npos) return false;
    std::string rebuilt = line.substr(0, cut);
    for (int g = 1; g <= kFoodGroupCount; ++g) rebuilt += "," + FloatText(RoundHalfEven(grams[g]));
    line = rebuilt;
    return true;
}

std::string CompositionTableReload(EngineState& state, const std::string& refusalNote) {
    SanteiLoadResult loaded = SanteiLoad(state.files, kSlotComposition);
    if (!loaded.fileRead) return FileAccessErrorMessage(SanteiPath(state.files, kSlotComposition));
    // Characters that did not decode would be written back as "?" for good.
    if (!loaded.message.empty()) return loaded.message + "," + refusalNote;
    return "";
}

CompositionRewriteResult CompositionRowRewrite(EngineState& state, const std::string& code,
                                               const CompositionNewGrams& grams) {
    CompositionRewriteResult result;
    result.message = CompositionTableReload(state, "構成表は書き換えていません。");
    if (!result.message.empty()) return result;
    const TsanteiH& slot = state.files.Slot(kSlotComposition);
    const int index = code.empty() ? -1 : RowFindIndex(code, slot.lines);
    // The title line is no row, whatever it begins with.
    if (index < 1) {
        result.message = slot.fileName + " にコ－ド「" + code + "」の行がありません。," +
                         "構成表は書き換えていません。";
        return result;
    }
    std::string& line = state.files.Slot(kSlotComposition).lines[static_cast<std::size_t>(index)];
    if (!CompositionGramsReplace(line, grams)) {
        result.message = slot.fileName + " の " + std::to_string(index + 1) +
                         " 行目は項目が足りません。,構成表は書き換えていません。";
        return result;
    }
    result.message = SanteiSaveOrReload(state.files, kSlotComposition);
    result.rewritten = result.message.empty();
    return result;
}

}  // namespace santei
