#include "ui/file_dialogs.h"

#include "common/folders.h"
#include "ui/dialog_seam.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace santei::ui {

QString FolderChoose(const QString& title, const QString& rootFolder,
                     const QString& initialFolder) {
    const bool initialExists = !initialFolder.isEmpty() && QFileInfo(initialFolder).isDir();
    DialogRequest request{.kind = DialogKind::Folder, .title = title,
                          .value = initialExists ? initialFolder : QString(),
                          .rootFolder = rootFolder};
    const DialogAnswer answer = Dialogs().Run(request);
    if (!answer.ok) return initialExists ? initialFolder : QString();
    if (answer.text.isEmpty() || !QFileInfo(answer.text).isDir()) return {};
    return QDir::cleanPath(answer.text);
}

QString QtFileFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    static const QRegularExpression trailingPatterns(R"(\s*\(([^()]*)\)\s*$)");
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        QStringList patterns;
        const QRegularExpressionMatch match = trailingPatterns.match(caption);
        if (match.hasMatch()) {
            patterns += match.captured(1).split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts);
            caption = caption.left(match.capturedStart()).trimmed();
        }
        patterns += parts[i + 1].split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts);
        QStringList unique;
        for (QString p : patterns) {
            if (p == "*.*") p = "*";
            if (!unique.contains(p)) unique.append(p);
        }
        filters.append(caption + " (" + unique.join(' ') + ")");
    }
    return filters.join(";;");
}

FileDialogSetup FileDialogsSetup(int fileKind, const QString& initialFolder) {
    return {kFileDialogTitle, initialFolder,
            QtFileFilter(QString::fromStdString(FileFilterText(fileKind, "")))};
}

namespace {
QString AskFile(DialogKind kind, const FileDialogSetup& setup) {
    const DialogAnswer answer = Dialogs().Run(
        {.kind = kind, .title = setup.title, .value = setup.folder, .filter = setup.filter});
    return answer.ok ? answer.text : QString();
}
}  // namespace

QString FileOpenAsk(const FileDialogSetup& setup) { return AskFile(DialogKind::OpenFile, setup); }

QString FileSaveAsk(const FileDialogSetup& setup) { return AskFile(DialogKind::SaveFile, setup); }

QString TableFileOpenAsk(const QString& title, const QString& folder, const QString& name,
                         const QString& caption) {
    QDir().mkpath(folder);
    const QString own = name.isEmpty() ? QString() : QDir(folder).filePath(name + ".txt");
    const QString start = !own.isEmpty() && QFileInfo(own).isFile() ? own : QDir(folder).absolutePath();
    return FileOpenAsk({title, start, QtFileFilter(caption + "|*.txt")});
}

bool TableFilesThere(const QString& folder) {
    return !QDir(folder).entryList({"*.txt", "*.TXT"}, QDir::Files).isEmpty();
}

bool PictureLoad(QImage& image, const QString& path, bool clearIfMissing) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (clearIfMissing) image = QImage();
        return false;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    image = reader.read();
    return !image.isNull();
}

}  // namespace santei::ui
