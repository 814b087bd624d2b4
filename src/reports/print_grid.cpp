#include "reports/print_grid.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "reports/print_canvas.h"
#include "ui/colors.h"
#include "ui/string_grid.h"

namespace santei::reports {

PrintGrid::PrintGrid(int cols, int rows) { resize(cols, rows); }

void PrintGrid::resize(int cols, int rows) {
    cols = std::max(0, cols);
    rows = std::max(0, rows);
    std::vector<QString> cells(static_cast<size_t>(cols) * rows);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<size_t>(r) * cols + c] = cell(c, r);
    cells_ = std::move(cells);
    widths_.resize(cols, 64);
    cols_ = cols;
    rows_ = rows;
}

void PrintGrid::clear() {
    for (QString& text : cells_) text.clear();
}

QString PrintGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    return cells_[static_cast<size_t>(row) * cols_ + col];
}

void PrintGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    cells_[static_cast<size_t>(row) * cols_ + col] = text;
}

int PrintGrid::colWidth(int col) const {
    return col >= 0 && col < cols_ ? widths_[col] : 0;
}

void PrintGrid::setColWidth(int col, int width) {
    if (col >= 0 && col < cols_) widths_[col] = std::max(0, width);
}

PrintGrid PrintGridFrom(const ui::StringGrid& grid) {
    PrintGrid out(grid.colCount(), grid.rowCount());
    out.setFixed(grid.fixedCols(), grid.fixedRows());
    for (int c = 0; c < grid.colCount(); ++c) {
        out.setColWidth(c, grid.colWidth(c));
        for (int r = 0; r < grid.rowCount(); ++r) out.setCell(c, r, grid.cell(c, r));
    }
    return out;
}

