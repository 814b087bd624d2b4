#pragma once
// Rich text (RTF) as HTML, for text panes that show the rich texts of the
// definition files. Covers what a word processor's rich edit control writes
// for such texts: paragraphs and line breaks, alignment, bold, italic,
// underline, font size, text and background colours from the colour table,
// code page 932 bytes (\'hh) and Unicode characters (\uN). Font tables,
// style sheets, pictures and other destinations are skipped. Damaged input
// (unbalanced braces, huge numbers, a cut file) gives what could be read.
#include <string>

namespace santei {

// The body of an HTML document (no <html> element) for the RTF text.
std::string RtfToHtml(const std::string& rtf);

// The plain text of the RTF text, paragraphs separated by line feeds.
std::string RtfToPlain(const std::string& rtf);

}  // namespace santei
