#pragma once
// Rich text (RTF) as the help texts use it: paragraphs of runs with bold,
// italic, underline, a colour and a font size. RichTextRead takes the common
// subset of the format (code page 932 "\'hh" bytes, "\uN" characters, the
// colour table, groups) and skips what it does not know; RichTextWrite gives
// back rich text that RichTextRead reads to the same document, so a topic
// edited on screen can be kept as lines again.
//
// The reader never recurses and every step moves on by at least one byte: a
// damaged or hostile text (unbalanced braces, huge numbers, megabyte lines)
// is read as far as it is sound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace santei {

inline constexpr std::uint32_t kRichNoColour = 0xFFFFFFFF;  // the pane's own text colour

struct RichRun {
    std::string text;  // UTF-8; "\t" tab, U+2028 a line break inside the paragraph
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::uint32_t colour = kRichNoColour;  // 0x00BBGGRR
    int halfPoints = 0;                    // font size in half points; 0 the pane's own

    bool SameLook(const RichRun& o) const {
        return bold == o.bold && italic == o.italic && underline == o.underline &&
               colour == o.colour && halfPoints == o.halfPoints;
    }
    bool operator==(const RichRun&) const = default;
};

enum class RichAlign { Left, Centre, Right, Justify };

struct RichParagraph {
    std::vector<RichRun> runs;
    RichAlign align = RichAlign::Left;
    bool operator==(const RichParagraph&) const = default;
};

struct RichDocument {
    std::vector<RichParagraph> paragraphs;  // at least one after reading
    bool operator==(const RichDocument&) const = default;
};

// Font sizes are held between these (half points), whatever a text asks for.
inline constexpr int kRichMinHalfPoints = 2;
inline constexpr int kRichMaxHalfPoints = 400;

// Reads rich text ("{\rtf..."). Text after the closing brace of the outer
// group is ignored; a text that ends early keeps what was read.
RichDocument RichTextRead(const std::string& rtf);

// A plain text: one paragraph per line ("\n", "\r\n" or "\r" ends a line).
RichDocument PlainTextRead(const std::string& text);

// True when the text is rich text: it begins, after white space, with "{\rtf".
bool RichTextIs(const std::string& text);

// Rich text when RichTextIs, else plain text.
RichDocument RichOrPlainRead(const std::string& text);

// The document as rich text lines (code page 932 bytes as "\'hh", other
// characters as "\uN").
std::vector<std::string> RichTextWrite(const RichDocument& document);

// Cuts the document after `maxBytes` bytes of text (never inside a
// character); true when something was cut.
bool RichDocumentCut(RichDocument& document, std::size_t maxBytes);

// Splits every paragraph longer than `maxBytes` bytes of text into
// paragraphs of at most that many (never inside a character); true when one
// was split.
bool RichLongParagraphsSplit(RichDocument& document, std::size_t maxBytes);

// The document's text, paragraphs joined with "\n".
std::string RichPlainText(const RichDocument& document);

}  // namespace santei
