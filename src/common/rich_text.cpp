/*
 * Turns RTF or plain text into a document of styled runs and back, and cuts, splits or flattens
 * such documents. Reading walks the input once, token by token: braces save and restore a state,
 * control words change it, and text joins the last paragraph with the look then in force. Bytes of
 * hex escapes wait in a buffer and have to be flushed before other text is added, or the order
 * would change. Writing gathers the colours first, because runs refer to the colour table by
 * index, and its escapes and paragraph breaks match what the reader does with them.
 */
#include "common/rich_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "common/codepage.h"

namespace santei {

namespace {

constexpr std::string_view kLineBreak = "\u2028";
constexpr std::size_t kMaxWordLength = 32;
// Deeper groups share the state of the deepest kept one: a hostile text
// can't make the state stack grow with its braces.
constexpr std::size_t kMaxDepth = 512;
constexpr long kNumberLimit = 1'000'000'000;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What becomes of the text in a group: shown, read as colour entries, or dropped. A nested group
// starts with its parent's value, so the groups inside a skipped one are skipped too, unless a
// colour table starts there.
enum class Destination { Text, ColourTable, Skip };

// What a closing brace undoes. Step copies it on "{" and drops the copy on "}", so "{\b x}y" gives
// a bold x and a plain y. Paragraph alignment isn't part of it and so outlasts the group that set
// it.
struct GroupState {
    RichRun look;  // text unused
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // \ucN: characters that stand in for a \uN character
};

// Destinations whose text is not part of the document.
bool IsSkippedDestination(std::string_view word) {
    // Whole words are compared, so a variant such as "headerl" needs its own entry. A destination
    // absent from this list has its text shown unless "\*" comes before it.
    static constexpr std::string_view kSkipped[] = {
        "fonttbl", "stylesheet", "info", "pict", "object", "header", "footer", "headerl",
        "headerr", "headerf", "footerl", "footerr", "footerf", "fldinst", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
        "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "bkmkstart",
        "bkmkend", "footnote", "annotation", "pn", "pntext", "nonshppict", "shppict", "shp"};
    return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

// Keeps a reference to the text, which has to outlive the object. One object reads one text:
// nothing resets done_, the colours or the document between calls.
class Reader {
public:
    explicit Reader(const std::string& rtf) : in_(rtf) {}

    RichDocument Read() {
        // Text and ParagraphEnd write to the last paragraph, so one has to exist before the first
        // token. A text with no brace returns just this empty one; anything before the first brace
        // is passed over.
        document_.paragraphs.emplace_back();
        std::size_t i = in_.find('{');
        if (i == std::string::npos) return document_;
        while (i < in_.size() && !done_) i = Step(i);
        // An input that stops before its closing brace can leave escape bytes waiting, and they
        // still belong to the text.
        FlushBytes();
        return document_;
    }

private:
    // The reference points into the vector while a group is open, so it must not be kept across a
    // push or pop.
    GroupState& State() { return stack_.empty() ? outer_ : stack_.back(); }

    // One token from position i; the position after it.
    std::size_t Step(std::size_t i) {
        const char c = in_[i];
        if (c == '{') {
            FlushBytes();
            ++depth_;
            // The push is tested after counting up and the pop before counting down, so both see
            // the same depth for one group: group 513 is neither pushed nor popped, and its
            // closing brace just takes depth_ from 513 to 512.
            if (depth_ <= kMaxDepth) stack_.push_back(stack_.empty() ? outer_ : stack_.back());
            return i + 1;
        }
        if (c == '}') {
            FlushBytes();
            // The test needs the table's own state, so it comes before the pop. It lets a last
            // entry count even when its semicolon is missing.
            if (State().destination == Destination::ColourTable) ColourEntryEnd(false);
            if (depth_ <= kMaxDepth && !stack_.empty()) stack_.pop_back();
            if (depth_ > 0) --depth_;
            if (depth_ == 0) done_ = true;  // the end of the outer group
            return i + 1;
        }
        if (c == '\\') return ControlAt(i);
        if (static_cast<unsigned char>(c) < 0x20) return i + 1;  // line ends, control bytes
        // Plain text (already UTF-8), up to the next character that means more.
        FlushBytes();
        if (c == ';' && State().destination == Destination::ColourTable) {
            ColourEntryEnd(true);
            return i + 1;
        }
        // A ";" ends the piece so that a colour table meets each one at the start of a step.
        // Elsewhere "a;b" arrives as "a", ";" and "b", and Text joins them again in one run.
        std::size_t end = i;
        while (end < in_.size()) {
            const unsigned char b = static_cast<unsigned char>(in_[end]);
            if (b == '{' || b == '}' || b == '\\' || b < 0x20 || b == ';') break;
            ++end;
        }
        if (end == i) end = i + 1;  // a lone ';' outside the colour table
        std::string_view text = std::string_view(in_).substr(i, end - i);
        while (skipCount_ > 0 && !text.empty()) {  // stand-ins of a \uN character
            // What is left of the view is the tail of the piece, so it starts at end less its
            // size: with i 10, end 15 and 3 bytes left, at 12. The length is capped so that a
            // character cut short by the end of the piece can't take more than is there.
            const Utf8Char ch = Utf8At(in_, i + (end - i - text.size()));
            text.remove_prefix(std::min(ch.length, text.size()));
            --skipCount_;
        }
        Text(text);
        return end;
    }

    // Takes the position of a backslash and returns the one after the whole control. A word is
    // letters, an optional signed number and one space: "\fs24 x" gives "fs" and 24 and leaves
    // "x", while a second space would be text.
    std::size_t ControlAt(std::size_t i) {
        const std::size_t start = i + 1;
        if (start >= in_.size()) return start;
        const char c = in_[start];
        if (!IsLetter(c)) return ControlSymbol(c, start);
        std::size_t j = start;
        while (j < in_.size() && IsLetter(in_[j]) && j - start < kMaxWordLength) ++j;
        const std::string_view word = std::string_view(in_).substr(start, j - start);
        while (j < in_.size() && IsLetter(in_[j])) ++j;  // an overlong word is cut
        bool hasNumber = false;
        bool negative = false;
        long number = 0;
        // A hyphen is a sign only when a digit follows; in "\b-x" it stays behind as text.
        if (j < in_.size() && in_[j] == '-' && j + 1 < in_.size() && IsDigit(in_[j + 1])) {
            negative = true;
            ++j;
        }
        while (j < in_.size() && IsDigit(in_[j])) {
            hasNumber = true;
            if (number < kNumberLimit) number = number * 10 + (in_[j] - '0');
            ++j;
        }
        if (negative) number = -number;
        if (j < in_.size() && in_[j] == ' ') ++j;  // the delimiting space belongs to the word
        Word(word, hasNumber, static_cast<int>(std::clamp(number, -kNumberLimit, kNumberLimit)));
        return j;
    }

    // `at` is the position of the character after the backslash, so at least at + 1 is returned
    // and the reader moves on even for a broken escape.
    std::size_t ControlSymbol(char c, std::size_t at) {
        switch (c) {
        case '\'': {
            const int high = at + 1 < in_.size() ? HexValue(in_[at + 1]) : -1;
            const int low = at + 2 < in_.size() ? HexValue(in_[at + 2]) : -1;
            if (high < 0) return at + 1;  // a broken escape is dropped
            if (low < 0) return at + 2;
            if (skipCount_ > 0) {
                --skipCount_;
            } else if (State().destination == Destination::Text) {
                bytes_.push_back(static_cast<char>(high * 16 + low));
            }
            return at + 3;
        }
        case '\\': case '{': case '}':
            FlushBytes();
            Text(std::string_view(&in_[at], 1));
            return at + 1;
        case '~':
            FlushBytes();
            Text("\u00A0");
            return at + 1;
        case '_':
            FlushBytes();
            Text("\u2011");
            return at + 1;
        case '*':  // a destination we may not know: "{\*\word ...}" is skipped whole
            State().destination = Destination::Skip;
            return at + 1;
        case '\r': case '\n':
            FlushBytes();
            ParagraphEnd();
            return at + 1;
        default:  // "\-" (optional hyphen) and symbols we don't know: nothing
            FlushBytes();
            return at + 1;
        }
    }

    // Applies one control word to the current group. Waiting bytes go out first, so they keep the
    // look and code page they were read under. Destinations are tested first, then colour values,
    // then the settings that count in skipped groups too; looks, alignment and characters come
    // last and need a visible group. An unknown word has no effect.
    void Word(std::string_view word, bool hasNumber, int n) {
        FlushBytes();
        if (word != "u") skipCount_ = 0;  // stand-ins end at the next control word
        GroupState& s = State();
        if (IsSkippedDestination(word)) {
            s.destination = Destination::Skip;
            return;
        }
        if (word == "colortbl") {
            s.destination = Destination::ColourTable;
            colourEntry_ = ColourEntry{};
            return;
        }
        if (s.destination == Destination::ColourTable) {
            // A value such as 300 is held at 255, so it can't spill into the neighbouring colour
            // when ColourEntryEnd packs the three into one number.
            const int value = std::clamp(n, 0, 255);
            if (word == "red") colourEntry_.r = value;
            else if (word == "green") colourEntry_.g = value;
            else if (word == "blue") colourEntry_.b = value;
            colourEntry_.given = true;
            return;
        }
        if (word == "ansicpg") {
            codePage_ = n;
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = std::clamp(n, 0, 8);
            return;
        }
        if (word == "u") {
            // The format writes the unit as a signed 16-bit number, so units above 32767 arrive
            // negative: -10179 becomes 55357, which is 0xD83D.
            long code = n;
            if (code < 0) code += 65536;
            skipCount_ = 0;
            // a 16-bit unit; anything else is no character
            if (s.destination == Destination::Text && code >= 0 && code <= 0xFFFF)
                UnicodeUnit(static_cast<char32_t>(code));
            skipCount_ = s.unicodeSkip;
            return;
        }
        if (s.destination != Destination::Text) return;
        // A bare word or a nonzero number turns a look on: "\b" and "\b1" do, "\b0" turns it off.
        const bool on = !hasNumber || n != 0;
        RichRun& look = s.look;
        if (word == "par") ParagraphEnd();
        else if (word == "line") Text(kLineBreak);
        else if (word == "tab") Text("\t");
        else if (word == "b") look.bold = on;
        else if (word == "i") look.italic = on;
        else if (word == "ul") look.underline = on;
        else if (word == "ulnone") look.underline = false;
        else if (word == "cf") look.colour = ColourAt(n);
        else if (word == "fs")
            look.halfPoints = hasNumber ? std::clamp(n, kRichMinHalfPoints, kRichMaxHalfPoints) : 0;
        else if (word == "plain") look = RichRun{};
        else if (word == "pard") align_ = RichAlign::Left;
        else if (word == "ql") align_ = RichAlign::Left;
        else if (word == "qc") align_ = RichAlign::Centre;
        else if (word == "qr") align_ = RichAlign::Right;
        else if (word == "qj") align_ = RichAlign::Justify;
        else if (word == "emdash") Text("\u2014");
        else if (word == "endash") Text("\u2013");
        else if (word == "bullet") Text("\u2022");
        else if (word == "lquote") Text("\u2018");
        else if (word == "rquote") Text("\u2019");
        else if (word == "ldblquote") Text("\u201C");
        else if (word == "rdblquote") Text("\u201D");
    }

    // A \uN value: a UTF-16 unit; surrogate pairs are joined.
    void UnicodeUnit(char32_t unit) {
        // A high half is held until its low half comes: 0xD83D then 0xDE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600. A low half with no high half waiting is dropped.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
            return;
        }
        std::string out;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ == 0) return;
            AppendUtf8(out, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
        } else if (unit < 0x20 && unit != '\t') {
            return;  // control characters have no place in the text
        } else {
            AppendUtf8(out, unit);
        }
        highSurrogate_ = 0;
        Text(out);
    }

