#include "ui/dfn_topics.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "common/dfn_file.h"
#include "common/fields.h"
#include "common/folders.h"
#include "common/rtf_html.h"
#include "register/qt_text.h"

namespace santei::ui {

namespace {

// The file last looked into, kept read.
struct Lookup {
    QString name;
    DfnFile file;
};

Lookup& LastLookup() {
    static Lookup lookup;
    return lookup;
}

const DfnTopic* TopicFind(const QString& fileName, const QString& title) {
    const int index = DfnTopicFind(fileName, title);
    return index < 0 ? nullptr : &LastLookup().file.topics[index];
}

QTextDocumentFragment TopicFragment(const DfnTopic& topic) {
    const std::string text = DfnTopicText(topic);
    if (DfnTextIsRich(text)) return QTextDocumentFragment::fromHtml(Q(RtfToHtml(text)));
    return QTextDocumentFragment::fromPlainText(Q(text));
}

}  // namespace

QString DfnFileResolve(const QString& fileName) {
    return Q(santei::DfnFileResolve(Folders().BTextFolder, Std(fileName), ExeBaseName()));
}

int DfnTopicFind(const QString& fileName, const QString& title) {
    const QString name = DfnFileResolve(fileName);
    Lookup& lookup = LastLookup();
    if (name != lookup.name) {
        const DfnReadResult read = DfnFileRead(Folders().BTextFolder + "/" + Std(name));
        lookup.file = read.ok ? read.file : DfnFile{};
        // a file that could not be read is tried again on the next look-up
        lookup.name = read.ok ? name : QString();
    }
    return santei::DfnTopicFind(lookup.file, Std(title));
}

bool DfnTopicLoad(const QString& fileName, const QString& title, QTextEdit* pane) {
    const DfnTopic* topic = TopicFind(fileName, title);
    if (!topic || !pane) return false;
    const std::string text = DfnTopicText(*topic);
    if (DfnTextIsRich(text)) pane->setHtml(Q(RtfToHtml(text)));
    else pane->setPlainText(Q(text));
    pane->document()->setMetaInformation(QTextDocument::DocumentTitle, Q(topic->title));
    pane->document()->setModified(false);
    pane->moveCursor(QTextCursor::Start);
    return true;
}

bool DfnTopicsAppend(const QString& fileName, const QString& titles, QTextEdit* pane) {
    if (!pane) return false;
    pane->clear();
    bool any = false;
    for (const std::string& title : SplitFields(',', Std(titles)).fields) {
        const DfnTopic* topic = TopicFind(fileName, Q(title));
        if (!topic) continue;
        QTextCursor end(pane->document());
        end.movePosition(QTextCursor::End);
        if (any) end.insertBlock();
        end.insertFragment(TopicFragment(*topic));
        any = true;
    }
    pane->document()->setModified(false);
    pane->moveCursor(QTextCursor::Start);
    return any;
}

void DfnLookupForget() { LastLookup() = Lookup{}; }

}  // namespace santei::ui
