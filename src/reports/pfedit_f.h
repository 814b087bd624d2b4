#pragma once
// "メモリ－エディト": a plain text editor that edits a list of lines for a
// caller and hands them back on OK. MemoEdit and MemoEditFile (memo_edit.h)
// create it for one use.
#include <QString>
#include <QStringList>

#include "reports/screen_base.h"

class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace santei::reports {

class TPFEditF : public ScreenDialog {
    Q_OBJECT

public:
    explicit TPFEditF(QWidget* parent = nullptr);

    // The memo's lines; a text ending in a line break holds no further line.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

    // Both file dialogs start in the folder; with a name they are preset to
    // that file (DirSet).
    void DirSet(const QString& folder, const QString& fileName);
    QString DialogPath() const { return dialogPath_; }

    // The commands of the menus and tool buttons.
    void NewFile();
    // False when cancelled or the file could not be read (after a message);
    // the memo then keeps its text.
    bool OpenAsk();
    // False when cancelled or nothing was written (after a message).
    bool SaveAsk();
    // Writes the memo to the file; false after a message when nothing was
    // written. A text that code page 932 can't hold is written only when the
    // user agrees.
    bool SaveTo(const QString& path);
    bool PrintMemo();
    void ZoomSet(int size);

    // The first panel of the status bar.
    QString HintText() const;

    static constexpr const char* kFormName = "PFEditF";
    static constexpr const char* kCaption = "メモリ－エディト";
    static constexpr const char* kDesignStatus = "呼び出し元に結果を戻すには、OKボタンをおします。";
    static constexpr const char* kEditedStatus = "編集後の結果を戻すには、OKボタンを押します。";
    static constexpr const char* kFilter = "Text File|*.Txt|すべてのファイル (*.*)|*.*";

public slots:
    void done(int result) override;

private:
    void BuildLayout();
    void BuildMenus(QMenuBar* bar);

    QPlainTextEdit* Memo1_ = nullptr;
    QSpinBox* SpinEdit1_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* OkBtn_ = nullptr;
    QPushButton* RetBtn_ = nullptr;
    QString dialogPath_;
    QString openFileName_;
    bool stored_ = false;
};

}  // namespace santei::reports
