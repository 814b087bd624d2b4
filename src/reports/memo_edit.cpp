#include "reports/memo_edit.h"

#include <QDialog>

#include "common/folders.h"
#include "register/qt_text.h"
#include "reports/pfedit_f.h"
#include "ui/screen_seam.h"

namespace santei::reports {

namespace {

bool Run(TPFEditF& form, QStringList& lines) {
    form.SetLines(lines);
    if (ui::ScreenExec(form) != QDialog::Accepted) return false;
    lines = form.Lines();
    return true;
}

QString DialogFolder(const QString& baseFolder, const QString& subFolder) {
    try {
        QString folder = Q(SubFolderPrepare(Std(baseFolder), Std(subFolder)));
        while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
        return folder;
    } catch (const FolderError&) {
        // A folder that can't be made: the dialogs start one level up, where
        // the user can still choose a file.
        return baseFolder;
    }
}

}  // namespace

bool MemoEdit(QStringList& lines, QWidget* parent) {
    TPFEditF form(parent);
    return Run(form, lines);
}

bool MemoEditFile(const QString& baseFolder, const QString& subFolder, const QString& fileName,
                  QStringList& lines, QWidget* parent) {
    TPFEditF form(parent);
    form.DirSet(DialogFolder(baseFolder, subFolder), fileName);
    return Run(form, lines);
}

}  // namespace santei::reports