    // Bytes of "\'hh" escapes become characters of the document's code page
    // once the escapes end (a double-byte character comes as two escapes).
    void FlushBytes() {
        if (bytes_.empty()) return;
        std::string text;
        if (codePage_ == 1252 || codePage_ == 28591) {
            for (unsigned char b : bytes_) AppendUtf8(text, b);
        } else {
            text = Cp932ToUtf8(bytes_);
        }
        bytes_.clear();
        Text(text);
    }

    // Shown characters from every source end up here. They join the last run when the look is the
    // same, so the pieces Step makes don't leave a trail of small runs. The alignment is stored
    // with each piece, so an alignment word in the middle of a paragraph counts for the whole of
    // it.
    void Text(std::string_view text) {
        if (State().destination != Destination::Text || text.empty()) return;
        // Control characters (from escapes of a damaged text) have no place in it.
        const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; };
        if (std::any_of(text.begin(), text.end(), isControl)) {
            // The copy holds no control characters, so the call below goes just one level deep.
            std::string clean;
            for (char c : text)
                if (!isControl(c)) clean += c;
            if (clean.empty()) return;
            return Text(clean);
        }
        RichParagraph& paragraph = document_.paragraphs.back();
        paragraph.align = align_;
        RichRun look = State().look;
        look.text.clear();
        if (paragraph.runs.empty() || !paragraph.runs.back().SameLook(look))
            paragraph.runs.push_back(look);
        paragraph.runs.back().text.append(text);
    }

