// The print layout library: centimetres, page layout, the paging of a large
// grid and printouts read back from PDF files.
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "common/dates.h"
#include "engine/engine_state.h"
#include "pdf_reader.h"
#include "print_folder.h"
#include "reports/form_image_print.h"
#include "reports/grid_print_paged.h"
#include "reports/print_canvas.h"
#include "reports/print_grid.h"
#include "reports/print_owner.h"
#include "ui/dialog_seam.h"

using namespace santei;
using namespace santei::reports;

namespace {

// Column c, row r: titles in row 0 and column 0, "c<col>r<row>" elsewhere.
PrintGrid NumberedGrid(int cols, int rows) {
    PrintGrid grid(cols, rows);
    // One title column and one title row: the paged print repeats them on each page, and the page
    // checks below count on that.
    grid.setFixed(1, 1);
    for (int c = 0; c < cols; ++c) {
        grid.setColWidth(c, 64);
        for (int r = 0; r < rows; ++r) {
            // Row 0 is tested before column 0, so the corner cell reads 列0, not 行0. Cell texts
            // carry both numbers, so one word found in a PDF proves which column and row reached
            // that page.
            QString text = QString("c%1r%2").arg(c).arg(r);
            if (r == 0) text = QString("列%1").arg(c);
            else if (c == 0) text = QString("行%1").arg(r);
            grid.setCell(c, r, text);
        }
    }
    return grid;
}

// Turns a plan's indices into one string, so that a failed comparison shows the whole list instead
// of one differing element.
QString Joined(const std::vector<int>& values) {
    QStringList parts;
    for (int v : values) parts << QString::number(v);
    return parts.join(',');
}

}  // namespace

// Tests the print library from its arithmetic up to finished PDF files. The pure calculations are
// checked with numbers worked out by hand; the printing tests point the one shared printer at a
// file through a scripted dialog, print, and read the file back with PdfReader. Printer, metrics,
// clock and print owner are shared by all the tests, so a test that depends on one of them sets it
// first.
class PrintLayoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The print code is handed a pointer to this, so it has to stay alive until cleanupTestCase
    // withdraws the pointer.
    EngineState state_;

    QString Pdf(const QString& name) const { return dir_.filePath(name); }

    // Points the program's printer at a PDF file the way the user would.
    void PrintTo(const QString& pdf) {
        // The answer has to be queued before the dialog is asked for; the scripted dialogs then
        // stand in for the real one while this object lives.
        ui::ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        QVERIFY(PrintDialogAsk());
        QCOMPARE(dialogs.Last().kind, ui::DialogKind::Print);
        // The dialog must have worked on the shared printer itself, because the printing functions
        // called afterwards take their output file from there.
        QCOMPARE(dialogs.Last().printer, &ThePrinter());
    }

