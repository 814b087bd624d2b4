#include "ui/grid_helpers.h"

#include "ui/cursors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <map>

#include "common/codepage.h"
#include "common/comma_text.h"
#include "common/fields.h"
#include "common/format.h"
#include "common/numbers.h"
#include "common/text_files.h"
#include "engine/santei_files.h"  // FileAccessErrorMessage
#include "register/qt_text.h"
#include "ui/dialogs.h"
#include "ui/input_helpers.h"
#include "ui/text_files_ui.h"
#include "ui/xlsx_book.h"

namespace santei::ui {

namespace {

QString Trimmed(const QString& text) { return Q(TrimBlanks(Std(text))); }

}  // namespace

void GridNumberCell(StringGrid& grid, int col, int row, int value, bool swap) {
    QString text = Q(Format("%3d", value));
    if (swap) grid.setCell(row, col, text);
    else grid.setCell(col, row, text);
}

void GridNumberColumn(StringGrid& grid, int first, int last, int firstValue, bool swap,
                      int fixedIndex) {
    for (int k = first; k <= last; ++k)
        GridNumberCell(grid, k, fixedIndex, firstValue + k - first, swap);
}

void GridNumberRows(StringGrid& grid) {
    grid.beginUpdate();
    for (int r = 1; r < grid.rowCount(); ++r) GridNumberCell(grid, 0, r, r, false);
    grid.endUpdate();
}

void GridBodyClear(StringGrid& grid) {
    grid.beginUpdate();
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        for (int c = grid.fixedCols(); c < grid.colCount(); ++c) grid.setCell(c, r, QString());
    grid.endUpdate();
}

void GridCellsClear(StringGrid& grid, const GridRect& cells) {
    grid.beginUpdate();
    for (int r = cells.top; r <= cells.bottom; ++r)
        for (int c = cells.left; c <= cells.right; ++c) grid.setCell(c, r, QString());
    grid.endUpdate();
}

void GridTrimBlankCells(StringGrid& grid) {
    grid.beginUpdate();
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            if (!grid.cell(c, r).isEmpty() && Trimmed(grid.cell(c, r)).isEmpty())
                grid.setCell(c, r, QString());
    grid.endUpdate();
}

void GridFocusFirst(StringGrid& grid) {
    grid.setFocus();
    grid.setCurrent(grid.fixedCols(), grid.fixedRows());
}

void GridInputStart(StringGrid& grid, bool clear, bool number) {
    if (clear) GridBodyClear(grid);
    if (number) GridNumberRows(grid);
    GridFocusFirst(grid);
}

int GridLastFilledRow(StringGrid& grid, int col) {
    for (int r = grid.rowCount() - 1; r >= 1; --r) {
        QString text = Trimmed(grid.cell(col, r));
        grid.setCell(col, r, text);
        if (!text.isEmpty()) return r;
    }
    return 0;
}

void GridFromCsvLines(StringGrid& grid, int start, int orientation, int size,
                      const QStringList& lines) {
    const int needed = start + static_cast<int>(lines.size());
    grid.beginUpdate();
    if (orientation == 0) {
        if (grid.colCount() < needed) grid.setColCount(needed);
        if (size > 0) grid.setRowCount(size);
    } else {
        if (grid.rowCount() < needed) grid.setRowCount(needed);
        if (size > 0) grid.setColCount(size);
    }
    for (int i = 0; i < lines.size(); ++i) {
        QStringList cells = Q(CsvLineSplit(Std(lines[i])));
        if (orientation == 0) grid.setColCells(start + i, cells);
        else grid.setRowCells(start + i, cells);
    }
    grid.endUpdate();
}

void GridToCsvLines(StringGrid& grid, int start, int orientation, QStringList& lines) {
    GridTrimBlankCells(grid);
    lines.clear();
    const int count = orientation == 0 ? grid.colCount() : grid.rowCount();
    for (int i = std::max(start, 0); i < count; ++i) {
        QStringList cells = orientation == 0 ? grid.colCells(i) : grid.rowCells(i);
        lines << Q(CsvJoin(Std(cells)));
    }
}

QString GridRowCommaText(const StringGrid& grid, int row) {
    return Q(CsvJoin(Std(grid.rowCells(row))));
}

void GridRowSetCommaText(StringGrid& grid, int row, const QString& commaText) {
    grid.setRowCells(row, Q(CommaTextSplit(Std(commaText))));
}

void GridRowsFromList(StringGrid& grid, const QStringList& lines, bool belowFixed) {
    const int start = belowFixed ? grid.fixedRows() : 0;
    const int count = static_cast<int>(lines.size());
    grid.beginUpdate();
    if (grid.rowCount() < start + count) grid.setRowCount(start + count + 20);
    GridBodyClear(grid);
    for (int i = 0; i < count; ++i) GridRowSetCommaText(grid, start + i, lines[i]);
    GridNumberRows(grid);
    grid.endUpdate();
}

void GridRowsFromCsv(StringGrid& grid, const QString& commaText) {
    GridRowsFromList(grid, Q(CommaTextSplit(Std(commaText))), true);
}

void GridRowsToCsv(const StringGrid& grid, QStringList& lines, bool belowFixed, int col) {
    lines.clear();
    for (int r = belowFixed ? grid.fixedRows() : 0; r < grid.rowCount(); ++r)
        if (!grid.cell(col, r).isEmpty()) lines << GridRowCommaText(grid, r);  // blanks count
}

QString GridRowText(const StringGrid& grid, int row) {
    return Q(CellsJoinPlain(Std(grid.rowCells(row))));
}

void GridEditModeSet(StringGrid& grid, bool edit, QString& hint) {
    if (edit) {
        grid.setRangeSelect(false);
        grid.setRowSelect(false);
        grid.setEditing(true);
        grid.setSelection({grid.col(), grid.row(), grid.col(), grid.row()});
        hint = QString::fromUtf8(kHintToRowMode);
    } else {
        grid.setRangeSelect(true);
        grid.setRowSelect(true);
        grid.setEditing(false);
        hint = QString::fromUtf8(kHintToEditMode);
    }
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

int GridEnterNav(StringGrid& grid, int key, int direction) {
    if (!IsEnterKey(key)) return 0;
    const int lastCol = grid.colCount() - 1, lastRow = grid.rowCount() - 1;
    if (direction == 1) {
        if (grid.col() < grid.fixedCols()) return 0;
        if (grid.col() < lastCol) {
            grid.setCol(grid.col() + 1);
            return 0;
        }
        if (grid.row() < lastRow) {
            grid.setCurrent(grid.fixedCols(), grid.row() + 1);
            return 0;
        }
        return 2;
    }
    if (grid.row() < lastRow) {
        grid.setRow(grid.row() + 1);
        return 2;
    }
    return 4;
}

bool GridEnterNext(StringGrid& grid, int& key, int direction, bool endCheck) {
    if (!IsEnterKey(key)) return false;
    key = 0;
    const int lastCol = grid.colCount() - 1, lastRow = grid.rowCount() - 1;
    const bool atEnd = grid.col() == lastCol && grid.row() == lastRow;
    int c = grid.col(), r = grid.row();
    if (direction == 0) {
        if (c < lastCol) {
            ++c;
        } else {
            c = grid.fixedCols();
            r = r < lastRow ? r + 1 : grid.fixedRows();
        }
    } else {
        if (r < lastRow) {
            ++r;
        } else {
            r = grid.fixedRows();
            c = c < lastCol ? c + 1 : grid.fixedCols();
        }
    }
    grid.setCurrent(c, r);
    return endCheck && atEnd;
}

bool GridTitlePickAt(StringGrid& grid, const QPoint& point, int& kind) {
    kind = 0;
    int c, r;
    if (!grid.mouseToCell(point, c, r)) return false;
    if (c < grid.fixedCols() && r < grid.fixedRows()) return false;  // the corner
    if (c == grid.fixedCols() - 1 && r >= grid.fixedRows()) {
        grid.setRow(r);
        kind = 1;
        return true;
    }
    if (r == grid.fixedRows() - 1 && c >= grid.fixedCols()) {
        grid.setCol(c);
        kind = 2;
        return true;
    }
    return false;
}

bool GridTitlePick(StringGrid& grid, int& kind) {
    return GridTitlePickAt(grid, grid.viewport()->mapFromGlobal(QCursor::pos()), kind);
}

void GridLineSelect(StringGrid& grid, int kind) {
    if (kind == 1)
        grid.setSelection({grid.fixedCols(), grid.row(), grid.colCount() - 1, grid.row()});
    else if (kind == 2)
        grid.setSelection({grid.col(), grid.fixedRows(), grid.col(), grid.rowCount() - 1});
}

bool GridCellAtMouse(const StringGrid& grid, GridRect& selection, int x, int y) {
    int c, r;
    if (!grid.mouseToCell(QPoint(x, y), c, r)) return false;
    selection = {c, r, c, r};
    return true;
}

void GridSelectionCopy(const StringGrid& source, StringGrid& target) {
    const GridRect sel = source.selection();
    const int selected = sel.bottom - sel.top + 1;
    target.resize(source.size());
    target.beginUpdate();
    target.setColCount(source.colCount());
    target.setRowCount(source.fixedRows() + selected);
    target.setFixedCols(source.fixedCols());
    target.setFixedRows(source.fixedRows());
    for (int c = 0; c < source.colCount(); ++c) target.setColWidth(c, source.colWidth(c));
    for (int r = 0; r < source.fixedRows(); ++r) target.setRowCells(r, source.rowCells(r));
    for (int i = 0; i < selected; ++i)
        target.setRowCells(source.fixedRows() + i, source.rowCells(sel.top + i));
    target.endUpdate();
}

void GridFitCells(StringGrid& grid, int kind) {
    const int line = grid.gridLineWidth();
    const int visibleRows = grid.visibleRowCount();
    int margin = 2;
    bool fitCols = kind == 1 || kind == 3, fitRows = kind == 2 || kind == 3;
    if (kind == 3 && grid.fixedRows() + visibleRows < grid.rowCount()) {
        margin = 20;
        fitRows = false;
    }
    if (fitCols) {
        int fixedWidth = 0;
        for (int c = 0; c < grid.fixedCols(); ++c) fixedWidth += grid.colWidth(c);
        const int columns = grid.colCount() - grid.fixedCols();
        if (columns > 0) {
            int w = (grid.width() - margin - (grid.colCount() + 2) * line - fixedWidth) / columns;
            for (int c = grid.fixedCols(); c < grid.colCount(); ++c)
                grid.setColWidth(c, c == grid.colCount() - 1 ? w - 2 : w);
        }
    }
    if (fitRows && visibleRows > 0) {
        int fixedHeight = 0;
        for (int r = 0; r < grid.fixedRows(); ++r) fixedHeight += grid.rowHeight(r);
        int h = (grid.height() - (grid.fixedRows() + visibleRows + 2) * line - fixedHeight) /
                visibleRows;
        const int top = grid.topRow();
        for (int r = top; r < top + visibleRows; ++r) grid.setRowHeight(r, h);
        if (top + visibleRows < grid.rowCount()) grid.setRowHeight(top + visibleRows, h - 2);
    }
}

void GridLineMark(StringGrid& grid, int kind, int col, int row) {
    if (kind == 1) grid.addLineMark(1, row, QColor(Qt::red), 2);
    else if (kind == 2) grid.addLineMark(2, col, QColor(Qt::red), 2);
}

namespace {
constexpr const char* kFreeTextProperty = "santeiGridComboFreeText";
}

void GridComboSetFreeText(QComboBox& combo, bool freeText) {
    combo.setProperty(kFreeTextProperty, freeText);
}

void GridComboShow(QComboBox& combo, StringGrid& grid) {
    QRect rect = grid.cellRect(grid.col(), grid.row());
    QPoint origin = grid.viewport()->mapTo(grid.parentWidget() ? grid.parentWidget() : &grid, QPoint(0, 0));
    if (combo.parentWidget() != grid.parentWidget()) {
        QWidget* parent = combo.parentWidget() ? combo.parentWidget() : &grid;
        origin = grid.viewport()->mapTo(grid.window(), QPoint(0, 0));
        origin = parent->mapFrom(grid.window(), origin);
    }
    combo.move(origin.x() + rect.left() + 2, origin.y() + rect.top() + 2);
    combo.resize(rect.width() + 2, combo.height());
    const QString text = grid.cell(grid.col(), grid.row());
    if (combo.property(kFreeTextProperty).toBool()) {
        if (combo.isEditable()) combo.setEditText(text);
        else combo.setCurrentIndex(combo.findText(text));
    } else {
        const int index = IntReadClamped(Std(text));
        combo.setCurrentIndex(Trimmed(text).isEmpty() || index < 0 || index >= combo.count() ? -1 : index);
    }
    combo.raise();
    ComboDropDown(&combo);
}

void GridComboHide(QComboBox& combo) {
    combo.hidePopup();
    combo.hide();
}

void GridComboCommit(QComboBox& combo, StringGrid& grid, int step) {
    QString text;
    if (combo.property(kFreeTextProperty).toBool()) text = combo.currentText();
    else if (combo.currentIndex() >= 0) text = QString::number(combo.currentIndex());
    grid.setCell(grid.col(), grid.row(), text);
    GridComboHide(combo);
    grid.setCol(grid.col() + step);
    grid.setFocus();
}

void GridComboKeyDown(QComboBox& combo, StringGrid& grid, int& key) {
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Right:
        GridComboCommit(combo, grid, 1);
        key = 0;
        break;
    case Qt::Key_Left:
        GridComboCommit(combo, grid, -1);
        key = 0;
        break;
    case Qt::Key_Up:
        combo.setCurrentIndex(std::max(combo.currentIndex() - 1, -1));
        key = 0;
        break;
    case Qt::Key_Down:
        combo.setCurrentIndex(std::min(combo.currentIndex() + 1, combo.count() - 1));
        key = 0;
        break;
    default: break;
    }
}

void PageShowOnly(QTabWidget& pages, int index) {
    for (int i = 0; i < pages.count(); ++i) pages.setTabVisible(i, i == index);
    if (index >= 0 && index < pages.count()) pages.setCurrentIndex(index);
}

namespace {

XlsxOutcome GridXlsxWrite(const StringGrid& grid, const QString& path) {
    std::vector<std::string> texts;  // the cells point into it
    texts.reserve(static_cast<std::size_t>(grid.rowCount()) * grid.colCount());
    std::vector<SanteiXlsxCell> cells;
    std::vector<double> widths(grid.colCount(), 0);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            std::string text = Std(grid.cell(c, r));
            if (text.empty()) continue;
            SanteiXlsxCell cell{static_cast<unsigned>(r), static_cast<unsigned>(c), 0, 0, 0, r == 0,
                                nullptr};
            // A cell that reads wholly as a number is a number the sheet can
            // sum, showing the decimals it had.
            if (const auto number = PlainNumberRead(text)) {
                cell.isNumber = 1;
                cell.number = number->value;
                cell.decimals = number->decimals;
            }
            // Column widths in characters: a full-width character counts two, as in the files.
            widths[c] = std::max(widths[c], static_cast<double>(Cp932Length(text)) + 2);
            texts.push_back(std::move(text));
            cell.text = texts.back().c_str();
            cells.push_back(cell);
        }
    }
    return XlsxBookWrite(path, cells, widths);
}

}  // namespace

