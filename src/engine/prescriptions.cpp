#include "engine/prescriptions.h"

#include <algorithm>
#include <set>

#include "common/codepage.h"
#include "engine/santei_files.h"

namespace santei {
namespace {

std::string FirstField(const std::string& line) { return line.substr(0, line.find(',')); }

std::string Entry(const std::string& line) {
    const std::size_t first = line.find(',');
    if (first == std::string::npos) return line;
    const std::size_t second = line.find(',', first + 1);
    return line.substr(0, first) + "_" + line.substr(first + 1, second - first - 1);
}

}  // namespace

std::vector<std::string> PrescriptionList(const std::vector<std::string>& lines) {
    std::vector<std::string> list;
    for (std::size_t i = 1; i < lines.size(); ++i) list.push_back(Entry(lines[i]));
    return list;
}

std::vector<std::string> PrescriptionCodes(const std::vector<std::string>& lines) {
    std::vector<std::string> codes;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string code = FirstField(lines[i]);
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(std::move(code));
    }
    return codes;
}

std::string PrescriptionListText(const std::vector<std::string>& lines) {
    std::string text;
    const std::vector<std::string> list = PrescriptionList(lines);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += list[i];
    }
    return text;
}

std::vector<int> PrescriptionDuplicatesRemove(std::vector<std::string>& lines) {
    const std::vector<std::string> entries = PrescriptionList(lines);
    // From the last entry up: an entry already seen further down has a later
    // copy that stays. The whole list counts, the first two entries too: an
    // older copy left anywhere would be found before the new prescription.
    std::set<std::string> seen;
    std::vector<int> removed;
    for (int entry = static_cast<int>(entries.size()) - 1; entry >= 0; --entry) {
        if (seen.insert(entries[static_cast<std::size_t>(entry)]).second) continue;
        lines.erase(lines.begin() + entry + 1);
        removed.insert(removed.begin(), entry + 1);
    }
    return removed;
}

PrescriptionTidyResult PrescriptionTidy(SanteiFilesState& files) {
    PrescriptionTidyResult result;
    const SanteiLoadResult load = SanteiLoad(files, kSlotPrescription);
    if (!load.message.empty()) {
        // Rewriting a file with characters that did not decode would replace
        // them for good; leave it as it is.
        result.message = load.message;
        return result;
    }
    std::vector<std::string>& lines = files.Slot(kSlotPrescription).lines;
    if (lines.size() < 2) return result;
    PrescriptionDuplicatesRemove(lines);
    result.code = FirstField(lines.back());
    // The title line stays on top; prescriptions in code page 932 byte order.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::size_t i = 1; i < lines.size(); ++i)
        keyed.emplace_back(Utf8ToCp932(lines[i]), std::move(lines[i]));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) lines[i + 1] = std::move(keyed[i].second);
    result.message = SanteiSaveOrReload(files, kSlotPrescription);
    return result;
}

}  // namespace santei
