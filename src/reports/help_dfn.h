#pragma once
// The help definitions viewer as the rest of the program calls it: one
// viewer for the whole run, opened at a topic and a layout. Windows that show
// single topics in panes of their own take them through ui/dfn_topics.h.
#include <QString>

class QWidget;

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

}  // namespace santei::reports
