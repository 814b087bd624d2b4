#include "ui/rich_text_pane.h"

#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "register/qt_text.h"
#include "ui/colors.h"
#include "ui/fonts.h"
#include "ui/system_services.h"

namespace santei::ui {

namespace {

// The size a run asks for, in half points (0: the pane's own), kept in the
// character format so the zoom can be applied again and the text taken out.
constexpr int kHalfPointsProperty = QTextFormat::UserProperty + 1;
constexpr std::size_t kLongParagraphBytes = 2000;
constexpr std::size_t kMaxShownBytes = 50000;
constexpr const char* kCutNote = "（文章が長すぎるため、ここで表示を打ち切りました）";

std::uint32_t Bgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

double PointSize(int halfPoints, int zoom) {
    const double base = halfPoints > 0 ? halfPoints / 2.0 : RichTextPane::kDefaultPointSize;
    return base * zoom / 100.0;
}

// paneSize: a run that asks for no size keeps the pane's own.
QTextCharFormat RunFormat(const RichRun& run, int zoom, bool paneSize = false) {
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    if (run.colour != kRichNoColour) format.setForeground(BgrColor(run.colour));
    format.setProperty(kHalfPointsProperty, run.halfPoints);
    if (run.halfPoints > 0 || !paneSize) format.setFontPointSize(PointSize(run.halfPoints, zoom));
    return format;
}

Qt::Alignment QtAlign(RichAlign align) {
    switch (align) {
    case RichAlign::Centre: return Qt::AlignHCenter;
    case RichAlign::Right: return Qt::AlignRight;
    case RichAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

RichAlign Align(Qt::Alignment align) {
    if (align & Qt::AlignHCenter) return RichAlign::Centre;
    if (align & Qt::AlignRight) return RichAlign::Right;
    if (align & Qt::AlignJustify) return RichAlign::Justify;
    return RichAlign::Left;
}

// Inserts a run's text; web addresses in it become links.
void RunInsert(QTextCursor& cursor, const QString& text, const QTextCharFormat& format) {
    static const QRegularExpression address(R"((https?://|mailto:)[^\s<>"]+)");
    qsizetype at = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        cursor.insertText(text.mid(at, m.capturedStart() - at), format);
        QTextCharFormat link = format;
        link.setAnchor(true);
        link.setAnchorHref(m.captured());
        link.setFontUnderline(true);
        cursor.insertText(m.captured(), link);
        at = m.capturedEnd();
    }
    cursor.insertText(text.mid(at), format);
}

bool HasLook(const RichDocument& document) {
    for (const RichParagraph& p : document.paragraphs) {
        if (p.align != RichAlign::Left) return true;
        for (const RichRun& r : p.runs)
            if (r.bold || r.italic || r.underline || r.colour != kRichNoColour || r.halfPoints)
                return true;
    }
    return false;
}

}  // namespace

void RichDocumentInsert(QTextCursor& cursor, const RichDocument& doc, int zoom, bool paneSize) {
    cursor.beginEditBlock();
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        const RichParagraph& paragraph = doc.paragraphs[p];
        if (p > 0) cursor.insertBlock();
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(QtAlign(paragraph.align));
        cursor.setBlockFormat(block);
        if (paragraph.runs.empty()) cursor.setCharFormat(RunFormat(RichRun{}, zoom, paneSize));
        for (const RichRun& run : paragraph.runs)
            RunInsert(cursor, Q(run.text), RunFormat(run, zoom, paneSize));
    }
    cursor.endEditBlock();
}

RichTextPane::RichTextPane(QWidget* parent) : QTextEdit(parent) {
    FontSubstitutionsInstall();
    setAcceptRichText(false);  // pasted text comes as plain text in the caret's look
    QFont font(kPGothic);
    font.setPointSizeF(kDefaultPointSize);
    document()->setDefaultFont(font);
}

void RichTextPane::LinesLoad(const std::vector<std::string>& lines, const QString& title) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    rich_ = RichTextIs(text);
    DocumentSet(RichOrPlainRead(text));
    document()->setMetaInformation(QTextDocument::DocumentTitle, title);
    document()->setModified(false);
    QTextCursor start(document());
    setTextCursor(start);
}

std::vector<std::string> RichTextPane::Lines() const {
    const RichDocument document = Document();
    if (rich_ || HasLook(document)) return RichTextWrite(document);
    std::vector<std::string> lines;
    for (const RichParagraph& p : document.paragraphs) {
        std::string line;
        for (const RichRun& r : p.runs) line += r.text;
        lines.push_back(line);
    }
    return lines;
}

RichDocument RichTextPane::Document() const {
    RichDocument out;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        paragraph.align = Align(block.blockFormat().alignment());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat f = fragment.charFormat();
            RichRun run;
            run.text = Std(fragment.text());
            run.bold = f.fontWeight() >= QFont::Bold;
            run.italic = f.fontItalic();
            run.underline = f.fontUnderline() && !f.isAnchor();
            if (f.hasProperty(QTextFormat::ForegroundBrush) &&
                f.foreground().style() != Qt::NoBrush)
                run.colour = Bgr(f.foreground().color());
            run.halfPoints = f.intProperty(kHalfPointsProperty);
            if (!paragraph.runs.empty() && paragraph.runs.back().SameLook(run))
                paragraph.runs.back().text += run.text;
            else
                paragraph.runs.push_back(run);
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

void RichTextPane::DocumentSet(const RichDocument& document) {
    clear();
    setReadOnly(false);
    DocumentInsert(document);
}

void RichTextPane::DocumentInsert(const RichDocument& whole) {
    // A text far beyond any help topic (a damaged file) is shown in part,
    // read-only, so the pane stays quick and no edit can write the cut text back.
    RichDocument doc = whole;
    if (RichDocumentCut(doc, kMaxShownBytes)) {
        doc.paragraphs.push_back({{RichRun{.text = kCutNote, .bold = true, .colour = 0x000000C0}}});
        setReadOnly(true);
    }
    // Laying a paragraph out takes a time that grows with the square of its
    // lines: a very long paragraph (a damaged file) is shown in pieces, and
    // read-only, so the pieces are never taken for the text.
    if (RichLongParagraphsSplit(doc, kLongParagraphBytes)) setReadOnly(true);
    QTextCursor cursor = textCursor();
    RichDocumentInsert(cursor, doc, zoom_, false);
    setTextCursor(cursor);
}

void RichTextPane::ZoomPercentSet(int percent) {
    zoom_ = std::max(10, percent);
    const bool modified = document()->isModified();
    struct Span {
        int position, length, halfPoints;
    };
    std::vector<Span> spans;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid())
                spans.push_back({it.fragment().position(), it.fragment().length(),
                                 it.fragment().charFormat().intProperty(kHalfPointsProperty)});
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const Span& span : spans) {
        QTextCharFormat size;
        size.setFontPointSize(PointSize(span.halfPoints, zoom_));
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(size);
    }
    cursor.endEditBlock();
    // Typing into an empty pane takes this size too.
    QTextCharFormat current = currentCharFormat();
    current.setFontPointSize(PointSize(current.intProperty(kHalfPointsProperty), zoom_));
    setCurrentCharFormat(current);
    document()->setModified(modified);
}

void RichTextPane::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    const QString href = anchorAt(event->position().toPoint());
    if (!href.isEmpty() && !textCursor().hasSelection()) WebOpen(href);
}

}  // namespace santei::ui