    // Stores the alignment now in force, which also covers a paragraph without text, and opens the
    // next paragraph. A text that ends in "\par" therefore has an empty last paragraph.
    void ParagraphEnd() {
        if (State().destination != Destination::Text) return;
        document_.paragraphs.back().align = align_;
        document_.paragraphs.emplace_back();
    }

    struct ColourEntry {
        int r = 0, g = 0, b = 0;
        bool given = false;
    };

    // An entry without values still takes its place when a semicolon ends it: the usual leading
    // ";" becomes index 0 and the first real colour index 1. Red is the low byte, so red 255,
    // green 128 and blue 0 give 0x000080FF.
    void ColourEntryEnd(bool semicolon) {
        if (!semicolon && !colourEntry_.given) return;
        colours_.push_back(colourEntry_.given ? static_cast<std::uint32_t>(
                                                    colourEntry_.r | (colourEntry_.g << 8) |
                                                    (colourEntry_.b << 16))
                                              : kRichNoColour);
        colourEntry_ = ColourEntry{};
    }

    // An index outside the table gives the pane's own colour. The lookup happens while reading, so
    // the table has to come before the words that use it.
    std::uint32_t ColourAt(int index) const {
        if (index < 0 || index >= static_cast<int>(colours_.size())) return kRichNoColour;
        return colours_[index];
    }

