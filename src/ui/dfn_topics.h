#pragma once
// Topics of the definition files in text panes: a window asks for a topic by
// title and gets its text, rich or plain, in a pane of its own, without the
// help viewer being open. Files are looked for in the program's text folder
// (BTextFolder); the file last used is kept read, as most windows ask for
// several topics of one file in a row.
#include <QString>

class QTextEdit;

namespace santei::ui {

// The file name to use in the text folder (the program's own definition
// file when the named one is missing and that one exists).
QString DfnFileResolve(const QString& fileName);

// Absolute index (tree order) of the first topic of the file whose title
// contains `title`; -1 when none does or the file can't be read.
int DfnTopicFind(const QString& fileName, const QString& title);

// Shows the first matching topic in the pane, as rich text when it is rich
// text (the pane's modified mark cleared, its document title the topic's
// title, the caret at the start) and returns true; false with the pane
// unchanged when no topic matches.
bool DfnTopicLoad(const QString& fileName, const QString& title, QTextEdit* pane);

// Empties the pane, then adds the text of each title of the comma text that
// matches a topic, one after the other. True when any title matched.
bool DfnTopicsAppend(const QString& fileName, const QString& titles, QTextEdit* pane);

// The zoom of a text pane in percent (100 until set). Setting it scales the
// pane's text, explicit sizes of rich text included; topics loaded later
// come in at the pane's zoom.
int TextPaneZoom(const QTextEdit* pane);
void TextPaneZoomSet(QTextEdit* pane, int percent);

// Forgets the file kept read, so the next look-up reads it afresh.
void DfnLookupForget();

}  // namespace santei::ui
