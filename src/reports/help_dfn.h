#pragma once
// The help definitions viewer as the rest of the program calls it: one
// viewer for the whole run, opened at a topic and a layout, and its lookups
// that fill the text panes of other windows.
#include <QString>

class QWidget;

namespace santei::ui {
class RichTextPane;
}

namespace santei::reports {

class THelpDfnF;

// Creates the viewer at start-up (the owner names its settings section; none:
// "HelpDfnF"); HelpDfnFree releases it at the end. Calls before the creation
// create it.
void HelpDfnFCreate(QWidget* owner = nullptr);
void HelpDfnFree();
THelpDfnF& HelpDfnF();

// Layouts: 1 "VelkoraHlp.Dfn", 2 "Velkora.Dfn", 3 the same in pink, 5
// "Dum.dfn" without the tree, others the program's own definition file.
// False only when the file could not be read (after the message).
bool DfnViewerShow(const QString& title, int layout);
// The topic's text in the pane; false (pane unchanged) when no topic matches.
bool DfnTopicLoad(const QString& file, const QString& title, ui::RichTextPane& pane);
// The texts of the topics named in the comma text, one after the other;
// false (pane empty) when none matched.
bool DfnTopicsAppend(const QString& file, const QString& titles, ui::RichTextPane& pane);
// Absolute index of the first matching topic of the file, or -1.
int DfnTopicFind(const QString& file, const QString& title);

}  // namespace santei::reports