    const std::string& in_;
    RichDocument document_;
    GroupState outer_;
    std::vector<GroupState> stack_;
    // Counts open groups whether or not their state was kept, so it can be larger than the stack.
    std::size_t depth_ = 0;
    bool done_ = false;
    int skipCount_ = 0;
    // Holds until the text names another code page with \ansicpg.
    int codePage_ = 932;
    char32_t highSurrogate_ = 0;
    RichAlign align_ = RichAlign::Left;
    std::string bytes_;
    std::vector<std::uint32_t> colours_;
    ColourEntry colourEntry_;
};

// ------------------------------------------------------------------ writing

std::string Escaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char ch = Utf8At(text, i);
        const std::string one = text.substr(i, ch.length);
        i += ch.length;
        if (ch.code == '\\' || ch.code == '{' || ch.code == '}') {
            out += '\\';
            out += static_cast<char>(ch.code);
        } else if (ch.code == '\t') {
            out += "\\tab ";
        } else if (ch.code == 0x2028) {
            out += "\\line ";
        } else if (ch.code >= 0x20 && ch.code < 0x7F) {
            out += static_cast<char>(ch.code);
        } else if (ch.code < 0x20) {
            // other control characters have no place in the text
        } else {
            bool fits = true;
            const std::string bytes = Utf8ToCp932(one, &fits);
            if (fits && Cp932ToUtf8(bytes) == one) {
                static constexpr char kHex[] = "0123456789abcdef";
                for (unsigned char b : bytes) {
                    out += "\\'";
                    out += kHex[b >> 4];
                    out += kHex[b & 15];
                }
            } else {
                const std::u32string wide = Utf8ToU32(one);
                const char32_t code = wide.empty() ? U'?' : wide[0];
                auto unit = [&out](long value) {
                    out += "\\u" + std::to_string(value > 32767 ? value - 65536 : value) + "?";
                };
                // A character beyond 16 bits takes two units: 0x1F600 less 0x10000 is 0xF600,
                // whose upper bits 0x3D and lower ten bits 0x200 give 0xD83D and 0xDE00.
                if (code >= 0x10000) {
                    const char32_t v = code - 0x10000;
                    unit(0xD800 + (v >> 10));
                    unit(0xDC00 + (v & 0x3FF));
                } else {
                    unit(static_cast<long>(code));
                }
            }
        }
    }
    return out;
}

