/*
 * Draws printouts with Qt on one shared printer, to paper or to a PDF file. The printer, its
 * painter, the measurements, the page layout and the font sit in one static state that all
 * functions here work on. PrintDocBegin opens a document, the drawing functions paint on it in
 * device pixels, and PrintDocEnd or PrintDocAbort closes it; drawing without a running document
 * throws std::logic_error. Distances in centimetres become pixels through the measured resolution,
 * which is taken on first need and again at the start of each document.
 */
#include "reports/print_canvas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "common/comma_text.h"
#include "register/qt_text.h"
#include "ui/cursors.h"
#include "ui/fonts.h"

namespace santei::reports {

namespace {

// The fixed pixel amounts of the printouts were chosen for a 600 dpi printer.
constexpr int kPrinterDpi = 600;

// The printer is declared before the painter, so the painter, which paints on it, is destroyed
// first.
struct PrintState {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    // A pixelsPerCm of zero means not measured yet; Cm and PageLayoutMake then measure first.
    PrinterMetrics metrics;
    PageLayout layout;
    // A size given to one drawing call stays in this font for the following texts until another
    // call or the next document sets it.
    QFont font;
    // A PDF is written under a temporary name beside the chosen file and
    // renamed to it when complete, so a failed printout leaves no
    // half-written file and an older file of that name stays as it was.
    QString pdfPath;
    // Emptied once the file has been renamed, which tells PdfTempForget that there is nothing to
    // remove.
    QString pdfTemp;
    // The wait cursor from the document's start to its end or abort.
    std::unique_ptr<ui::WaitCursorScope> wait;
};

PrintState& State() {
    static PrintState state;
    return state;
}

// Runs as a Qt post routine while the application object goes down, because the static state
// itself would outlive it. The painter has to go before the device it paints on.
void PrinterRelease() {
    State().painter.reset();
    State().printer.reset();
}

QPainter& Painter() {
    if (!State().painter || !State().painter->isActive())
        throw std::logic_error("no print document is running");
    return *State().painter;
}

// Sets the shared font and pen for the next text. A size of zero or less keeps the current size,
// and an invalid colour keeps the pen's colour.
void FontApply(const QColor& colour, int size) {
    QFont& font = State().font;
    if (size > 0) font.setPointSize(size);
    QPainter& p = Painter();
    p.setFont(font);
    if (colour.isValid()) {
        QPen pen = p.pen();
        pen.setColor(colour);
        p.setPen(pen);
    }
}

// The printouts are laid out for "ＭＳ ゴシック", whose character cell is one
// em high with the baseline 220/256 em below its top. Texts are placed by
// that cell whatever font stands in for it: the Noto fonts reach further
// above and below their glyphs, and placed by their own ascent a text would
// sit a third of its size lower than the layout means and cross the rules
// of a grid row.
constexpr double kCellAscent = 220.0 / 256;

// Height of the character cell in device pixels: 10 points at 600 dpi give 10 * 600 / 72, about
// 83. A font sized in pixels reports a point size of -1 and is taken as 10 points.
double EmPixels(const QFont& font, const QPaintDevice* device) {
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 10;
    return size * device->logicalDpiY() / 72.0;
}

// Draws the text with its top-left corner at (x, y) in the painter's font.
void DrawTextAt(int x, int y, const QString& text) {
    QPainter& p = Painter();
    QPen saved = p.pen();
    p.drawText(QPoint(x, y + qRound(kCellAscent * EmPixels(p.font(), p.device()))), text);
    p.setPen(saved);
}

// Measured against the painter's device, since the font's metrics at screen resolution would not
// match the printout.
int TextWidth(const QString& text) {
    const QFontMetrics metrics(Painter().font(), Painter().device());
    return metrics.horizontalAdvance(text);
}

// The cell height of one em, not the font's own line height, to agree with the way DrawTextAt
// places the baseline.
int TextHeight() { return qRound(EmPixels(Painter().font(), Painter().device())); }

// Changes the colour alone; the width and style of the last pen stay.
void PenBlack() {
    QPainter& p = Painter();
    QPen pen = p.pen();
    pen.setColor(Qt::black);
    p.setPen(pen);
}

void BrushClear() { Painter().setBrush(Qt::NoBrush); }

// The result is put into messages whose parts are separated by commas, hence the pass through
// CommaFreeText.
QString OutputPlace(const QPrinter& printer) {
    const QString where = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                         : printer.printerName();
    return where.isEmpty() ? QString("(未設定)") : Q(CommaFreeText(Std(where)));
}

PrintError StartError(const QString& where) {
    return PrintError(QString(",印刷を始めることができません。,出力先: %1,"
                              "プリンタまたは出力先を確認してください。,")
                          .arg(where)
                          .toStdString());
}

// Points the printer at a new temporary file beside its PDF file; false when
// that folder can't take one.
bool PdfTempBegin(QPrinter& printer) {
    PrintState& state = State();
    state.pdfPath = printer.outputFileName();
    const QFileInfo target(state.pdfPath);
    // The same folder as the target keeps both names on one file system, so that the later rename
    // can replace the file in one step.
    QTemporaryFile temp(target.absolutePath() + "/." + target.fileName() + ".XXXXXX.part");
    // The file has to outlive this object, as the printer writes to it by name afterwards.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        // A filled pdfPath marks a PDF document in progress for PrintDocEnd and PdfTempForget, so
        // it must not stay set after a failure.
        state.pdfPath.clear();
        return false;
    }
    state.pdfTemp = temp.fileName();
    temp.close();
    printer.setOutputFileName(state.pdfTemp);
    return true;
}

// Gives the printer its PDF file name back and forgets the temporary file,
// removing it unless it became the printout.
void PdfTempForget(QPrinter& printer) {
    PrintState& state = State();
    if (state.pdfPath.isEmpty()) return;
    printer.setOutputFileName(state.pdfPath);
    if (!state.pdfTemp.isEmpty()) QFile::remove(state.pdfTemp);
    state.pdfPath.clear();
    state.pdfTemp.clear();
}
}  // namespace

