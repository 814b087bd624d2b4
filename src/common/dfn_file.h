#pragma once
// Definition files ("*.Dfn"): explanatory texts kept as a tree of topics, one
// entry a line, in code page 932. The help viewer shows the whole tree; other
// windows take single topics by title into their text panes.
//
//   <Environ>            first line only: an environment block up to the
//   TreeFont=...         first later line containing "</Environ>" (kept,
//   </Environ>           not applied)
//   <chapter>Title       a topic after the current one, at its level
//   <group>              the next chapter line becomes the first child of
//   <chapter>Child       the current topic
//   </group>             back up to the parent
//   <content>, </content> ignored; any other line is text of the current topic
#include <cstddef>
#include <string>
#include <vector>

namespace santei {

// Titles are cut to this many code page 932 bytes.
inline constexpr std::size_t kDfnTitleBytes = 50;

struct DfnEnvironEntry {
    std::string key;
    std::string value;
};

struct DfnTopic {
    std::string title;               // UTF-8
    std::vector<std::string> lines;  // its text, one entry a line
    int level = 0;                   // 0 for a top-level topic
    int parent = -1;                 // index in DfnFile::topics, -1 at top level
};

struct DfnFile {
    std::vector<DfnEnvironEntry> environ;
    // Every topic in tree order (depth first, top to bottom): a topic's index
    // here is its absolute index, and its sub-topics follow it directly.
    std::vector<DfnTopic> topics;
};

// Builds the tree from the lines of a definition file (UTF-8, no line ends).
DfnFile DfnParse(const std::vector<std::string>& lines);

struct DfnReadResult {
    bool ok = false;
    std::string message;  // comma text for the user when !ok
    DfnFile file;
};

// Reads and parses a definition file. A file that can't be read gives ok =
// false and a message naming it; a damaged file loads as far as it goes.
DfnReadResult DfnFileRead(const std::string& path);

// Absolute index of the first topic, in tree order, whose title contains
// `title`; -1 when none does or the title is empty.
int DfnTopicFind(const DfnFile& file, const std::string& title);

// A topic's lines joined with line feeds, as a text pane receives them.
std::string DfnTopicText(const DfnTopic& topic);

// True when the text is rich text (RTF): it begins, after white space, with
// "{\rtf". Otherwise it is shown as plain text.
bool DfnTextIsRich(const std::string& text);

// The file name to use in `folder`: the name itself when that file exists,
// else the program's own definition file (`exeBaseName` + ".Dfn") when that
// one exists, else the name unchanged.
std::string DfnFileResolve(const std::string& folder, const std::string& name,
                           const std::string& exeBaseName);

}  // namespace santei
