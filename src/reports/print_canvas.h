#pragma once
// The program's printing primitives. Positions and sizes are printer pixels
// (the program's printer works at 600 dots per inch); Cm turns centimetres
// into them. A document runs from PrintDocBegin to PrintDocEnd on the one
// printer of the program, which the print dialog (PrintDialogAsk) sets up.
//
// Rectangles are QRects; the edges the printout draws at are left, top,
// left + width and top + height (RectLTRB builds one from its four edges).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <stdexcept>

class QPainter;
class QPrinter;

namespace santei::reports {

// A printer that would not start a document (no output file, a folder that
// is gone, a printer that refused the job). The text is the user's message.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's printer: A4, 600 dpi, created on first use and kept for the
// whole run, so the print dialog's choices hold for the following printouts.
QPrinter& ThePrinter();

// Measurements of the printer, taken again at every document start.
struct PrinterMetrics {
    int widthPx = 0, heightPx = 0;          // printable area
    double widthMm = 0, heightMm = 0;
    int pageWidthPx = 0, pageHeightPx = 0;  // physical page
    double pageWidthMm = 0, pageHeightMm = 0;
    int dpiX = 0, dpiY = 0;
    int offsetXPx = 0, offsetYPx = 0;       // unprintable left and top strips
    double offsetXMm = 0, offsetYMm = 0;
    int rightStripPx = 0, bottomStripPx = 0;
    double rightStripMm = 0, bottomStripMm = 0;
    int scalePercent = 100;                 // no printer scale setting here
    double scaledWidthMm = 0, scaledHeightMm = 0;
    double pixelsPerCm = 0;
};

PrinterMetrics PrinterMeasure(QPrinter& printer);
// Measures the program's printer into the shared metrics.
void PrinterMeasure();
const PrinterMetrics& Metrics();
// Forgets the measurements (tests start from an unmeasured printer).
void MetricsReset();

// Centimetres as printer pixels, rounded; 0 stays 0 without measuring.
int Cm(double centimetres);
// Same with a given scale, for tests and callers that measured themselves.
int CmAt(double centimetres, double pixelsPerCm);

// 0 portrait, 1 landscape. A PDF file is written under a temporary name
// beside it until the document ends. Throws PrintError when the printer or
// the file's folder refuses the document.
void PrintDocBegin(int orientation);
// Ends the document; a PDF takes its chosen name only now, replacing an older
// file of that name. Throws PrintError (the temporary file removed) when the
// file could not be completed.
void PrintDocEnd();
// Abandons a document after a failure: nothing half-made is left behind and
// an older file of the chosen name stays as it was.
void PrintDocAbort();
bool PrintDocActive();
// The painter of the running document, for drawing the primitives lack.
QPainter& Canvas();
// Begins the next sheet of the running document.
void PrintNewPage();

inline QRect RectLTRB(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}
inline int RightOf(const QRect& r) { return r.x() + r.width(); }
inline int BottomOf(const QRect& r) { return r.y() + r.height(); }

// One page kind's bands; all values printer pixels.
struct PageLayout {
    int left = 0, right = 0, bodyTop = 0, top = 0, footerHeight = 0, bottom = 0;
    QRect body, header, footer;
    int linePitch = 0, lineCount = 0;
    int pageHeight = 0, pageWidth = 0;
};

// Lays the printable page out into header, body of equal lines and footer.
// Line count 0: 30 lines in landscape, 80 in portrait; pitch 0: computed.
// With `rules` the bands are drawn ruled (a design aid).
void PageLayoutMake(int lineCount, bool rules, PageLayout& layout, double left, double right,
                    double bodyTop, double top, double bottom, double footerHeight,
                    double linePitch);
// The layout from the given printable size and pixels per centimetre,
// without drawing anything.
PageLayout PageLayoutCompute(int pageWidth, int pageHeight, bool landscape, double pixelsPerCm,
                             int lineCount, double left, double right, double bodyTop, double top,
                             double bottom, double footerHeight, double linePitch);
const PageLayout& CurrentLayout();

// Texts, placed by the top-left corner of their character cell (one em high,
// as in "ＭＳ ゴシック"). An invalid colour or size -1 keeps the current one.
inline constexpr int kKeepSize = -1;
void PrintText(int x, int y, const QString& text, const QColor& colour = QColor(),
               int size = kKeepSize);
void PrintTextRight(int x, int y, const QString& text, const QColor& colour = QColor(),
                    int size = kKeepSize);
// Alignment 0 starts 1 cm inside the left edge, 1 centres, 2 ends at the right
// edge; always centred vertically.
void PrintTextInRect(const QString& text, int alignment, const QRect& rect,
                     const QColor& colour = QColor(), int size = kKeepSize);
void PrintTextTopRight(const QRect& rect, const QString& text, int size);
// Width and height of a text in the current font at the size; the height is
// that of the character cell texts are placed by (one em).
QSize PrintTextSize(const QString& text, int size = kKeepSize);
// The longest beginning of the text that is at most `width` wide at the size
// (never splitting a character); empty when not even one character fits.
QString PrintTextCut(const QString& text, int width, int size = kKeepSize);
// The text broken into lines at most `width` wide, at any character (as
// Japanese is); stops where not even one character fits.
QStringList PrintTextWrap(const QString& text, int width, int size = kKeepSize);
// The font the next texts use (name and size).
QFont& PrintFont();

// Lines and shapes. The pen colour returns to black and the brush to clear.
void PrintLine(const QRect& rect, int penWidth, Qt::PenStyle penStyle = Qt::SolidLine,
               const QColor& colour = Qt::black);
void PrintRect(const QRect& rect, Qt::PenStyle penStyle, int penWidth,
               const QColor& brushColour = Qt::white, Qt::BrushStyle brushStyle = Qt::NoBrush);
void PrintRoundRect(const QRect& rect, int cornerWidth, int cornerHeight,
                    const QColor& brushColour, const QColor& penColour,
                    Qt::BrushStyle brushStyle, int penWidth);
// A rounded box with its caption on a line 0.4 cm above it.
void PrintBox(const QString& caption, int alignment, const QRect& rect, int captionSize,
              const QColor& penColour = Qt::black, int penWidth = 1);
void PrintPicture(const QRect& rect, const QImage& picture);
void PrintFill(const QRect& rect, const QColor& colour);

// A left shift moves only the left edge; else a right shift only the right
// edge; else the rectangle grows by the amounts on every side (negative
// amounts shrink it).
QRect RectAdjust(const QRect& rect, int leftShift, int rightShift, int horizontal, int vertical);

}  // namespace santei::reports