namespace {
int Round(double value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

GridFrame GridFrameCompute(const QRect& rect, const PrintGrid& grid) {
    GridFrame frame;
    if (grid.colCount() == 0 || grid.rowCount() == 0) return frame;
    long long total = 0;
    for (int c = 0; c < grid.colCount(); ++c) total += grid.colWidth(c);
    const double s = total > 0 ? static_cast<double>(rect.width()) / total : 0.0;
    frame.rowHeight = rect.height() / grid.rowCount();
    int x = rect.left() + Round(s);
    for (int c = 0; c < grid.colCount(); ++c) {
        int right = x + Round(grid.colWidth(c) * s) + Round(s);
        if (c == grid.colCount() - 1) right = RightOf(rect);
        frame.columns.push_back(RectLTRB(x, rect.top(), right, BottomOf(rect)));
        x = right;
    }
    return frame;
}

GridFrame PrintGridFrame(const QRect& rect, const PrintGrid& grid, bool fixedShading,
                         bool alternateShading, const RowSet& set1, const RowSet& set2) {
    GridFrame frame = GridFrameCompute(rect, grid);
    if (frame.columns.empty()) {
        PrintRect(rect, Qt::SolidLine, 3);
        return frame;
    }
    const int h = frame.rowHeight;
    const int right = RightOf(rect);
    if (fixedShading) {
        const QColor shade = ui::BgrColor(kFixedShadeColour);
        if (grid.fixedCols() > 0) {
            const int fixedRight = RightOf(frame.columns[std::min(grid.fixedCols(), grid.colCount()) - 1]);
            PrintFill(RectLTRB(rect.left(), rect.top(), fixedRight, BottomOf(rect)), shade);
        }
        if (grid.fixedRows() > 0)
            PrintFill(RectLTRB(rect.left(), rect.top(), right, rect.top() + grid.fixedRows() * h),
                      shade);
    }
    // Row bands first, so the rules drawn after them stay visible.
    const int c1 = frame.columns.size() > 1 ? frame.columns[1].left() : RightOf(frame.columns[0]);
    for (int j = 1; j < grid.rowCount(); ++j) {
        const int y = rect.top() + h * j;
        if (alternateShading && j % 2 == 0)
            PrintFill(RectLTRB(c1, y, right, y + h), ui::BgrColor(kAlternateRowColour));
        if (set1.count(j)) PrintFill(RectLTRB(c1, y, right, y + h), ui::BgrColor(kMarkedRowColour));
    }
    for (int j = 1; j < grid.rowCount(); ++j) {
        const int y = rect.top() + h * j;
        PrintLine(RectLTRB(rect.left(), y, right, y), 1);
        if (set2.count(j)) PrintLine(RectLTRB(c1, y, right, y), 2, Qt::SolidLine, Qt::red);
    }
    for (int c = 0; c < grid.colCount(); ++c) {
        const int edge = RightOf(frame.columns[c]);
        if (grid.colWidth(c) != 0 && edge < right)
            PrintLine(RectLTRB(edge, rect.top(), edge, BottomOf(rect)), 1);
    }
    PrintRect(rect, Qt::SolidLine, 3);
    return frame;
}

namespace {

// Top of a cell's text: the printout's fixed offset for its 600 dpi rows,
// kept inside the row when the font is taller than the offset allows.
int TextTop(int rowTop, int h, int textHeight, int lift) {
    int y = rowTop + (h - 30) / 2 - lift;
    if (y + textHeight > rowTop + h) y = rowTop + (h - textHeight) / 2;
    return y;
}

// The smallest size a cell's text is shrunk to before it is cut.
constexpr int kLeastCellSize = 6;

// A cell's text that fits `room` pixels: at the grid's size when it fits,
// else at a smaller size, else cut at the least size. `size` is set to the
// size to print at.
QString CellTextFit(const QString& text, int room, int& size) {
    while (size > kLeastCellSize && PrintTextSize(text, size).width() > room) --size;
    return PrintTextCut(text, std::max(room, 0), size);
}

}  // namespace

void PrintGridCells(const QRect& rect, const PrintGrid& grid, int fontSize, bool rightAlign,
                    bool fixedShading, const RowSet& set1, const RowSet& set2) {
    const GridFrame frame = PrintGridFrame(rect, grid, fixedShading, false, set1, set2);
    if (frame.columns.empty()) return;
    const int h = frame.rowHeight;
    const int textHeight = PrintTextSize("0", fontSize).height();
    const int last = grid.colCount() - 1;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const int y = TextTop(rect.top() + h * r, h, textHeight, 0);
        for (int c = 0; c <= last; ++c) {
            const QString text = grid.cell(c, r);
            if (text.isEmpty() || grid.colWidth(c) == 0) continue;
            const QRect& col = frame.columns[c];
            int size = fontSize;
            const QString fitted = CellTextFit(text, col.width() - Cm(0.13), size);
            if (r > 0 && rightAlign && c != last)
                PrintTextRight(RightOf(col) - Cm(0.08), y, fitted, Qt::black, size);
            else
                PrintText(col.left() + Cm(0.05), y, fitted, Qt::black, size);
        }
    }
}

void PrintGridNumbers(const QRect& rect, const PrintGrid& grid, int fontSize, bool fixedShading,
                      const QString& extraTexts, int extraColumn, const RowSet& set1,
                      const RowSet& set2, bool lastRight) {
    const GridFrame frame = PrintGridFrame(rect, grid, fixedShading, set1.empty(), set1, set2);
    if (frame.columns.empty()) return;
    const int h = frame.rowHeight;
    const int textHeight = PrintTextSize("0", fontSize).height();
    const QStringList extras = extraTexts.isEmpty() ? QStringList() : extraTexts.split(',');
    const int last = grid.colCount() - 1;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const int y = TextTop(rect.top() + h * r, h, textHeight, 7);
        for (int c = 0; c <= last; ++c) {
            const QRect& col = frame.columns[c];
            const QString text = grid.cell(c, r);
            if (!text.isEmpty() && grid.colWidth(c) != 0) {
                int size = fontSize;
                const QString fitted = CellTextFit(text, col.width() - Cm(0.35), size);
                if (c == last && !lastRight) PrintText(col.left() + Cm(0.3), y, fitted, Qt::black, size);
                else PrintTextRight(RightOf(col) - Cm(0.3), y, fitted, Qt::black, size);
            }
            if (c == extraColumn && r < extras.size() && !extras[r].isEmpty())
                PrintText(RightOf(col) - Cm(0.6), y, extras[r], Qt::black, fontSize - 1);
        }
    }
}

}  // namespace santei::reports
