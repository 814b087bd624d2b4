#pragma once
// Text files from the screens: saving with the file access warning, and memo
// fields loaded from and saved to files (code page 932, CR LF).
#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace santei::ui {

// The warning shown when a file can't be written: "File access error (path)".
void FileAccessWarning(const QString& path);

// False for an empty path; false after the warning when the file can't be
// written; else every line written ("%5d,%s" numbered when asked) and true.
bool TextFileSave(const QStringList& lines, const QString& path, bool numbered);

// The memo holds the file's lines; nothing for an empty path or a missing
// file. The number of lines.
int MemoLoadText(QPlainTextEdit& memo, const QString& path);
// Writes the memo's lines; nothing for an empty path. False (after the
// warning) when the file can't be written.
bool MemoSaveText(const QPlainTextEdit& memo, const QString& path);

// The question before a memo with characters code page 932 cannot keep
// (they would be stored as "?") is written.
inline constexpr const char* kMemoUnsavableText =
    ",メモには,シフトJISで保存できない文字が,含まれています。,その文字は「?」になります。,,このまま保存しますか？,";
// MemoSaveText, asking first when a character would be lost; false when the
// user declines (nothing is written) or the file can't be written.
bool MemoSaveTextAsked(const QPlainTextEdit& memo, const QString& path);

}  // namespace santei::ui