bool GridWriteXlsx(const StringGrid& grid, const QString& path) {
    return GridXlsxWrite(grid, path) == XlsxOutcome::Written;
}

QString GridToExcel(const StringGrid& grid) {
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QString path = QDir(QDir::tempPath()).filePath("santei-grid-" + stamp + ".xlsx");
    XlsxOutcome outcome;
    {
        const WaitCursorScope wait;
        outcome = GridXlsxWrite(grid, path);
    }
    switch (outcome) {
    case XlsxOutcome::Written: break;
    case XlsxOutcome::NoWriter:
        MsgInfo(QString::fromUtf8("表計算のファイルを書く部品 libsantei_xlsx.so がプログラムの"
                                  "フォルダにありません。,プログラムを入れ直して下さい。"));
        return {};
    case XlsxOutcome::NotWritten:
        MsgInfo(Q(FileAccessErrorMessage(Std(path))));
        return {};
    }
    bool opened = false;
    {
        const WaitCursorScope wait;  // the spreadsheet program takes a moment to start
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    if (!opened)
        MsgInfo(QString::fromUtf8("表計算ソフトで開けませんでした。,ファイルは次の場所にあります：,") + path);
    return path;
}

QString GridSaveCsvFile(StringGrid& grid, const QString& path, bool withFixedRows) {
    int count = GridLastFilledRow(grid, 1) + (withFixedRows ? grid.fixedRows() : 0);
    count = std::min(count, grid.rowCount());
    QStringList lines;
    for (int r = 0; r < count; ++r) lines << GridRowCommaText(grid, r);
    return TextFileSave(lines, path, false) ? path : QString();
}

void GridLoadCsvFile(StringGrid& grid, const QString& path) {
    std::vector<std::string> lines;
    int count = TextFileLines(lines, Std(path), false);
    if (count <= 0) return;
    grid.beginUpdate();
    if (grid.rowCount() < count) grid.setRowCount(count);
    for (int i = 0; i < count; ++i) GridRowSetCommaText(grid, i, Q(lines[i]));
    grid.endUpdate();
}

}  // namespace santei::ui
