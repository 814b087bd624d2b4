#include "ui/text_files_ui.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include "common/codepage.h"
#include "common/text_files.h"
#include "engine/santei_files.h"  // FileAccessErrorMessage
#include "ui/dialog_seam.h"
#include "ui/dialogs.h"

namespace santei::ui {

namespace {
std::vector<std::string> ToStd(const QStringList& list) {
    std::vector<std::string> items;
    items.reserve(list.size());
    for (const auto& item : list) items.push_back(item.toStdString());
    return items;
}
}  // namespace

void FileAccessWarning(const QString& path) {
    const QString text = QString::fromStdString(FileAccessErrorMessage(path.toStdString()));
    Dialogs().Run({.kind = DialogKind::Info, .text = text, .okCaption = "OK", .showNo = false});
}

bool TextFileSave(const QStringList& lines, const QString& path, bool numbered) {
    if (path.isEmpty()) return false;
    if (TextFileWrite(ToStd(lines), path.toStdString(), numbered)) return true;
    FileAccessWarning(path);
    return false;
}

int MemoLoadText(QPlainTextEdit& memo, const QString& path) {
    if (path.isEmpty()) return 0;
    if (!QFileInfo::exists(path)) return 0;
    std::vector<std::string> lines;
    TextFileLines(lines, path.toStdString(), false);
    QStringList list;
    for (const auto& line : lines) list << QString::fromStdString(line);
    memo.setPlainText(list.join('\n'));
    return static_cast<int>(list.size());
}

bool MemoSaveText(const QPlainTextEdit& memo, const QString& path) {
    if (path.isEmpty()) return false;
    QStringList lines = memo.toPlainText().split('\n');
    // A memo whose text ends with a line break holds no further line.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return TextFileSave(lines, path, false);
}

bool MemoSaveTextAsked(const QPlainTextEdit& memo, const QString& path) {
    bool encodable = true;
    Utf8ToCp932(memo.toPlainText().toStdString(), &encodable);
    if (!encodable && !MsgAskYes(kMemoUnsavableText)) return false;
    return MemoSaveText(memo, path);
}

}  // namespace santei::ui
