#include "ui/dfn_topics.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QVariant>

#include <vector>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "common/dfn_file.h"
#include "common/fields.h"
#include "common/folders.h"
#include "common/rich_text.h"
#include "register/qt_text.h"
#include "ui/rich_text_pane.h"

namespace santei::ui {

namespace {

// Beyond any help topic: a damaged file.
constexpr std::size_t kTopicMaxShownBytes = 50000;
constexpr std::size_t kTopicLongParagraphBytes = 2000;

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

// A topic's rich text as the panes show it: sizes it does not ask for are the
// pane's own; a damaged text far beyond any topic is cut and split so a pane
// stays quick.
RichDocument TopicDocument(const std::string& text) {
    RichDocument document = RichTextRead(text);
    // The "\par" that ends a topic's last line starts no line of its own here.
    while (document.paragraphs.size() > 1 && document.paragraphs.back().runs.empty())
        document.paragraphs.pop_back();
    RichDocumentCut(document, kTopicMaxShownBytes);
    RichLongParagraphsSplit(document, kTopicLongParagraphBytes);
    return document;
}

QTextDocumentFragment TopicFragment(const DfnTopic& topic) {
    const std::string text = DfnTopicText(topic);
    if (!DfnTextIsRich(text)) return QTextDocumentFragment::fromPlainText(Q(text));
    QTextDocument document;
    QTextCursor cursor(&document);
    RichDocumentInsert(cursor, TopicDocument(text), 100, true);
    return QTextDocumentFragment(&document);
}

constexpr const char* kZoomProperty = "textPaneZoom";

// Multiplies every explicit point size of the document by the factor.
void DocumentScale(QTextDocument& document, qreal factor) {
    struct Run {
        int position, length;
        qreal size;
    };
    std::vector<Run> runs;  // gathered first: changing a format splits fragments
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qreal size = fragment.charFormat().fontPointSize();
            if (size > 0) runs.push_back({fragment.position(), fragment.length(), size});
        }
    }
    QTextCursor cursor(&document);
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontPointSize(run.size * factor);
        cursor.mergeCharFormat(format);
    }
}

// Text that was just loaded is at 100 percent: bring it to the pane's zoom.
void ZoomAfterLoad(QTextEdit* pane, int zoom) {
    pane->setProperty(kZoomProperty, 100);
    TextPaneZoomSet(pane, zoom);
    pane->document()->setModified(false);
}

}  // namespace

int TextPaneZoom(const QTextEdit* pane) {
    const QVariant zoom = pane->property(kZoomProperty);
    return zoom.isValid() ? zoom.toInt() : 100;
}

void TextPaneZoomSet(QTextEdit* pane, int percent) {
    if (!pane || percent <= 0) return;
    const int old = TextPaneZoom(pane);
    QFont base = pane->font();
    if (base.pointSizeF() > 0) {
        base.setPointSizeF(base.pointSizeF() * percent / 100.0);
        pane->document()->setDefaultFont(base);
    }
    if (percent != old) DocumentScale(*pane->document(), qreal(percent) / old);
    pane->setProperty(kZoomProperty, percent);
}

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
    const int zoom = TextPaneZoom(pane);
    const std::string text = DfnTopicText(*topic);
    if (DfnTextIsRich(text)) {
        pane->clear();
        QTextCursor cursor(pane->document());
        RichDocumentInsert(cursor, TopicDocument(text), 100, true);
    } else {
        pane->setPlainText(Q(text));
    }
    pane->document()->setMetaInformation(QTextDocument::DocumentTitle, Q(topic->title));
    ZoomAfterLoad(pane, zoom);
    pane->moveCursor(QTextCursor::Start);
    return true;
}

bool DfnTopicsAppend(const QString& fileName, const QString& titles, QTextEdit* pane) {
    if (!pane) return false;
    const int zoom = TextPaneZoom(pane);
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
    ZoomAfterLoad(pane, zoom);
    pane->moveCursor(QTextCursor::Start);
    return any;
}

void DfnLookupForget() { LastLookup() = Lookup{}; }

}  // namespace santei::ui
