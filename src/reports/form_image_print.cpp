#include "reports/form_image_print.h"

#include <QDir>
#include <QLayout>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "common/dates.h"
#include "engine/group_table.h"
#include "reports/print_canvas.h"
#include "ui/window_fit.h"
#include "ui/dialog_seam.h"
#include "ui/dialogs.h"

namespace santei::reports {

namespace {

// Kept per user, as the window placements are: where this user keeps PDFs.
constexpr const char* kPdfFolderKey = "Print/PdfFolder";

QString SafePart(const QString& text) {
    QString part = QString::fromStdString(FileNamePart(text.toStdString()));
    for (QChar& c : part)
        if (c.category() == QChar::Other_Control || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            c = '_';
    return part.simplified().replace(' ', '_');
}

// Where the last PDF went; the home folder before the first.
QString PdfFolder(const QPrinter& printer) {
    const QString stored = QSettings("Tolvik", "santei").value(kPdfFolderKey).toString();
    if (!stored.isEmpty() && QFileInfo(stored).isDir()) return stored;
    const QString previous = QFileInfo(printer.outputFileName()).absolutePath();
    if (!printer.outputFileName().isEmpty() && QFileInfo(previous).isDir()) return previous;
    return QDir::homePath();
}

}  // namespace

QString PrintFileProposal(const QString& document, const QString& subject, double day) {
    QStringList parts;
    for (const QString& part : {SafePart(document), SafePart(subject)})
        if (!part.isEmpty()) parts << part;
    parts << QString::fromStdString(DateText(3, day));
    return parts.join('_') + ".pdf";
}

bool PrintDialogAsk(const QString& document, const QString& subject) {
    QPrinter& printer = ThePrinter();
    // A printer that writes PDF files proposes this print's own file, never
    // the name the previous document was given. A paper printer stays chosen.
    if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(
            QDir(PdfFolder(printer)).filePath(PrintFileProposal(document, subject, Now())));
    const ui::DialogAnswer answer =
        ui::Dialogs().Run({.kind = ui::DialogKind::Print, .title = "印刷", .value = printer.outputFileName(),
                           .printer = &printer});
    if (!answer.ok) return false;
    if (!answer.text.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.text);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        QSettings("Tolvik", "santei").setValue(kPdfFolderKey, QFileInfo(printer.outputFileName()).absolutePath());
    return true;
}

bool FormImagePrint(QWidget* window, int orientation) {
    QPrinter& printer = ThePrinter();
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!PrintDialogAsk(window ? window->windowTitle() : QString())) return false;
    if (!window) return false;
    // A window whose content scrolls (a small screen) prints all of it.
    const auto* scroll = window->findChild<QScrollArea*>(ui::kWindowScrollName, Qt::FindDirectChildrenOnly);
    QWidget* shown = scroll && scroll->widget() ? scroll->widget() : window;
    const QImage image = shown->grab().toImage();
    // The orientation as the dialog left it: the user may have turned the page.
    const int chosen = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    printer.setDocName(kFormImageDocName);
    PrintDocBegin(chosen);
    try {
        const int width = Metrics().widthPx;
        const int height = Metrics().heightPx;
        QPainter& p = Canvas();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        PrintPicture(RectLTRB(160, 40, width - 40, height - 40), image);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Qt::white);
        PrintText(134, height / 2 - 8, "・", Qt::black, 10);
        p.setBackgroundMode(Qt::TransparentMode);
        PrintDocEnd();
    } catch (...) {
        PrintDocAbort();
        throw;
    }
    return true;
}

bool DrawingPrint(QWidget* content, int orientation, const QString& document,
                  const QString& subject) {
    QPrinter& printer = ThePrinter();
    printer.setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(document);
    if (!PrintDialogAsk(document, subject) || !content) return false;
    // Recorded first: a picture keeps the widgets' own font sizes when it is
    // played back scaled onto the printer's finer dots.
    QPicture drawing;
    {
        // One family with both scripts on every widget (style sheets stop
        // fonts passing down): a picture plays the fallback font of mixed
        // Latin and Japanese texts back at the wrong size.
        struct Kept {
            QWidget* widget;
            QFont font;
            bool own;
        };
        std::vector<Kept> kept;
        QList<QWidget*> widgets = content->findChildren<QWidget*>();
        widgets.prepend(content);
        for (QWidget* w : widgets) {
            kept.push_back({w, w->font(), w->testAttribute(Qt::WA_SetFont)});
            QFont paper = w->font();
            paper.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAexGothic")});
            w->setFont(paper);
        }
        if (content->layout()) content->layout()->activate();
        QPainter recorder(&drawing);
        content->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
        recorder.end();
        for (const Kept& k : kept) k.widget->setFont(k.own ? k.font : QFont());
    }
    const int chosen = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    try {
        PrintDocBegin(chosen);
        try {
            const QRect page = RectLTRB(Cm(0.5), Cm(0.5), Metrics().widthPx - Cm(0.5),
                                        Metrics().heightPx - Cm(0.5));
            const double scale = std::min(page.width() / double(std::max(content->width(), 1)),
                                          page.height() / double(std::max(content->height(), 1)));
            QPainter& p = Canvas();
            p.save();
            p.translate(page.left() + (page.width() - content->width() * scale) / 2, page.top());
            // A picture plays back at its own physical size: the scale is
            // what is left beyond the ratio of the two resolutions.
            const double played = p.device()->logicalDpiX() / double(drawing.logicalDpiX());
            p.scale(scale / played, scale / played);
            p.drawPicture(0, 0, drawing);
            p.restore();
            PrintDocEnd();
        } catch (...) {
            PrintDocAbort();
            throw;
        }
    } catch (const PrintError& e) {
        ui::MsgInfo(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

bool ScreenPrint(QWidget* window, int orientation) {
    try {
        return FormImagePrint(window, orientation);
    } catch (const PrintError& e) {
        ui::MsgInfo(QString::fromStdString(e.what()));
        return false;
    }
}

}  // namespace santei::reports
