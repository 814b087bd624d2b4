// The rich text reader on arbitrary texts: it ends, keeps sizes in range,
// and what the writer makes of its document reads back to the same.
#include <string>

#include "common/codepage.h"
#include "common/rich_text.h"
#include "fuzz_lines.h"

using namespace santei;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = Cp932ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const RichDocument document = RichOrPlainRead(text);
    fuzz::Expect(!document.paragraphs.empty());
    for (const RichParagraph& p : document.paragraphs)
        for (const RichRun& r : p.runs)
            fuzz::Expect(r.halfPoints == 0 ||
                         (r.halfPoints >= kRichMinHalfPoints && r.halfPoints <= kRichMaxHalfPoints));
    std::string written;
    for (const std::string& line : RichTextWrite(document)) written += line + "\r\n";
    fuzz::Expect(RichPlainText(RichTextRead(written)) == RichPlainText(document) ||
                 !IsValidUtf8(RichPlainText(document)));
    return 0;
}
