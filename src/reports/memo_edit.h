#pragma once
// The memo editor (TPFEditF) as the screens call it: the caller's lines go
// in, and come back edited only when the user ends with OK.
#include <QString>
#include <QStringList>

class QWidget;

namespace santei::reports {

// True when the user ended with OK; the lines then hold the edited text,
// otherwise they are unchanged.
bool MemoEdit(QStringList& lines, QWidget* parent = nullptr);

// The same with both file dialogs starting in the base folder (empty: the
// program folder) joined with the sub-folder (created when missing), preset
// to the file name when one is given. A sub-folder that can't be created
// leaves the dialogs in the base folder.
bool MemoEditFile(const QString& baseFolder, const QString& subFolder, const QString& fileName,
                  QStringList& lines, QWidget* parent = nullptr);

}  // namespace santei::reports
