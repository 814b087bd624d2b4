#pragma once
// A table of texts printed into a rectangle: the columns keep their screen
// proportions, rows share the height equally, fixed cells are shaded, rows
// may be shaded or marked with a red line.
#include <QRect>
#include <QString>
#include <QStringList>

#include <set>
#include <vector>

namespace santei::ui {
class StringGrid;
}

namespace santei::reports {

// Print colours (0x00BBGGRR).
inline constexpr unsigned kFixedShadeColour = 0x00FFF5EC;
inline constexpr unsigned kMarkedRowColour = 0x00F4F8FF;
inline constexpr unsigned kAlternateRowColour = 0x00E6FFFF;

// Rows of a printed grid: set 1 shades rows, set 2 draws a red line on top of them.
using RowSet = std::set<int>;

// The texts and column widths (screen pixels) of a grid to print.
class PrintGrid {
public:
    PrintGrid() = default;
    PrintGrid(int cols, int rows);
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    void setFixed(int cols, int rows) { fixedCols_ = cols; fixedRows_ = rows; }
    // Resizes, keeping the cells that stay inside.
    void resize(int cols, int rows);
    void clear();
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    int colWidth(int col) const;
    void setColWidth(int col, int width);

private:
    int cols_ = 0, rows_ = 0, fixedCols_ = 0, fixedRows_ = 0;
    std::vector<QString> cells_;
    std::vector<int> widths_;
};

PrintGrid PrintGridFrom(const ui::StringGrid& grid);

// The frame's geometry: column rectangles (full height) and row height.
struct GridFrame {
    std::vector<QRect> columns;
    int rowHeight = 0;
};
// Computes the column rectangles without drawing.
GridFrame GridFrameCompute(const QRect& rect, const PrintGrid& grid);

// Border, shading, row and column rules of the grid scaled into the rectangle.
GridFrame PrintGridFrame(const QRect& rect, const PrintGrid& grid, bool fixedShading,
                         bool alternateShading, const RowSet& set1, const RowSet& set2);
// The frame and every cell's text (numbers right-aligned with the flag, the
// last column always left-aligned). In both printouts a text wider than its
// cell is printed smaller (down to 6 points) and cut when still too wide, so
// that it never runs into the next cell or over the border.
void PrintGridCells(const QRect& rect, const PrintGrid& grid, int fontSize, bool rightAlign,
                    bool fixedShading, const RowSet& set1, const RowSet& set2);
// The frame (alternate rows shaded unless set 1 marks rows) and the cells
// right-aligned 0.3 cm inside, the last column left-aligned (right-aligned
// too with `lastRight`, for a column of numbers); `extraTexts`
// (comma text, one per row) adds a smaller text in `extraColumn`.
void PrintGridNumbers(const QRect& rect, const PrintGrid& grid, int fontSize, bool fixedShading,
                      const QString& extraTexts, int extraColumn, const RowSet& set1,
                      const RowSet& set2, bool lastRight = false);

}  // namespace santei::reports
