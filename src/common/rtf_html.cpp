/*
 * Converts RTF into HTML or plain text in one forward pass. The reader keeps a stack of group
 * states and hands visible text, with its look, to a writer that builds the output for the chosen
 * form. Bytes of hex escapes are collected and decoded together, so they have to be flushed before
 * the look, the group or the paragraph changes. In HTML the writer holds each paragraph back until
 * it ends, because its alignment goes into the opening tag.
 */
#include "common/rtf_html.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/codepage.h"
#include "common/format.h"

namespace santei {

namespace {

// Deeper groups share their parent's state: a hostile file can't make the
// state stack grow with it.
constexpr std::size_t kMaxDepth = 200;
constexpr std::size_t kMaxColours = 256;

// The look of a piece of text. The writer compares whole values to tell whether the open span can
// go on, so a new field here takes part in that at once.
struct CharState {
    bool bold = false, italic = false, underline = false;
    int halfPoints = 0;  // 0: the pane's own size
    int colour = 0;      // index into the colour table, 0 automatic
    int background = 0;
    bool operator==(const CharState&) const = default;
};

// Copied on "{" and dropped on "}", so changes end with their group. The colour table sets both
// flags: skip hides its text, colourTable has its words and semicolons read as entries.
struct GroupState {
    CharState chars;
    bool skip = false;        // inside a destination that shows nothing
    bool colourTable = false;
    int unicodeSkip = 1;      // characters that stand in for a \uN
};

struct Rgb {
    int r = -1, g = 0, b = 0;  // r < 0: automatic
};

// A control word or symbol as read.
struct Control {
    std::string word;
    bool hasParam = false;
    long long param = 0;
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSkippedDestination(std::string_view word) {
    static constexpr std::string_view kSkipped[] = {
        "fonttbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "object", "listtable", "listoverridetable",
        "rsidtbl", "xmlnstbl", "generator", "themedata", "colorschememapping", "latentstyles",
        "datastore", "filetbl", "revtbl", "fldinst", "nonshppict", "pntext", "pntxtb",
        "pntxta", "footnote", "annotation", "bkmkstart", "bkmkend", "mmathPr", "wgrffmtfilter",
    };
    for (std::string_view s : kSkipped)
        if (s == word) return true;
    return false;
}

// Needs values from 0 to 255: the text is then seven characters and the eighth byte holds the
// terminator. The automatic colour, with r at -1, has to be ruled out before the call.
std::string HexColour(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Where the text goes: HTML with spans and paragraphs, or plain text.
class Writer {
public:
    explicit Writer(bool html) : html_(html) {}

    void Text(const std::string& utf8, const CharState& chars, const std::vector<Rgb>& colours) {
        if (utf8.empty()) return;
        if (!html_) {
            out_ += utf8;
            return;
        }
        // A span stays open over calls with the same look. The reader hands over text one
        // character at a time, so without this each character would get its own tags.
        if (!spanOpen_ || !(spanChars_ == chars)) {
            SpanClose();
            SpanOpen(chars, colours);
        }
        // The four characters with a meaning in HTML are replaced. Going byte by byte is enough,
        // since the bytes of a longer UTF-8 character are all above 0x7F.
        for (char c : utf8) {
            switch (c) {
            case '&': paragraph_ += "&amp;"; break;
            case '<': paragraph_ += "&lt;"; break;
            case '>': paragraph_ += "&gt;"; break;
            case '"': paragraph_ += "&quot;"; break;
            default: paragraph_ += c;
            }
        }
        paragraphEmpty_ = false;
    }

    // The span is closed before the break and the next text opens a new one. A break counts as
    // content, so a paragraph holding nothing else keeps it.
    void LineBreak() {
        if (!html_) {
            out_ += '\n';
            return;
        }
        SpanClose();
        paragraph_ += "<br>";
        paragraphEmpty_ = false;
    }

    // `align` is used as an index without a check, so it has to be 0 to 3 in the order of kAlign;
    // the reader's alignment words set just these values.
    void ParagraphEnd(int align) {
        if (!html_) {
            out_ += '\n';
            return;
        }
        SpanClose();
        static constexpr const char* kAlign[] = {"left", "center", "right", "justify"};
        // An empty paragraph would have no height in HTML, so it gets a blank to keep its line.
        // pre-wrap keeps runs of spaces and tabs, which HTML would otherwise fold into one.
        out_ += std::string("<p style=\"margin:0; white-space:pre-wrap; text-align:") +
                kAlign[align] + "\">" + (paragraphEmpty_ ? "&nbsp;" : paragraph_) + "</p>";
        paragraph_.clear();
        paragraphEmpty_ = true;
    }

    // Closes a last paragraph that had no \par; an empty one adds nothing, so a final \par doesn't
    // produce a blank line. Plain text loses its trailing line ends for the same result. The
    // output is moved out, so this is the last call on a writer.
    std::string Finish(int align) {
        if (html_) {
            if (!paragraphEmpty_) ParagraphEnd(align);
        } else {
            while (!out_.empty() && out_.back() == '\n') out_.pop_back();
        }
        return std::move(out_);
    }

private:
    void SpanOpen(const CharState& c, const std::vector<Rgb>& colours) {
        std::string style;
        if (c.bold) style += "font-weight:bold;";
        if (c.italic) style += "font-style:italic;";
        if (c.underline) style += "text-decoration:underline;";
        // Half points become points: 21 gives "10.5pt" and 24 gives "12pt".
        if (c.halfPoints > 0) style += Format("font-size:%gpt;", c.halfPoints / 2.0);
        // Gives no colour for index 0, for an index past the table and for an automatic entry, and
        // the style then leaves the colour out.
        auto colourOf = [&](int index) -> const Rgb* {
            if (index <= 0 || static_cast<std::size_t>(index) >= colours.size()) return nullptr;
            return colours[index].r < 0 ? nullptr : &colours[index];
        };
        if (const Rgb* fg = colourOf(c.colour))
            style += "color:" + HexColour(*fg) + ";";
        if (const Rgb* bg = colourOf(c.background))
            style += "background-color:" + HexColour(*bg) + ";";
        paragraph_ += "<span style=\"" + style + "\">";
        spanOpen_ = true;
        spanChars_ = c;
    }
    void SpanClose() {
        if (spanOpen_) paragraph_ += "</span>";
        spanOpen_ = false;
    }

    bool html_;
    std::string out_;
    std::string paragraph_;
    bool paragraphEmpty_ = true;
    bool spanOpen_ = false;
    CharState spanChars_;
};

// Keeps a reference to the text, which has to outlive it, and converts it once: Run moves pos_ to
// the end and Finish gives the output away.
class RtfReader {
public:
    RtfReader(const std::string& rtf, bool html) : rtf_(rtf), writer_(html) {
        // This base state is never popped, so State() is valid even for text outside the groups or
        // after too many closing braces.
        stack_.push_back(GroupState{});
    }

    std::string Run() {
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                GroupOpen();
            } else if (c == '}') {
                ++pos_;
                GroupClose();
            } else if (c == '\\') {
                ++pos_;
                ControlRead();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                // one UTF-8 character of text (the file was decoded already)
                const Utf8Char ch = Utf8At(rtf_, pos_);
                const std::string text = rtf_.substr(pos_, ch.length);
                pos_ += ch.length;
                // Text arrives here one character at a time, so each semicolon of a colour table
                // is seen by itself; other characters in the table are ignored.
                if (State().colourTable) {
                    if (text == ";") ColourEntryEnd();
                } else {
                    TextAdd(text);
                }
            }
        }
        BytesFlush();
        return writer_.Finish(align_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void GroupOpen() {
        BytesFlush();
        // Groups past the limit are only counted. GroupClose uses up that count before it pops, so
        // each closing brace meets the group it belongs to.
        if (stack_.size() >= kMaxDepth) {
            ++overflow_;
            return;
        }
        GroupState next = State();
        // The table flag isn't inherited but skip is: a group inside the colour table shows
        // nothing, and a semicolon in it doesn't end an entry.
        next.colourTable = false;
        stack_.push_back(next);
        destinationPossible_ = true;
    }

    void GroupClose() {
        BytesFlush();
        if (overflow_ > 0) {
            --overflow_;
        } else if (stack_.size() > 1) {
            stack_.pop_back();
        }
        destinationPossible_ = false;
    }

    void ControlRead() {
        if (pos_ >= rtf_.size()) return;
        const char c = rtf_[pos_];
        if (c == '\'') {
            ++pos_;
            const int hi = pos_ < rtf_.size() ? HexValue(rtf_[pos_]) : -1;
            const int lo = pos_ + 1 < rtf_.size() ? HexValue(rtf_[pos_ + 1]) : -1;
            if (hi < 0) return;
            if (lo < 0) {  // half an escape: drop it
                ++pos_;
                return;
            }
            pos_ += 2;
            if (SkipForUnicode()) return;
            if (!State().skip && !State().colourTable) bytes_ += static_cast<char>(hi * 16 + lo);
            return;
        }
        if (!IsLetter(c)) {
            ++pos_;
            SymbolRead(c);
            return;
        }
        Control control;
        while (pos_ < rtf_.size() && IsLetter(rtf_[pos_]) && control.word.size() < 32)
            control.word += rtf_[pos_++];
        while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) ++pos_;  // an absurdly long word
        bool negative = false;
        if (pos_ < rtf_.size() && rtf_[pos_] == '-' && pos_ + 1 < rtf_.size() &&
            IsDigit(rtf_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < rtf_.size() && IsDigit(rtf_[pos_])) {
            control.hasParam = true;
            // Stops growing once it has nine digits, while the loop still consumes the rest:
            // 12345678901 is read as 123456789. The digits left over therefore don't show up as
            // text, and the value can't overflow.
            if (control.param < 100000000) control.param = control.param * 10 + (rtf_[pos_] - '0');
            ++pos_;
        }
        if (negative) control.param = -control.param;
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
        Apply(control);
    }

    void SymbolRead(char c) {
        destinationPossible_ = false;
        switch (c) {
        case '*':
            State().skip = true;  // a destination this reader does not know
            break;
        case '\\': case '{': case '}':
            TextAdd(std::string(1, c));
            break;
        case '~':
            TextAdd("\u00A0");
            break;
        case '_':
            TextAdd("-");
            break;
        case '\r': case '\n':
            ParagraphEnd();
            break;
        default:
            break;  // \- (optional hyphen) and unknown symbols show nothing
        }
    }

    // Carries out one control word. The order of the tests matters: a destination is recognised
    // first, and inside a colour table the words after that are read as colour values, so none of
    // them reaches the looks below.
    void Apply(const Control& k) {
        const std::string& w = k.word;
        const bool firstInGroup = destinationPossible_;
        destinationPossible_ = false;
        GroupState& s = State();
        auto on = [&] { return !k.hasParam || k.param != 0; };
        auto clamp = [](long long v, long long lo, long long hi) {
            return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
        };
        // A destination name counts only while destinationPossible_ is set by the opening brace.
        // Later in a group the same word matches nothing below and is ignored.
        if (firstInGroup && IsSkippedDestination(w)) {
            s.skip = true;
        } else if (w == "colortbl") {
            s.colourTable = true;
            s.skip = true;
            // A new table replaces the old one. Spans already written hold their colours as text,
            // so they don't change.
            colours_.clear();
            colour_ = Rgb{};
        } else if (s.colourTable) {
            const int v = clamp(k.param, 0, 255);
            if (w == "red") colour_.r = v, colourSet_ = true;
            else if (w == "green") colour_.g = v, colourSet_ = true;
            else if (w == "blue") colour_.b = v, colourSet_ = true;
        } else if (w == "par" || w == "page" || w == "sect") {
            ParagraphEnd();
        } else if (w == "line") {
            // The waiting bytes stand before the break in the text and have to be written before
            // it.
            BytesFlush();
            if (!s.skip) writer_.LineBreak();
        } else if (w == "tab") {
            TextAdd("\t");
        } else if (w == "emdash") {
            TextAdd("—");
        } else if (w == "endash") {
            TextAdd("–");
        } else if (w == "bullet") {
            TextAdd("•");
        } else if (w == "lquote") {
            TextAdd("‘");
        } else if (w == "rquote") {
            TextAdd("’");
        } else if (w == "ldblquote") {
            TextAdd("“");
        } else if (w == "rdblquote") {
            TextAdd("”");
        } else if (w == "u" && k.hasParam) {
            long long code = k.param;
            // Units above 32767 are written as negative numbers: -4064 becomes 61472, which is
            // 0xF020.
            if (code < 0) code += 65536;
            if (code > 0 && code < 0x110000 && !(code >= 0xD800 && code <= 0xDFFF)) {
                std::string text;
                AppendUtf8(text, static_cast<char32_t>(code));
                TextAdd(text);
            }
            pendingUnicodeSkip_ = s.unicodeSkip;
        } else if (w == "uc") {
            s.unicodeSkip = clamp(k.param, 0, 10);
        } else if (w == "b") {
            // Bytes still waiting were read under the old look, so they go out before it changes.
            // The same holds for the other looks below.
            BytesFlush(), s.chars.bold = on();
        } else if (w == "i") {
            BytesFlush(), s.chars.italic = on();
        } else if (w == "ul") {
            BytesFlush(), s.chars.underline = on();
        } else if (w == "ulnone") {
            BytesFlush(), s.chars.underline = false;
        } else if (w == "fs") {
            // Without a number the size is 24 half points, or 12 points. Given sizes are held
            // between 1 and 200 points.
            BytesFlush(), s.chars.halfPoints = k.hasParam ? clamp(k.param, 2, 400) : 24;
        } else if (w == "cf") {
            // Just the index is kept; the colour is looked up when a span opens. The top value of
            // 256 is past the last possible entry and so shows as automatic.
            BytesFlush(), s.chars.colour = clamp(k.param, 0, kMaxColours);
        } else if (w == "cb" || w == "highlight" || w == "chcbpat") {
            BytesFlush(), s.chars.background = clamp(k.param, 0, kMaxColours);
        } else if (w == "plain") {
            BytesFlush(), s.chars = CharState{};
        } else if (w == "pard") {
            // Alignment belongs to the reader and not to the group, so a closing brace doesn't
            // undo it; it lasts until the next alignment word or \pard.
            align_ = 0;
        } else if (w == "ql") {
            align_ = 0;
        } else if (w == "qc") {
            align_ = 1;
        } else if (w == "qr") {
            align_ = 2;
        } else if (w == "qj") {
            align_ = 3;
        }
    }

    // A character that stands in for the \uN before it is dropped.
    bool SkipForUnicode() {
        if (pendingUnicodeSkip_ <= 0) return false;
        --pendingUnicodeSkip_;
        return true;
    }

    void TextAdd(const std::string& text) {
        if (State().skip || State().colourTable) return;
        if (SkipForUnicode()) return;
        BytesFlush();
        writer_.Text(text, State().chars, colours_);
    }

    // Code page 932 bytes of \'hh escapes, decoded together so a double-byte
    // character written as two escapes comes out whole.
    void BytesFlush() {
        // Uses the state on top of the stack, so it has to run before a group is opened or closed;
        // otherwise the bytes would get another group's look.
        if (bytes_.empty()) return;
        const std::string text = Cp932ToUtf8(bytes_);
        bytes_.clear();
        if (!State().skip) writer_.Text(text, State().chars, colours_);
    }

    void ParagraphEnd() {
        BytesFlush();
        pendingUnicodeSkip_ = 0;
        if (!State().skip) writer_.ParagraphEnd(align_);
    }

    // An entry without values is stored as automatic so that later entries keep their index.
    // Entries after the 256th are dropped.
    void ColourEntryEnd() {
        // A negative r marks the automatic colour, so an entry giving just "\blue255" needs its
        // red set to 0 to come out as #0000ff.
        if (colourSet_ && colour_.r < 0) colour_.r = 0;
        if (colours_.size() < kMaxColours) colours_.push_back(colourSet_ ? colour_ : Rgb{});
        colour_ = Rgb{};
        colourSet_ = false;
    }

    const std::string& rtf_;
    std::size_t pos_ = 0;
    Writer writer_;
    std::vector<GroupState> stack_;
    // Open groups that have no state of their own on the stack.
    std::size_t overflow_ = 0;
    bool destinationPossible_ = false;  // right after "{"
    std::vector<Rgb> colours_;
    Rgb colour_;
    bool colourSet_ = false;
    std::string bytes_;
    int pendingUnicodeSkip_ = 0;
    int align_ = 0;
};

}  // namespace

std::string RtfToHtml(const std::string& rtf) { return RtfReader(rtf, true).Run(); }

std::string RtfToPlain(const std::string& rtf) { return RtfReader(rtf, false).Run(); }

}  // namespace santei
