#pragma once
// The program's mouse cursors from the cursor files of SystmFolder, with the
// hot spot each file names. A missing or unreadable file leaves the standard
// pointer for that cursor. The desktop's own arrow is left alone: replacing
// the pointer of the whole desktop is a Windows service; the chosen arrow
// becomes the arrow of the program's own windows from CursorsInstall to
// CursorsRestore.
#include <QCursor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace santei::ui {

struct ProgramCursorSet {
    std::optional<QCursor> wait;   // "hakari.cur": database work in progress
    std::optional<QCursor> drag;   // "nigiru.cur"
    std::optional<QCursor> arrow;  // the arrow of kinds 1..8
};

const ProgramCursorSet& ProgramCursors();
// The wait cursor to show while the register works.
QCursor WaitCursor();
QCursor DragCursor();

// Shows the wait cursor over the whole program while it lives: around work a
// user can notice (opening a register, a group calculation, a printout, an
// export). Nested scopes are fine.
class WaitCursorScope {
public:
    WaitCursorScope();
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

// While it lives, a wait in progress shows the ordinary arrow again: a
// question or a window opened during a wait is answered with the arrow.
class WaitCursorPause {
public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

private:
    bool paused_ = false;
};

// Whether the wait cursor shows now (a scope lives and no pause).
bool WaitCursorShowing();
// How many waits have shown the wait cursor since the start.
int WaitCursorShownCount();

// The hot spot a cursor file names; the middle of the picture when the file
// names none (it is no cursor file).
QPoint CursorHotSpot(const QString& path, const QSize& pictureSize);

// The cursor file of an arrow kind 1..8 ("3dRed.cur" ... "NinJin.cur"); empty otherwise.
QString CursorFileOfKind(int kind);
// Loads "hakari.cur" and "nigiru.cur", and for kinds 1..8 that kind's arrow,
// which every window of the program then shows (widgets with a pointer of
// their own, such as text fields, keep it).
void CursorsInstall(int kind);
// Forgets the program's cursors; the windows show the standard arrow again.
void CursorsRestore();

}  // namespace santei::ui