// Creates the printer on first use, as A4 portrait at the fixed resolution, and returns the same
// one afterwards.
QPrinter& ThePrinter() {
    PrintState& state = State();
    if (!state.printer) {
        state.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        state.printer->setResolution(kPrinterDpi);
        state.printer->setPageSize(QPageSize(QPageSize::A4));
        state.printer->setPageOrientation(QPageLayout::Portrait);
        if (QCoreApplication::instance()) qAddPostRoutine(PrinterRelease);
    }
    return *state.printer;
}

// Works out sizes and margins in pixels and millimetres from the printer's current page settings,
// so a change of orientation calls for a new measurement.
PrinterMetrics PrinterMeasure(QPrinter& printer) {
    PrinterMetrics m;
    m.dpiX = printer.logicalDpiX();
    m.dpiY = printer.logicalDpiY();
    // Without a resolution the default values are returned, which also keeps the divisions below
    // from dividing by zero.
    if (m.dpiX <= 0 || m.dpiY <= 0) return m;
    const auto mm = [](int px, int dpi) { return px * 25.4 / dpi; };
    m.widthPx = printer.width();
    m.heightPx = printer.height();
    m.widthMm = mm(m.widthPx, m.dpiX);
    m.heightMm = mm(m.heightPx, m.dpiY);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    m.pageWidthPx = qRound(paper.width());
    m.pageHeightPx = qRound(paper.height());
    m.pageWidthMm = mm(m.pageWidthPx, m.dpiX);
    m.pageHeightMm = mm(m.pageHeightPx, m.dpiY);
    m.offsetXPx = qRound(page.left() - paper.left());
    m.offsetYPx = qRound(page.top() - paper.top());
    m.offsetXMm = mm(m.offsetXPx, m.dpiX);
    m.offsetYMm = mm(m.offsetYPx, m.dpiY);
    // What is left of the paper beyond the printable area: with 4960 pixels of paper, 4760
    // printable and an offset of 100, the right strip is 100.
    m.rightStripPx = m.pageWidthPx - m.widthPx - m.offsetXPx;
    m.bottomStripPx = m.pageHeightPx - m.heightPx - m.offsetYPx;
    m.rightStripMm = mm(m.rightStripPx, m.dpiX);
    m.bottomStripMm = mm(m.bottomStripPx, m.dpiY);
    m.scalePercent = 100;
    m.scaledWidthMm = m.widthMm * m.scalePercent / 100.0;
    m.scaledHeightMm = m.heightMm * m.scalePercent / 100.0;
    // At 600 dpi this is 600 / 25.4 * 10, about 236.22. The horizontal value serves for vertical
    // distances too.
    if (m.widthMm > 0) m.pixelsPerCm = m.widthPx / m.widthMm * 10.0;
    return m;
}

