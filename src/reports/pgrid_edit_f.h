#pragma once
// "表の編集と確認": the program's one editor of comma text tables. It shows a
// file (or a list of lines) as a grid, lets the user edit cells and rows,
// prints the table or a selection, hands it to the spreadsheet program and
// saves it under a name the user picks. GridEditFile and GridEditLines
// (grid_edit.h) create it for one use.
#include <QString>
#include <QStringList>

#include <set>

#include "reports/screen_base.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace santei::ui {
class StringGrid;
}

namespace santei::reports {

class TPGridEditF : public ScreenDialog {
    Q_OBJECT

public:
    explicit TPGridEditF(QWidget* parent = nullptr);
    ~TPGridEditF() override;

    // Print options of the caller: rows under which the printout draws a red
    // line, and rows per printed page.
    void SetPrintOptions(const std::set<int>& redLineRows, int rowsPerPage);
    // Both file dialogs start at the path, with the filter of its extension.
    void PrepareDialogs(const QString& path);
    void SetFixedCols(int count);

    // Loads a comma text file; a missing file leaves the grid as it is.
    // False when the file could not be read.
    bool LoadFile(const QString& path);
    // Fills the grid from lines handed over without a file (one row more
    // than lines).
    void LoadLines(const QStringList& lines);
    // Appends one row filled from the comma text and asks for its code when
    // the editor shows.
    void AppendNewRow(const QString& commaText);

    // What the caller gets: the file last saved through the save dialog, or
    // the path the dialogs were prepared with.
    QString SaveFileName() const { return saveFileName_; }

    // Saves to the path (made safe first); false after a message when
    // nothing was written. The editor stays open either way.
    bool SaveTo(const QString& chosenPath);
    // The save dialog, then SaveTo. False when cancelled or not written.
    bool SaveAsk();
    // "登録": the save dialog; closes with OK when saved, or when cancelled
    // with nothing left unsaved.
    void OkBtnClick();
    void RetBtnClick();
    void OpenAsk();

    // Edit mode (cell editing) or row selection mode.
    void EditModeSet(bool on);
    bool EditMode() const { return editMode_; }
    // Enter direction: 1 across, 2 down.
    int Direction() const { return direction_; }
    void TateYokoBtnClick();
    // A click that turned out not to be a double click: a title click.
    void TitleClick(int col, int row);

    // Row commands on the current row.
    void RowCopy();
    void RowInsert();
    void RowDelete();
    // The grid's pop-up menu at a viewport point: the row commands only on a row.
    void GridMenuShow(const QPoint& at);
    void CellsBlank();

    void PrintAll();
    void PrintSelection();
    void CallExcel();

    bool Modified() const { return modified_; }
    QString WidthSection() const { return widthSection_; }
    const QString& FileName() const { return fileName_; }

    static constexpr const char* kFormName = "PGridEditF";
    static constexpr const char* kCaption = "表の編集と確認";
    static constexpr const char* kDesignWidthSection = "算定表";

    // The message under the code question of an appended row.
    static constexpr const char* kNewRowCodeMessage =
        ",,仮ｺ-ﾄﾞとして登録されました,登録済みの分類から選択するか,新規分類を追加入力して下さい。,,";

public slots:
    void done(int result) override;

protected:
    void FirstShow() override;

private:
    void BuildLayout();
    void DesignGrid();
    void AskNewRowCode();
    void GridClick(int col, int row);
    void GridDoubleClick(int col, int row);
    void ClickTimerDone();
    void GridKey(int& key, Qt::KeyboardModifiers modifiers);
    void PrintGrid(ui::StringGrid& grid, int rowsPerPage);
    QToolButton* ToolButton(int tag, const QString& caption, const QString& hint, int icon);
    bool ConfirmDiscard();

    ui::StringGrid* Sg_ = nullptr;
    ui::StringGrid* Sg2_ = nullptr;  // hidden: a selection is copied here to be printed
    QComboBox* FnameCbox_ = nullptr;
    QPushButton* OkBtn_ = nullptr;
    QPushButton* RetBtn_ = nullptr;
    QPushButton* TateYokoBtn_ = nullptr;
    QToolButton* editModeBtn_ = nullptr;
    QToolButton* printSelectionBtn_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QTimer* clickTimer_ = nullptr;
    int clickCol_ = -1, clickRow_ = -1;

    QAction* rowCopyAct_ = nullptr;
    QAction* rowInsertAct_ = nullptr;
    QAction* rowDeleteAct_ = nullptr;
    QAction* cellsBlankAct_ = nullptr;

    std::set<int> redLineRows_;
    int rowsPerPage_ = 0;
    QString dialogPath_;
    QString dialogFilter_;
    QString extension_;
    QString saveFileName_;
    QString fileName_;
    QString widthSection_ = kDesignWidthSection;
    int direction_ = 1;
    bool editMode_ = false;
    bool newRow_ = false;
    bool codeRefused_ = false;
    bool modified_ = false;
    bool closed_ = false;
};

}  // namespace santei::reports