std::string AlignWord(RichAlign align) {
    switch (align) {
    case RichAlign::Centre: return "\\qc";
    case RichAlign::Right: return "\\qr";
    case RichAlign::Justify: return "\\qj";
    default: return "\\ql";
    }
}

}  // namespace

RichDocument RichTextRead(const std::string& rtf) { return Reader(rtf).Read(); }

// Each line end opens a paragraph, so "a\n" gives "a" and an empty one, and an empty text gives
// one empty paragraph.
RichDocument PlainTextRead(const std::string& text) {
    RichDocument document;
    document.paragraphs.emplace_back();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            document.paragraphs.emplace_back();
            continue;
        }
        // Compared as unsigned, since UTF-8 bytes above 0x7F are negative where char is signed and
        // would be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
        auto& runs = document.paragraphs.back().runs;
        if (runs.empty()) runs.emplace_back();
        runs.back().text += c;
    }
    return document;
}

bool RichTextIs(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start != std::string::npos && text.compare(start, 5, "{\\rtf") == 0;
}

RichDocument RichOrPlainRead(const std::string& text) {
    return RichTextIs(text) ? RichTextRead(text) : PlainTextRead(text);
}

// Gives the header, the colour table, one line per paragraph and the closing brace. The reader
// passes over line ends, so the lines can be joined with them without changing the document.
std::vector<std::string> RichTextWrite(const RichDocument& document) {
    std::vector<std::uint32_t> colours;
    for (const RichParagraph& p : document.paragraphs)
        for (const RichRun& r : p.runs)
            if (r.colour != kRichNoColour &&
                std::find(colours.begin(), colours.end(), r.colour) == colours.end())
                colours.push_back(r.colour);

    std::vector<std::string> lines;
    lines.push_back("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Gothic;}}");
    // The bare ";" is entry 0, the pane's own colour, so the first collected colour is written as
    // \cf1. 0x000080FF becomes "\red255\green128\blue0;".
    std::string table = "{\\colortbl ;";
    for (std::uint32_t c : colours)
        table += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
                 "\\blue" + std::to_string((c >> 16) & 0xFF) + ";";
    lines.push_back(table + "}");
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        const RichParagraph& paragraph = document.paragraphs[p];
        // Alignment carries over from one paragraph to the next when read, so each paragraph
        // states its own.
        std::string line = "\\pard" + AlignWord(paragraph.align) + " ";
        for (const RichRun& run : paragraph.runs) {
            if (run.text.empty()) continue;
            std::string look;
            if (run.bold) look += "\\b";
            if (run.italic) look += "\\i";
            if (run.underline) look += "\\ul";
            if (run.colour != kRichNoColour) {
                const auto at = std::find(colours.begin(), colours.end(), run.colour);
                look += "\\cf" + std::to_string(at - colours.begin() + 1);
            }
            if (run.halfPoints > 0) look += "\\fs" + std::to_string(run.halfPoints);
            // The group confines the look to its run: the brace ends bold, colour and size, and
            // the next run names just what it needs. The space ends the last control word and
            // isn't read as text.
            line += look.empty() ? "{" + Escaped(run.text) + "}"
                                 : "{" + look + " " + Escaped(run.text) + "}";
        }
        // The reader starts with one paragraph and adds one for each \par, so the word goes
        // between paragraphs. One after the last would add an empty paragraph with each round of
        // reading and writing.
        if (p + 1 < document.paragraphs.size()) line += "\\par";
        lines.push_back(line);
    }
    lines.push_back("}");
    return lines;
}

