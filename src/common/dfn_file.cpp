#include "common/dfn_file.h"

#include <cstddef>
#include <string_view>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/rich_text.h"

namespace santei {

namespace {

constexpr std::string_view kChapterTag = "<chapter>";

bool IsChapterLine(const std::string& line) { return line.starts_with(kChapterTag); }

// The tree while it is built: topics linked by index, so a topic can go in
// anywhere without moving others and no walk needs recursion (a hostile file
// may nest topics as deep as it has lines).
struct Node {
    std::string title;
    std::vector<std::string> lines;
    int parent = -1;
    int firstChild = -1;
    int next = -1;
};

class TreeBuilder {
public:
    // A topic directly after the current one at its level; the last top-level
    // topic when there is no current topic.
    void AddAfterCurrent(std::string title) {
        const int added = NewNode(std::move(title));
        if (current_ < 0) {
            AppendTopLevel(added);
        } else {
            nodes_[added].parent = nodes_[current_].parent;
            nodes_[added].next = nodes_[current_].next;
            nodes_[current_].next = added;
        }
        current_ = added;
    }

    // A topic as the first child of the current one (the first top-level
    // topic when there is no current topic).
    void AddFirstChild(std::string title) {
        const int added = NewNode(std::move(title));
        if (current_ < 0) {
            nodes_[added].next = firstTop_;
            firstTop_ = added;
        } else {
            nodes_[added].parent = current_;
            nodes_[added].next = nodes_[current_].firstChild;
            nodes_[current_].firstChild = added;
        }
        current_ = added;
    }

    void Up() {
        if (current_ >= 0) current_ = nodes_[current_].parent;
    }

    void AddText(const std::string& line) {
        if (current_ >= 0) nodes_[current_].lines.push_back(line);
    }

    // The topics in tree order, with their levels and parents.
    std::vector<DfnTopic> TreeOrder() {
        std::vector<DfnTopic> topics;
        topics.reserve(nodes_.size());
        std::vector<int> outIndex(nodes_.size(), -1);
        std::vector<int> pending;  // next nodes to visit, the top of the stack first
        if (firstTop_ >= 0) pending.push_back(firstTop_);
        while (!pending.empty()) {
            const int n = pending.back();
            pending.pop_back();
            Node& node = nodes_[n];
            DfnTopic topic;
            topic.title = std::move(node.title);
            topic.lines = std::move(node.lines);
            topic.parent = node.parent < 0 ? -1 : outIndex[node.parent];
            topic.level = topic.parent < 0 ? 0 : topics[topic.parent].level + 1;
            outIndex[n] = static_cast<int>(topics.size());
            topics.push_back(std::move(topic));
            if (node.next >= 0) pending.push_back(node.next);
            if (node.firstChild >= 0) pending.push_back(node.firstChild);
        }
        return topics;
    }

private:
    int NewNode(std::string title) {
        nodes_.push_back(Node{std::move(title), {}, -1, -1, -1});
        return static_cast<int>(nodes_.size()) - 1;
    }

    void AppendTopLevel(int added) {
        if (lastTop_ >= 0) {
            // The last top-level topic may have gained siblings after it.
            while (nodes_[lastTop_].next >= 0) lastTop_ = nodes_[lastTop_].next;
            nodes_[lastTop_].next = added;
        } else if (firstTop_ >= 0) {
            int last = firstTop_;
            while (nodes_[last].next >= 0) last = nodes_[last].next;
            nodes_[last].next = added;
        } else {
            firstTop_ = added;
        }
        lastTop_ = added;
    }

    std::vector<Node> nodes_;
    int firstTop_ = -1;
    int lastTop_ = -1;
    int current_ = -1;
};

std::string ChapterTitle(const std::string& line) {
    return Cp932Cut(line.substr(kChapterTag.size()), kDfnTitleBytes);
}

// Index of the first line after the environment block (0 when there is none
// or it never ends); the block's key=value lines go to `environ`.
std::size_t SkipEnviron(const std::vector<std::string>& lines,
                        std::vector<DfnEnvironEntry>& environ) {
    if (lines.empty() || lines[0] != "<Environ>") return 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].find("</Environ>") != std::string::npos) {
            for (std::size_t k = 1; k < i; ++k) {
                const std::size_t eq = lines[k].find('=');
                if (eq != std::string::npos)
                    environ.push_back({lines[k].substr(0, eq), lines[k].substr(eq + 1)});
            }
            return i + 1;
        }
    }
    return 0;
}

}  // namespace

DfnFile DfnParse(const std::vector<std::string>& lines) {
    DfnFile file;
    TreeBuilder tree;
    for (std::size_t i = SkipEnviron(lines, file.environ); i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (IsChapterLine(line)) {
            tree.AddAfterCurrent(ChapterTitle(line));
        } else if (line == "<group>") {
            // The next line opens the level only when it is a chapter line;
            // any other line is dropped.
            if (i + 1 < lines.size()) {
                ++i;
                if (IsChapterLine(lines[i])) tree.AddFirstChild(ChapterTitle(lines[i]));
            }
        } else if (line == "</group>") {
            tree.Up();
        } else if (line == "<content>" || line == "</content>") {
            // markers of the editor that wrote the file
        } else {
            tree.AddText(line);
        }
    }
    file.topics = tree.TreeOrder();
    return file;
}

DfnReadResult DfnFileRead(const std::string& path) {
    DfnReadResult result;
    TextFileRead read = ReadCp932Lines(path);
    if (!read.ok) {
        result.message = ",定義ファイルを開けません。," + path + ",";
        return result;
    }
    result.ok = true;
    result.file = DfnParse(read.lines);
    return result;
}

int DfnTopicFind(const DfnFile& file, const std::string& title) {
    if (title.empty()) return -1;
    for (std::size_t i = 0; i < file.topics.size(); ++i) {
        if (file.topics[i].title.find(title) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

std::string DfnTopicText(const DfnTopic& topic) {
    std::string text;
    for (std::size_t i = 0; i < topic.lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += topic.lines[i];
    }
    return text;
}

bool DfnTextIsRich(const std::string& text) { return RichTextIs(text); }

std::string DfnFileResolve(const std::string& folder, const std::string& name,
                           const std::string& exeBaseName) {
    if (!name.empty() && FileExists(folder + "/" + name)) return name;
    const std::string own = exeBaseName + ".Dfn";
    if (!exeBaseName.empty() && FileExists(folder + "/" + own)) return own;
    return name;
}

}  // namespace santei