void PrinterMeasure() { State().metrics = PrinterMeasure(ThePrinter()); }

const PrinterMetrics& Metrics() { return State().metrics; }

void MetricsReset() { State().metrics = PrinterMetrics{}; }

// Rounds to the nearest pixel: 0.5 cm at 236.22 pixels per cm is 118.11 and gives 118.
int CmAt(double centimetres, double pixelsPerCm) {
    if (centimetres == 0) return 0;
    return static_cast<int>(std::nearbyint(centimetres * pixelsPerCm));
}

// Zero returns before the printer is touched; any other distance measures the printer first if
// that has not been done.
int Cm(double centimetres) {
    if (centimetres == 0) return 0;
    if (State().metrics.pixelsPerCm == 0) PrinterMeasure();
    return CmAt(centimetres, State().metrics.pixelsPerCm);
}

// Orientation 1 is landscape, any other value portrait. Each way out of a document, including the
// failures here, sets the printer back to portrait, so the orientation holds for one document.
void PrintDocBegin(int orientation) {
    PrintState& state = State();
    // A document still running is finished and kept, not aborted, before the new one starts.
    if (state.painter && state.painter->isActive()) PrintDocEnd();
    QPrinter& printer = ThePrinter();
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    ui::FontSubstitutionsInstall();
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat &&
                     !printer.outputFileName().isEmpty();
    if (pdf && !PdfTempBegin(printer)) {
        printer.setPageOrientation(QPageLayout::Portrait);
        throw StartError(OutputPlace(printer));
    }
    state.painter = std::make_unique<QPainter>();
    if (!state.painter->begin(&printer)) {
        state.painter.reset();
        // Must come before StartError, so that the message names the chosen file and not the
        // temporary one.
        PdfTempForget(printer);
        printer.setPageOrientation(QPageLayout::Portrait);
        throw StartError(OutputPlace(printer));
    }
    QPainter& p = *state.painter;
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBackground(Qt::white);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    // Each document starts at 10 points, whatever size the last one ended with; the family carries
    // over.
    state.font.setPointSize(10);
    p.setFont(state.font);
    // Measured anew because the orientation set above swaps the page's width and height.
    PrinterMeasure();
    state.wait = std::make_unique<ui::WaitCursorScope>();
}