private slots:
    void initTestCase() {
        QVERIFY(santei::testing::PrintFolderReady(dir_));
        // A fixed day makes the printed date predictable: 1 May 2024 is looked for as 令和6年5月1日 on
        // the paged printout, beside the short name set next.
        SetClockForTests(DayNumber(2024, 5, 1));
        state_.defaults.shortName = "みどり病院栄養科";
        PrintOwnerSet(&state_);
    }
    void cleanupTestCase() {
        PrintOwnerSet(nullptr);
        SetClockForTests(-1);
    }

    void cmOfZeroNeedsNoMeasurement() {
        // Forgets earlier measurements, whichever test made them. Had Cm(0) measured the printer,
        // pixelsPerCm would now be about 236 instead of 0.
        MetricsReset();
        QCOMPARE(Cm(0), 0);
        QCOMPARE(Metrics().pixelsPerCm, 0.0);
    }

    void cmMeasuresThePrinterAt600Dpi() {
        MetricsReset();
        QCOMPARE(Cm(2.54), 600);  // measures first
        QVERIFY(qAbs(Metrics().pixelsPerCm - 600 / 2.54) < 1e-6);
        QCOMPARE(Cm(1), 236);      // 236.22
        QCOMPARE(Cm(-0.5), -118);  // 118.11
        // Together with the next line this pins the rounding: 2.5 goes down to 2 and 3.5 goes up
        // to 4. Rounding halves up would give 3 here.
        QCOMPARE(CmAt(0.25, 10), 2);  // 2.5: ties to even
        QCOMPARE(CmAt(0.35, 10), 4);
        // A4 portrait, printable area inside the page.
        const PrinterMetrics& m = Metrics();
        QVERIFY(m.widthPx > 0 && m.widthPx <= m.pageWidthPx);
        QVERIFY(m.heightPx > m.widthPx);
        QVERIFY(qAbs(m.pageWidthMm - 210) < 0.5);
        QVERIFY(qAbs(m.pageHeightMm - 297) < 0.5);
        // Left offset, printable width and right strip must add up to the full page width, with no
        // pixel lost to rounding.
        QCOMPARE(m.offsetXPx + m.widthPx + m.rightStripPx, m.pageWidthPx);
        QCOMPARE(m.scalePercent, 100);
    }

    void pageLayoutShareTheBodyIntoEqualLines() {
        // 100 pixels a centimetre: body top 250, footer 200, usable body 1000.
        const PageLayout l =
            PageLayoutCompute(2000, 1450, true, 100, 35, 1.8, 0.5, 2.5, 0.5, 0.5, 2.0, 0);
        // 1450 - 250 - 200 leaves 1000 pixels, and 1000 / 35 = 28.57 is cut to 28. A pitch of 29
        // would need 1015 and run into the footer.
        QCOMPARE(l.linePitch, 28);
        // The body ends after 35 x 28 = 980 pixels, not at the usable 1000. Its sides are 1.8 cm
        // from the left and 0.5 cm from the right: 180 and 2000 - 50.
        QCOMPARE(l.body, RectLTRB(180, 250, 1950, 250 + 980));
        QCOMPARE(l.header, RectLTRB(180, 50, 1950, 250));
        // The footer starts where the shortened body ends, at 1230, so the 20 pixels left over by
        // the cut pitch fall below it rather than between the two.
        QCOMPARE(l.footer, RectLTRB(180, 1230, 1950, 1230 + 200 - 50));
        QCOMPARE(l.lineCount, 35);
        // No line count: 30 lines in landscape, 80 in portrait; a given pitch stays.
        QCOMPARE(PageLayoutCompute(2000, 1450, true, 100, 0, 0, 0, 2.5, 0, 0, 2.0, 0).lineCount, 30);
        // Here the last argument gives the pitch: 0.2 cm at 100 pixels is 20.
        const PageLayout portrait =
            PageLayoutCompute(1450, 2000, false, 100, 0, 0, 0, 2.5, 0, 0, 2.0, 0.2);
        QCOMPARE(portrait.lineCount, 80);
        QCOMPARE(portrait.linePitch, 20);
        // The given pitch wins over the space: 80 lines need 1600 pixels although only 2000 - 250
        // - 200 = 1550 are free.
        QCOMPARE(BottomOf(portrait.body), 250 + 1600);
    }

    void rectAdjustMovesOneEdgeOrGrows() {
        const QRect r = RectLTRB(100, 200, 300, 400);
        // A non-zero first amount moves the left edge and the other three are ignored; otherwise a
        // non-zero second amount moves the right edge. Only when both are 0 do the last two widen
        // each side, or narrow it when negative.
        QCOMPARE(RectAdjust(r, 10, 20, 5, 5), RectLTRB(110, 200, 300, 400));
        QCOMPARE(RectAdjust(r, 0, -20, 5, 5), RectLTRB(100, 200, 280, 400));
        QCOMPARE(RectAdjust(r, 0, 0, 5, -10), RectLTRB(95, 210, 305, 390));
    }

    void columnsPerPageFollowTheGridsScreenWidth() {
        const std::vector<int> widths(45, 64);
        // 9 columns of 64 fit into 600 screen pixels; the tenth is taken as well.
        QCOMPARE(ColumnsPerPage(widths, 600, 120000), 10);
        // Ten columns take exactly 640 pixels and still count as fitting, so the extra one makes
        // eleven.
        QCOMPARE(ColumnsPerPage(widths, 640, 120000), 11);
        // A grid that fits takes all its columns; never fewer than two.
        QCOMPARE(ColumnsPerPage(std::vector<int>(5, 64), 640, 120000), 5);
        // Not even the first column fits, yet two are taken: the title column is repeated on each
        // page, so a page of one column would never get any further.
        QCOMPARE(ColumnsPerPage(std::vector<int>{500, 500, 500}, 100, 120000), 2);
    }

    void pagesOfA45ColumnGridAt10ColumnsPerPage() {
        // Column 0 takes one of the ten places on each page, leaving nine for the other 44
        // columns: four full pages and a fifth with 37 to 44.
        const auto pages = GridPagesPlan(45, 10, 10, 10);
        QCOMPARE(pages.size(), size_t(5));
        const char* expected[] = {"0,1,2,3,4,5,6,7,8,9", "0,10,11,12,13,14,15,16,17,18",
                                  "0,19,20,21,22,23,24,25,26,27", "0,28,29,30,31,32,33,34,35,36",
                                  "0,37,38,39,40,41,42,43,44"};
        for (int i = 0; i < 5; ++i) QCOMPARE(Joined(pages[i].cols), QString(expected[i]));
        // A row total equal to the rows per page is one row page.
        for (const auto& page : pages) QCOMPARE(Joined(page.rows), QString("0,1,2,3,4,5,6,7,8,9"));
    }

    void everyRowAndColumnIsPrintedOnce_data() {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("pages");
        QTest::newRow("rows fill one page") << 3 << 30 << 30 << 10 << 1;
        QTest::newRow("one row over") << 3 << 31 << 30 << 10 << 2;
        QTest::newRow("29 rows short of three pages") << 3 << 29 << 10 << 10 << 4;  // 28 data rows, 9 a page
        // With no data rows there is still one page, carrying the titles alone.
        QTest::newRow("title row only") << 3 << 1 << 10 << 10 << 1;
        QTest::newRow("columns 20 at 10") << 20 << 5 << 10 << 10 << 3;  // 19 columns, 9 a page
        // 44 columns at 9 a page make 5 pages across, 60 rows at 29 a page make 3 down: 5 x 3 =
        // 15.
        QTest::newRow("both ways") << 45 << 61 << 30 << 10 << 15;
    }
    void everyRowAndColumnIsPrintedOnce() {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, perPage);
        QFETCH(int, n);
        QFETCH(int, pages);
        const auto plan = GridPagesPlan(cols, rows, n, perPage);
        QCOMPARE(int(plan.size()), pages);
        // Counts how often each data cell is printed. The loops start at index 1 because the
        // titles at index 0 are meant to repeat.
        std::map<std::pair<int, int>, int> seen;
        for (const auto& page : plan) {
            QCOMPARE(page.cols.front(), 0);
            QCOMPARE(page.rows.front(), 0);
            QVERIFY(int(page.cols.size()) <= n);
            QVERIFY(int(page.rows.size()) <= perPage);
            for (size_t i = 1; i < page.cols.size(); ++i)
                for (size_t j = 1; j < page.rows.size(); ++j) ++seen[{page.cols[i], page.rows[j]}];
        }
        // The number of distinct cells shows that none is missing; the counts below show that none
        // is printed twice.
        QCOMPARE(int(seen.size()), (cols - 1) * (rows - 1));
        for (const auto& [cell, count] : seen) {
            QCOMPARE(count, 1);
            QVERIFY(cell.first < cols && cell.second < rows);
        }
    }

    void pagedGridPrintsToPdfWithRepeatedTitles() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const QString pdf = Pdf("paged.pdf");
        PrintTo(pdf);
        const PrintGrid grid = NumberedGrid(45, 61);
        // 600 screen pixels show 9 columns of 64: pages of column 0 and 9 more.
        const int printed = GridPrintPaged(grid, 600, "食品構成表", "荷重平均", 9, 30, {27}, {},
                                           1, true);
        QCOMPARE(printed, 15);
        QCOMPARE(PdfReader::Pages(pdf), 15);
        const QSizeF size = PdfReader::PageSize(pdf, 15);
        QVERIFY2(size.width() > size.height(), "landscape pages");
        QVERIFY(qAbs(size.width() - 841.89) < 1);  // A4

        const QString first = PdfReader::Text(pdf, 1);
        for (const char* text : {"食品構成表", "荷重平均", "令和6年5月1日", "p. 1", "みどり病院栄養科",
                                 "列0", "列1", "列9", "行1", "行29", "c9r29", "c1r1"})
            QVERIFY2(first.contains(QString::fromUtf8(text)), text);
        QVERIFY(!first.contains("列10"));
        QVERIFY(!first.contains("行30"));
        // Second column page: column 0 and the titles again, columns 10..18.
        const QString second = PdfReader::Text(pdf, 2);
        for (const char* text : {"p. 2", "列0", "列10", "列18", "行1", "c18r29"})
            QVERIFY2(second.contains(QString::fromUtf8(text)), text);
        QVERIFY(!second.contains("列9 ") && !second.contains("列19"));
        // Last column page of the first rows: columns 37..44.
        const QString fifth = PdfReader::Text(pdf, 5);
        // Pages run across the columns first and then down the rows, so page 5 still shows the
        // first rows and page 6 starts again at column 1.
        QVERIFY(fifth.contains("列37") && fifth.contains("c44r1"));
        // Second row page: the title row again, rows 30..58.
        const QString sixth = PdfReader::Text(pdf, 6);
        for (const char* text : {"p. 6", "列1", "行30", "行58", "c1r30"})
            QVERIFY2(sixth.contains(QString::fromUtf8(text)), text);
        QVERIFY(!sixth.contains("行29"));
        // Last page: rows 59 and 60 of the last columns.
        const QString last = PdfReader::Text(pdf, 15);
        // The page number is padded to two places, hence "p.15" without the space seen in "p. 6".
        QVERIFY(last.contains("p.15") && last.contains("c44r60") && last.contains("行59"));
        QVERIFY(!last.contains("行58"));
        // The counter already stands on the page after the last one printed.
        QCOMPARE(PageCounter(), 16);

        // Set 2 = {27}: a red line between page rows 26 and 27 on every page.
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) return;
        // Page rows count from the repeated title row. On page 6 the first data row is 30, so page
        // rows 26 and 27 are grid rows 55 and 56.
        for (const auto& [page, above, below] :
             {std::tuple{1, "行26", "行27"}, std::tuple{6, "行55", "行56"}}) {
            const auto upper = PdfReader::WordSpan(pdf, page, QString::fromUtf8(above));
            const auto lower = PdfReader::WordSpan(pdf, page, QString::fromUtf8(below));
            // WordSpan gives 0 and 0 for a word it does not find, so these two conditions also
            // fail when either row title is missing.
            QVERIFY(upper.second > 0 && lower.first > upper.second);
            const QString png = Pdf(QString("red%1").arg(page));
            // At 72 dots per inch a pixel is one point, so image rows compare directly with the
            // positions from WordSpan. With -singlefile the name gets no page number, only ".png".
            PdfReader::Run("pdftoppm", {"-png", "-r", "72", "-singlefile", "-f",
                                        QString::number(page), "-l", QString::number(page), pdf, png});
            const QImage image(png + ".png");
            QVERIFY(!image.isNull());
            QList<int> redRows;
            for (int y = 0; y < image.height(); ++y) {
                int red = 0;
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The limits are loose because a thin line drawn at this low resolution may be
                    // blended with the white beside it.
                    if (c.red() > 180 && c.green() < 120 && c.blue() < 120) ++red;
                }
                // Red must cover more than half the width, so that only a line across the page
                // counts.
                if (red > image.width() / 2) redRows << y;
            }
            QVERIFY2(!redRows.isEmpty(), "a red line across the page");
            for (int y : redRows)
                QVERIFY2(y > upper.second - 1 && y < lower.first + 1,
                         qPrintable(QString("red at %1, rows end %2 / start %3")
                                        .arg(y).arg(upper.second).arg(lower.first)));
        }
    }

    void rowTotalLimitsThePrintedRows() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const QString pdf = Pdf("limited.pdf");
        PrintTo(pdf);
        // 31 rows at 30 a page: the title row and row 30 make the second page.
        QCOMPARE(GridPrintPaged(NumberedGrid(5, 61), 600, "表", "", 9, 30, {}, {}, 0, false, 31), 2);
        QCOMPARE(PdfReader::Pages(pdf), 2);
        const QSizeF size = PdfReader::PageSize(pdf);
        QVERIFY2(size.height() > size.width(), "portrait pages");
        QVERIFY(PdfReader::Text(pdf, 1).contains("c4r29"));
        QVERIFY(PdfReader::Text(pdf, 2).contains("c4r30"));
        QVERIFY(PdfReader::Text(pdf, 2).contains("列4"));
        // Row 31 exists in the grid of 61 rows but lies beyond the row total of 31, which counts
        // the title row and so ends at row 30.
        QVERIFY(!PdfReader::Text(pdf, 2).contains("c4r31"));
        // A row total equal to the rows per page is one page.
        PrintTo(pdf);
        QCOMPARE(GridPrintPaged(NumberedGrid(5, 61), 600, "表", "", 9, 30, {}, {}, 0, false, 30), 1);
    }

    void primitivesPrintTheirTexts() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const QString pdf = Pdf("primitives.pdf");
        PrintTo(pdf);
        // The printout has to be begun before the layout is made, since the landscape page is set
        // here and the layout takes its size from the printer.
        PrintDocBegin(1);
        PageLayout l;
        PageLayoutMake(35, true, l, 1.8, 0.5, 2.5, 0.5, 0.5, 2.0, 0);
        QCOMPARE(PrintFont().family(), QString("ＭＳ ゴシック"));
        QVERIFY(l.pageWidth > l.pageHeight);
        PrintText(l.body.left(), l.body.top(), "エネルギー", Qt::black, 12);
        PrintTextRight(RightOf(l.body), l.body.top(), "2,150 kcal");
        PrintTextInRect("たんぱく質", 1, l.header, Qt::blue, 14);
        PrintTextTopRight(l.footer, "算定責任者", 9);
        // Both edge amounts are 0, so the negative ones draw the box in by 1 cm at the left and
        // right and 2 cm at the top and bottom.
        PrintBox("食品群別の目標量", 0, RectAdjust(l.body, 0, 0, -Cm(1), -Cm(2)), 10);
        PrintDocEnd();
        // Ending a landscape printout puts the shared printer back to portrait for the next one.
        QCOMPARE(ThePrinter().pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(PdfReader::Pages(pdf), 1);
        const QString text = PdfReader::Text(pdf, 1);
        for (const char* t : {"エネルギー", "2,150 kcal", "たんぱく質", "算定責任者", "食品群別の目標量"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }

    void cancelledDialogPrintsNothing() {
        const QString pdf = Pdf("never.pdf");
        ui::ScriptedDialogs dialogs;
        dialogs.No();
        QWidget window;
        window.resize(200, 100);
        // A cancelled dialog is an ordinary false; the exception is kept for output that cannot be
        // started, as unwritableOutputIsAPrintError shows.
        QVERIFY(!FormImagePrint(&window, 1));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Unanswered(), 0);
    }

    void abandonedPrintoutKeepsTheOlderFile() {
        const QString pdf = Pdf("older.pdf");
        {
            // The inner block closes the file, so its text is on disk before the printout begins.
            QFile older(pdf);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("the older printout");
        }
        const auto content = [&] {
            // A missing file reads as empty bytes, so losing the older printout fails the
            // comparison too.
            QFile f(pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const auto leftovers = [&] {
            // Hidden files are listed as well, or a leftover whose name starts with a dot would go
            // unnoticed.
            return QDir(dir_.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden);
        };
        PrintTo(pdf);
        PrintDocBegin(1);
        PrintText(0, 0, "途中まで", Qt::black, 12);
        PrintDocAbort();
        QCOMPARE(content(), QByteArray("the older printout"));
        QVERIFY2(leftovers().isEmpty(), qPrintable(leftovers().join(' ')));
        // The printer must name the user's file again, because the second printout below begins
        // without asking the dialog.
        QCOMPARE(ThePrinter().outputFileName(), pdf);
        // A printout that ends replaces the older file.
        PrintDocBegin(0);
        PrintText(0, 0, "完成", Qt::black, 12);
        PrintDocEnd();
        QVERIFY(content().startsWith("%PDF"));
        QVERIFY(leftovers().isEmpty());
        // With the modes of any newly written file, not those of a temporary one.
        QFile plain(Pdf("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(QFileInfo(pdf).permissions(), QFileInfo(plain.fileName()).permissions());
        QCOMPARE(ThePrinter().outputFileName(), pdf);
    }

    void unwritableOutputIsAPrintError() {
        ui::ScriptedDialogs dialogs;
        dialogs.Path(Pdf("no/such/folder/x.pdf"));
        QWidget window;
        window.resize(200, 100);
        QVERIFY_THROWS_EXCEPTION(PrintError, FormImagePrint(&window, 1));
        // A failed start must leave no printout open and no landscape setting behind, or the next
        // print would inherit them.
        QVERIFY(!PrintDocActive());
        QCOMPARE(ThePrinter().pageLayout().orientation(), QPageLayout::Portrait);
        // The screen print button tells the user instead.
        dialogs.Path(Pdf("no/such/folder/x.pdf")).Ok();
        // Two answers are queued: the path for the print dialog, then Ok for the message.
        // ScreenPrint turns the PrintError into that message and returns false.
        QVERIFY(!ScreenPrint(&window, 1));
        QCOMPARE(dialogs.Last().kind, ui::DialogKind::Info);
        QVERIFY(dialogs.Last().text.contains("印刷を始めることができません"));
        QVERIFY(dialogs.Last().text.contains("x.pdf"));
    }
};

// Supplies main with the application object that the widgets need and runs the private slots in
// the order they are declared. The .moc include below is needed because the Q_OBJECT class stands
// in a source file.
QTEST_MAIN(PrintLayoutTest)
#include "print_layout_test.moc"