// Counts the text of runs, not paragraph breaks. The first run that doesn't fit is shortened to
// whole characters and what follows it is removed: with a limit of 10 and runs of 6 and 9 bytes of
// 3-byte characters, the second keeps 3 bytes. A run shortened to nothing stays as an empty run.
bool RichDocumentCut(RichDocument& document, std::size_t maxBytes) {
    std::size_t total = 0;
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        auto& runs = document.paragraphs[p].runs;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            std::string& text = runs[r].text;
            if (total + text.size() <= maxBytes) {
                total += text.size();
                continue;
            }
            std::size_t keep = 0;
            while (keep < text.size()) {
                const std::size_t next = keep + Utf8At(text, keep).length;
                if (total + next > maxBytes) break;
                keep = next;
            }
            text.resize(keep);
            runs.resize(r + 1);
            document.paragraphs.resize(p + 1);
            return true;
        }
    }
    return false;
}

bool RichLongParagraphsSplit(RichDocument& document, std::size_t maxBytes) {
    // With no room for text there is no way to split, so the document is left as it is.
    if (maxBytes == 0) return false;
    bool split = false;
    std::vector<RichParagraph> out;
    out.reserve(document.paragraphs.size());
    for (RichParagraph& paragraph : document.paragraphs) {
        // `piece` is the paragraph being filled and `size` its bytes so far, over several runs if
        // need be. Pieces take the alignment of the paragraph they come from.
        RichParagraph piece{{}, paragraph.align};
        std::size_t size = 0;
        for (const RichRun& run : paragraph.runs) {
            std::size_t at = 0;
            while (at < run.text.size()) {
                std::size_t end = at;
                while (end < run.text.size()) {
                    const std::size_t next = end + Utf8At(run.text, end).length;
                    // With a limit of 4, "abcdef" stops at "abcd" and leaves "ef". When the piece
                    // is still empty and one character alone is over the limit, neither test stops
                    // it: it is taken whole, since the loop would otherwise not move on.
                    if (size + (next - at) > maxBytes && end > at) break;
                    if (size + (next - at) > maxBytes && size > 0) break;
                    end = next;
                }
                if (end > at) {
                    RichRun part = run;
                    part.text = run.text.substr(at, end - at);
                    piece.runs.push_back(std::move(part));
                    size += end - at;
                    at = end;
                }
                // Text left over means the next character didn't fit. A run that ends just at the
                // limit doesn't close the piece here, so no empty paragraph follows it.
                if (at < run.text.size()) {  // the piece is full
                    out.push_back(std::move(piece));
                    piece = RichParagraph{{}, paragraph.align};
                    size = 0;
                    split = true;
                }
            }
        }
        // The remainder, or the whole paragraph if it was short. A paragraph without text comes
        // through here too and so is kept.
        out.push_back(std::move(piece));
    }
    document.paragraphs = std::move(out);
    return split;
}

// Breaks inside a paragraph stay as U+2028, so they can still be told from paragraph ends.
std::string RichPlainText(const RichDocument& document) {
    std::string text;
    for (std::size_t p = 0; p < document.paragraphs.size(); ++p) {
        if (p > 0) text += '\n';
        for (const RichRun& run : document.paragraphs[p].runs) text += run.text;
    }
    return text;
}

}  // namespace santei