void PrintDocEnd() {
    PrintState& state = State();
    QPrinter& printer = ThePrinter();
    // The wait cursor ends before anything below can throw, so an error message does not appear
    // under it.
    state.wait.reset();
    bool written = true;
    if (state.painter) {
        if (state.painter->isActive()) written = state.painter->end();
        state.painter.reset();
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    // Without a PDF path the document went to a printer and there is no file to rename.
    if (state.pdfPath.isEmpty()) return;
    // The finished file takes the chosen name in one step (an older file of
    // that name is replaced only now).
    std::error_code error;
    // An empty file counts as a failed printout and never replaces an older one.
    if (written && QFileInfo(state.pdfTemp).size() > 0) {
        // The temporary file was made private; the printout gets the modes a
        // newly written file gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a umask of 022 the mode becomes 0644.
        std::filesystem::permissions(state.pdfTemp.toStdString(),
                                     static_cast<std::filesystem::perms>(0666 & ~mask), error);
        if (!error) std::filesystem::rename(state.pdfTemp.toStdString(), state.pdfPath.toStdString(), error);
        if (!error) state.pdfTemp.clear();
    } else {
        error = std::make_error_code(std::errc::io_error);
    }
    // Taken before PdfTempForget clears the path that the error message needs.
    const QString where = Q(CommaFreeText(Std(state.pdfPath)));
    PdfTempForget(printer);
    if (error)
        throw PrintError(QString(",印刷したファイルを保存できませんでした。,出力先: %1,"
                                 "出力先を確認してください。,")
                             .arg(where)
                             .toStdString());
}

// Discards the running document; with none running it only tidies up, so it can be called after a
// failed start.
void PrintDocAbort() {
    PrintState& state = State();
    QPrinter& printer = ThePrinter();
    state.wait.reset();
    if (state.painter && state.painter->isActive()) {
        printer.abort();
        state.painter->end();
    }
    state.painter.reset();
    // The PDF writer cannot abort: its half-drawn temporary file goes.
    PdfTempForget(printer);
    printer.setPageOrientation(QPageLayout::Portrait);
}

bool PrintDocActive() { return State().painter && State().painter->isActive(); }

QPainter& Canvas() { return Painter(); }

void PrintNewPage() {
    // Called only for its check: it throws when no document is running.
    Painter();
    if (!ThePrinter().newPage()) throw PrintError(",次のページを始めることができません。,");
}

// Splits the page into header, body and footer bands, all between the left and right margins. It
// uses nothing but its arguments, so a layout can be computed without a printer.
PageLayout PageLayoutCompute(int pageWidth, int pageHeight, bool landscape, double pixelsPerCm,
                             int lineCount, double left, double right, double bodyTop, double top,
                             double bottom, double footerHeight, double linePitch) {
    PageLayout l;
    l.pageWidth = pageWidth;
    l.pageHeight = pageHeight;
    l.left = CmAt(left, pixelsPerCm);
    l.right = CmAt(right, pixelsPerCm);
    l.bodyTop = CmAt(bodyTop, pixelsPerCm);
    l.top = CmAt(top, pixelsPerCm);
    l.bottom = CmAt(bottom, pixelsPerCm);
    l.footerHeight = CmAt(footerHeight, pixelsPerCm);
    l.linePitch = CmAt(linePitch, pixelsPerCm);
    l.header = RectLTRB(l.left, l.top, pageWidth - l.right, l.bodyTop);
    int bodyBottom = pageHeight - l.footerHeight;
    l.lineCount = lineCount != 0 ? lineCount : (landscape ? 30 : 80);
    // A pitch of zero means: fill the space. With a page height of 6850, a footer of 300, a body
    // top of 500 and 80 lines, it is 6050 / 80, cut to 75.
    if (l.linePitch == 0) l.linePitch = (bodyBottom - l.bodyTop) / l.lineCount;
    // The body is made to hold exactly the lines: in that example it ends at 500 + 75 * 80 = 6500
    // instead of 6550, and the footer moves up with it.
    bodyBottom = l.bodyTop + l.linePitch * l.lineCount;
    l.body = RectLTRB(l.left, l.bodyTop, pageWidth - l.right, bodyBottom);
    l.footer = RectLTRB(l.left, bodyBottom, pageWidth - l.right,
                        bodyBottom + l.footerHeight - l.bottom);
    return l;
}

// Computes the layout for the shared printer, hands it to the caller and keeps a copy for
// CurrentLayout. With rules set it also draws the three bands as ruled paper, but only in a
// running document.
void PageLayoutMake(int lineCount, bool rules, PageLayout& layout, double left, double right,
                    double bodyTop, double top, double bottom, double footerHeight,
                    double linePitch) {
    PrintState& state = State();
    state.font.setFamily(ui::kGothic);
    if (state.metrics.pixelsPerCm == 0) PrinterMeasure();
    const PrinterMetrics& m = state.metrics;
    const bool landscape = ThePrinter().pageLayout().orientation() == QPageLayout::Landscape;
    layout = PageLayoutCompute(m.widthPx, m.heightPx, landscape, m.pixelsPerCm, lineCount, left,
                               right, bodyTop, top, bottom, footerHeight, linePitch);
    state.layout = layout;
    // The painter holds its own copy of the font, so the new family has to be set there as well.
    if (PrintDocActive()) Painter().setFont(state.font);
    if (!rules || !PrintDocActive()) return;
    const auto ruled = [&](const QRect& band, bool verticals) {
        PrintRect(band, Qt::SolidLine, 2, Qt::white, Qt::SolidPattern);
        // Starts one pitch below the top, where the band's frame already draws a line.
        for (int y = band.top() + layout.linePitch; y < BottomOf(band); y += layout.linePitch)
            PrintLine(RectLTRB(band.left(), y, RightOf(band), y), 1);
        if (!verticals) return;
        // At least one pixel, or the loop below would not advance.
        const int step = std::max(1, Cm(0.5));
        for (int x = band.left() + step; x < RightOf(band); x += step)
            PrintLine(RectLTRB(x, band.top(), x, BottomOf(band)), 1);
    };
    ruled(layout.body, true);
    ruled(layout.header, false);
    ruled(layout.footer, false);
}

const PageLayout& CurrentLayout() { return State().layout; }

// Changes made through this reference reach the painter with the next text drawn, but count at
// once for the measuring functions.
QFont& PrintFont() { return State().font; }

void PrintText(int x, int y, const QString& text, const QColor& colour, int size) {
    FontApply(colour, size);
    DrawTextAt(x, y, text);
}

// Here x is the right edge of the text. The font is applied first because the width depends on it.
void PrintTextRight(int x, int y, const QString& text, const QColor& colour, int size) {
    FontApply(colour, size);
    DrawTextAt(x - TextWidth(text), y, text);
}

// Alignment 1 centres, 2 sets the text against the right edge, and any other value starts it 1 cm
// inside the left edge. Vertically it is centred by the cell height: 83 pixels in a rectangle of
// 118 leave 17 above.
void PrintTextInRect(const QString& text, int alignment, const QRect& rect, const QColor& colour,
                     int size) {
    FontApply(colour, size);
    const int width = TextWidth(text);
    int x = rect.left() + Cm(1);
    if (alignment == 1) x = rect.left() + (rect.width() - width) / 2;
    else if (alignment == 2) x = RightOf(rect) - width;
    DrawTextAt(x, rect.top() + (rect.height() - TextHeight()) / 2, text);
}

void PrintTextTopRight(const QRect& rect, const QString& text, int size) {
    if (text.isEmpty()) return;
    PrintTextRight(RightOf(rect) - Cm(0.5), rect.top() + Cm(0.1), text, QColor(), size);
}

// Works on a copy of the font, so the shared size stays, and measures on the printer itself, so no
// document has to be running.
QSize PrintTextSize(const QString& text, int size) {
    QFont font = State().font;
    if (size > 0) font.setPointSize(size);
    const QFontMetrics metrics(font, &ThePrinter());
    return {metrics.horizontalAdvance(text), qRound(EmPixels(font, &ThePrinter()))};
}

// Returns the longest beginning of the text that fits the width, which is empty when not even the
// first character does.
QString PrintTextCut(const QString& text, int width, int size) {
    QFont font = State().font;
    if (size > 0) font.setPointSize(size);
    const QFontMetrics metrics(font, &ThePrinter());
    if (metrics.horizontalAdvance(text) <= width) return text;
    // Whole characters (a surrogate pair stays together) while they fit.
    qsizetype fits = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype next = i + (text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
        // Measures the whole beginning each time instead of adding up single characters, as
        // neighbouring characters can affect each other's width.
        if (metrics.horizontalAdvance(text.left(next)) > width) break;
        fits = i = next;
    }
    return text.left(fits);
}

// Breaks after whatever character still fits, without regard to words. Joined together, the lines
// give the text back unless a character is wider than the width; an empty text gives no lines.
QStringList PrintTextWrap(const QString& text, int width, int size) {
    QStringList lines;
    for (QString rest = text; !rest.isEmpty();) {
        const QString line = PrintTextCut(rest, width, size);
        // A character too wide for the line would leave the rest unchanged and the loop endless,
        // so wrapping stops there.
        if (line.isEmpty()) break;
        lines << line;
        rest = rest.mid(line.size());
    }
    return lines;
}

// Draws from the rectangle's top-left corner to its bottom-right one, so a horizontal line is
// passed with equal top and bottom. The pen goes back to black but keeps this width and style.
void PrintLine(const QRect& rect, int penWidth, Qt::PenStyle penStyle, const QColor& colour) {
    QPainter& p = Painter();
    p.setPen(QPen(colour, penWidth, penStyle));
    p.drawLine(rect.left(), rect.top(), RightOf(rect), BottomOf(rect));
    PenBlack();
}

// The outline takes the pen's current colour, which a coloured text before it may have changed.
void PrintRect(const QRect& rect, Qt::PenStyle penStyle, int penWidth, const QColor& brushColour,
               Qt::BrushStyle brushStyle) {
    QPainter& p = Painter();
    p.setPen(QPen(p.pen().color(), penWidth, penStyle));
    p.setBrush(QBrush(brushColour, brushStyle));
    p.drawRect(rect);
    BrushClear();
}

void PrintRoundRect(const QRect& rect, int cornerWidth, int cornerHeight,
                    const QColor& brushColour, const QColor& penColour, Qt::BrushStyle brushStyle,
                    int penWidth) {
    QPainter& p = Painter();
    p.setPen(QPen(penColour, penWidth, Qt::SolidLine));
    p.setBrush(QBrush(brushColour, brushStyle));
    // Windows corner sizes are the ellipse's width and height, Qt wants radii.
    p.drawRoundedRect(rect, cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
    BrushClear();
    PenBlack();
}

// Draws a rounded frame with its caption above it, outside the rectangle, so the caller has to
// leave room there.
void PrintBox(const QString& caption, int alignment, const QRect& rect, int captionSize,
              const QColor& penColour, int penWidth) {
    PrintRoundRect(rect, 30, 30, Qt::white, penColour, Qt::NoBrush, penWidth);
    // The caption's middle lies 0.4 cm above the frame, 94 pixels at 600 dpi; the band below
    // reaches one text height to each side of it, and PrintTextInRect centres the text in that
    // band.
    const int line = rect.top() - Cm(0.4);
    const int height = PrintTextSize(caption, captionSize).height();
    PrintTextInRect(caption, alignment,
                    RectLTRB(rect.left(), line - height, RightOf(rect), line + height), Qt::black,
                    captionSize);
}

// The picture is stretched to fill the rectangle, whatever its own proportions.
void PrintPicture(const QRect& rect, const QImage& picture) {
    if (picture.isNull()) return;
    Painter().drawImage(rect, picture);
}

void PrintFill(const QRect& rect, const QColor& colour) { Painter().fillRect(rect, colour); }

// Only one kind of change applies: a left shift wins over a right shift, and the two margins count
// only when both shifts are zero. For a left of 100 and a width of 200, a left shift of 10 gives
// 110 and 190, as the right edge stays, while a right shift of 10 gives 100 and 210. Positive
// margins move all four sides outwards, negative ones inwards.
QRect RectAdjust(const QRect& rect, int leftShift, int rightShift, int horizontal, int vertical) {
    QRect r = rect;
    if (leftShift != 0) r.setLeft(r.left() + leftShift);
    else if (rightShift != 0) r.setWidth(r.width() + rightShift);
    else r = RectLTRB(r.left() - horizontal, r.top() - vertical, RightOf(r) + horizontal,
                      BottomOf(r) + vertical);
    return r;
}

}  // namespace santei::reports
