#include "reports/grid_print_paged.h"

#include "reports/printed_date.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "common/dates.h"
#include "reports/print_canvas.h"
#include "reports/print_owner.h"
#include "ui/string_grid.h"

namespace santei::reports {

namespace {

int pageCounter = 1;

int PagesFor(int items, int perPage) {
    // Index 0 repeats on every page; the others are shared out perPage - 1 at a time.
    if (items <= 1) return 1;
    return (items - 1 + perPage - 2) / (perPage - 1);
}

void GridPagePrint(const PrintGrid& page, const QString& title, const QString& subtitle,
                   int fontSize, const RowSet& set2, const RowSet& set1, int orientation,
                   bool rightAlign, bool first) {
    if (first) PrintDocBegin(orientation);
    else PrintNewPage();
    PageLayout layout;
    PageLayoutMake(55, false, layout, 1.8, 0.5, 1.0, 0.5, 0.3, 0.5, 0);
    const QRect& header = layout.header;

    QFont& font = PrintFont();
    font.setUnderline(true);
    const int titleX = header.left() + Cm(1);
    const int titleY = header.top() - Cm(0.1);
    PrintText(titleX, titleY, title, Qt::black, 13);
    const int titleEnd = titleX + PrintTextSize(title, 13).width();
    font.setUnderline(false);
    if (!subtitle.isEmpty()) PrintText(titleEnd + Cm(1), titleY, subtitle, Qt::black, 12);

    const QString stamp = QString("%1     %2")
                              .arg(PrintedToday())
                              .arg(QString("p.%1").arg(pageCounter, 2));
    const int right = RightOf(header) - Cm(0.5);
    PrintTextRight(right, header.top() + Cm(0.15), stamp, Qt::black, 8);
    // The owner's name goes left of the date on the header's line: in the
    // middle of a 0.5 cm header it would run into the grid's title row.
    const QString owner = OwnerShortName();
    if (!owner.isEmpty()) {
        const QSize size = PrintTextSize(owner, 10);
        const int top = std::min(header.top() + header.height() / 2 + Cm(0.1),
                                 BottomOf(header) - size.height());
        PrintTextRight(right - PrintTextSize(stamp, 8).width() - Cm(0.5), top, owner, Qt::black,
                       10);
    }
    ++pageCounter;

    PrintGridCells(layout.body, page, fontSize, rightAlign, true, set1, set2);
}

}  // namespace

int PageCounter() { return pageCounter; }

int ColumnsPerPage(const std::vector<int>& colWidths, int controlWidth, long long extent) {
    const int count = static_cast<int>(colWidths.size());
    if (controlWidth <= 0 || extent <= 0) return std::max(count, 2);
    const long long k = extent / controlWidth;
    long long sum = 0;
    for (int c = 0; c < count; ++c) {
        sum += colWidths[c] * k + 1;
        if (sum > extent) return std::max(c + 1, 2);
    }
    return std::max(count, 2);
}

std::vector<GridPage> GridPagesPlan(int colCount, int rowTotal, int columnsPerPage,
                                    int rowsPerPage) {
    const int n = std::max(columnsPerPage, 2);
    const int perPage = std::max(rowsPerPage, 2);
    const int colPages = PagesFor(colCount, n);
    const int rowPages = PagesFor(rowTotal, perPage);
    std::vector<GridPage> pages;
    int rowsLeft = rowTotal;
    for (int r = 0; r < rowPages; ++r) {
        const int rowsHere = std::min(perPage, std::max(rowsLeft, 1));
        int colsLeft = colCount;
        for (int c = 0; c < colPages; ++c) {
            const int colsHere = std::min(n, std::max(colsLeft, 1));
            GridPage page;
            page.cols.push_back(0);
            for (int i = 1; i < colsHere; ++i) page.cols.push_back(c * (n - 1) + i);
            page.rows.push_back(0);
            for (int j = 1; j < rowsHere; ++j) page.rows.push_back(r * (perPage - 1) + j);
            pages.push_back(std::move(page));
            colsLeft -= n - 1;
        }
        rowsLeft -= perPage - 1;
    }
    return pages;
}

int GridPrintPaged(const PrintGrid& grid, int controlWidth, const QString& title,
                   const QString& subtitle, int fontSize, int rowsPerPage, const RowSet& set2,
                   const RowSet& set1, int orientation, bool rightAlign, int rowTotal) {
    pageCounter = 1;
    PrinterMeasure();
    const PrinterMetrics& m = Metrics();
    const long long extent =
        orientation == 0
            ? std::llround(m.dpiX * std::min(m.widthMm, m.heightMm))
            : std::llround(m.dpiY * std::max(m.widthMm, m.heightMm));
    std::vector<int> widths;
    for (int c = 0; c < grid.colCount(); ++c) widths.push_back(grid.colWidth(c));
    const int n = ColumnsPerPage(widths, controlWidth, extent);
    const int perPage = std::max(rowsPerPage, 2);
    const int total = rowTotal <= 0 ? grid.rowCount() : std::min(rowTotal, grid.rowCount());

    const std::vector<GridPage> pages = GridPagesPlan(grid.colCount(), total, n, perPage);
    PrintGrid pageGrid;
    try {
        bool first = true;
        for (const GridPage& page : pages) {
            // The page grid keeps its row count, so rows are equally high on every page.
            pageGrid.resize(static_cast<int>(page.cols.size()), perPage);
            pageGrid.clear();
            pageGrid.setFixed(std::min(grid.fixedCols(), pageGrid.colCount()),
                              std::min(grid.fixedRows(), perPage));
            for (size_t i = 0; i < page.cols.size(); ++i) {
                const int source = page.cols[i];
                pageGrid.setColWidth(static_cast<int>(i), grid.colWidth(source));
                for (size_t j = 0; j < page.rows.size(); ++j)
                    pageGrid.setCell(static_cast<int>(i), static_cast<int>(j),
                                     grid.cell(source, page.rows[j]));
            }
            GridPagePrint(pageGrid, title, subtitle, fontSize, set2, set1, orientation,
                          rightAlign, first);
            first = false;
        }
        PrintDocEnd();
    } catch (...) {
        PrintDocAbort();
        throw;
    }
    return static_cast<int>(pages.size());
}

int GridPrintPaged(const ui::StringGrid& grid, const QString& title, const QString& subtitle,
                   int fontSize, int rowsPerPage, const RowSet& set2, const RowSet& set1,
                   int orientation, bool rightAlign, int rowTotal) {
    return GridPrintPaged(PrintGridFrom(grid), grid.width(), title, subtitle, fontSize,
                          rowsPerPage, set2, set1, orientation, rightAlign, rowTotal);
}

}  // namespace santei::reports
