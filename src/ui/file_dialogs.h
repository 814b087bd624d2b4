#pragma once
// The folder chooser, the file dialogs and picture loading. The dialogs go
// through the dialog seam, so tests answer them like any other dialog.
#include <QImage>
#include <QString>

namespace santei::ui {

// Chooses a folder. The initial folder is pre-selected when it exists and
// dropped when it does not. Result: the chosen folder; empty when the choice
// is no existing folder; on cancel, the initial folder when it exists, else
// empty.
QString FolderChoose(const QString& title, const QString& rootFolder, const QString& initialFolder);

// What FileDialogsSetup gives both dialogs of a screen.
struct FileDialogSetup {
    QString title;
    QString folder;
    QString filter;  // in Qt's form
};
inline constexpr const char* kFileDialogTitle = "ﾌｧｲﾙ選択";
// Title "ﾌｧｲﾙ選択", the folder and the filter of the file kind (FileFilterText).
FileDialogSetup FileDialogsSetup(int fileKind, const QString& initialFolder);
// "caption (a)|b|caption2|c" -> "caption (a b);;caption2 (c)"; both spellings
// of a pattern are kept because this file system tells letter case apart,
// and "*.*" becomes "*".
QString QtFileFilter(const QString& pipeFilter);

// The chosen file, or empty on cancel.
QString FileOpenAsk(const FileDialogSetup& setup);
QString FileSaveAsk(const FileDialogSetup& setup);

// The open dialog on a folder of the program's own tables (group tables,
// personnel compositions): every ".txt" file there is listed, so the names
// the program proposes when saving are never filtered out; the file of the
// given name is chosen when it is there. The folder is made when missing, so
// the dialog opens where the tables are kept.
QString TableFileOpenAsk(const QString& title, const QString& folder, const QString& name,
                         const QString& caption);
// Whether the folder holds any such table yet.
bool TableFilesThere(const QString& folder);

// Loads a picture file into the image. A file that is not a readable picture
// leaves the image empty; a missing file empties it when `clearIfMissing`.
// True when the image now holds a picture.
bool PictureLoad(QImage& image, const QString& path, bool clearIfMissing);

}  // namespace santei::ui
