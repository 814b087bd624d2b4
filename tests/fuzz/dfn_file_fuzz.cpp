// The definition file reader on arbitrary files: the tree must hold
// together, whatever the bytes are (the rich text reader has a target of its own).
#include "common/codepage.h"
#include "common/dfn_file.h"
#include "fuzz_lines.h"

using namespace santei;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::InputLines(data, size);
    const DfnFile file = DfnParse(lines);
    fuzz::Expect(file.topics.size() <= lines.size());
    for (std::size_t i = 0; i < file.topics.size(); ++i) {
        const DfnTopic& t = file.topics[i];
        fuzz::Expect(Cp932Length(t.title) <= kDfnTitleBytes);
        if (t.parent < 0) {
            fuzz::Expect(t.level == 0);
        } else {
            // a sub-topic follows its parent, one level down
            fuzz::Expect(static_cast<std::size_t>(t.parent) < i);
            fuzz::Expect(t.level == file.topics[t.parent].level + 1);
        }
        if (i > 0) fuzz::Expect(t.level <= file.topics[i - 1].level + 1);
    }
    if (!file.topics.empty()) {
        const int found = DfnTopicFind(file, file.topics.back().title);
        fuzz::Expect(found >= 0 || file.topics.back().title.empty());
    }
    return 0;
}
