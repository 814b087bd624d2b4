#include "screens/survey/tray_fm.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace santei::ui {

namespace {

const QColor kInk(40, 40, 40);
const QColor kRule(120, 120, 120);
const QColor kTray(0xF6, 0xE7, 0xCF);
const QColor kTrayEdge(0x9A, 0x6B, 0x3C);

QFont Font(const QWidget& w, double scale, bool bold) {
    QFont f = w.font();
    f.setPointSizeF(std::max(6.0, f.pointSizeF() * scale));
    f.setBold(bold);
    return f;
}

// Ruled lines inside a rectangle, `count` of them evenly spread.
void WritingLines(QPainter& p, const QRectF& r, int count) {
    p.setPen(QPen(kRule, 1, Qt::DotLine));
    for (int i = 1; i <= count; ++i) {
        const double y = r.top() + r.height() * i / (count + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// A dish: an ellipse in the category colour, its label on top, two lines inside.
void Place(QPainter& p, const QWidget& w, const QRectF& r, const QString& label, const QColor& fill) {
    p.setPen(QPen(kInk, 1.2));
    // Pale enough to write on with a pencil.
    p.setBrush(QColor((fill.red() + 255 * 2) / 3, (fill.green() + 255 * 2) / 3,
                      (fill.blue() + 255 * 2) / 3));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    const QRectF inner = r.adjusted(r.width() * 0.14, r.height() * 0.22, -r.width() * 0.14,
                                    -r.height() * 0.12);
    p.setFont(Font(w, 0.9, true));
    p.setPen(kInk);
    p.drawText(QRectF(r.left(), r.top() + r.height() * 0.04, r.width(), r.height() * 0.22),
               Qt::AlignCenter, label);
    WritingLines(p, inner, 2);
}

// Clears the panel, draws its title at the top left and gives the area under
// the title.
QRectF TitledPanelBegin(QPainter& p, const QWidget& w, const QString& title) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(w.rect(), Qt::white);
    const QRectF all = QRectF(w.rect()).adjusted(4, 4, -4, -4);
    p.setFont(Font(w, 1.15, true));
    p.setPen(kInk);
    const double titleH = QFontMetricsF(p.font()).height() + 4;
    p.drawText(QRectF(all.left() + 6, all.top(), all.width(), titleH), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    return all.adjusted(0, titleH, 0, 0);
}

}  // namespace

QColor CategoryColour(int category) {
    // 0x00BBGGRR values of the serving table, as RGB.
    static const std::array<QColor, 5> colours{QColor(0xFC, 0xFE, 0xCF), QColor(0xCA, 0xFF, 0xCE),
                                               QColor(0xFF, 0xF0, 0xFF), QColor(0xDD, 0xDD, 0xFF),
                                               QColor(0xB6, 0xD8, 0xFE)};
    return colours[std::clamp(category, 0, 4)];
}

TTrayFm::TTrayFm(const QString& title, QWidget* parent) : QFrame(parent), title_(title) {
    setMinimumSize(220, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TTrayFm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The title and, under the tray, three numbered lines.
    const QRectF under = TitledPanelBegin(p, *this, title_);
    const QRectF all = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double lineH = std::max(18.0, all.height() * 0.085);
    const int lines = 3;
    const QRectF tray(under.left(), under.top(), under.width(), under.height() - lines * lineH - 4);
    p.setPen(QPen(kTrayEdge, 2.5));
    p.setBrush(kTray);
    p.drawRoundedRect(tray, 18, 18);
    p.setBrush(Qt::NoBrush);

    // Places: back row 副菜1, 副菜2, 主菜; front row 主食, 乳製品, 果物.
    const QRectF in = tray.adjusted(10, 10, -10, -10);
    const double cw = in.width() / 3, ch = in.height() / 2;
    struct Spot {
        int place, category, col, row;
    };
    const Spot spots[] = {{2, 1, 0, 0}, {3, 1, 1, 0}, {1, 2, 2, 0},
                          {0, 0, 0, 1}, {4, 3, 1, 1}, {5, 4, 2, 1}};
    for (const Spot& s : spots) {
        const QRectF cell(in.left() + s.col * cw, in.top() + s.row * ch, cw, ch);
        Place(p, *this, cell.adjusted(3, 3, -3, -3), QString::fromUtf8(kPlaces[s.place]),
              CategoryColour(s.category));
    }

    // Numbered writing lines for dishes that fit no place.
    p.setFont(Font(*this, 0.9, false));
    const double top = tray.bottom() + 4;
    for (int i = 0; i < lines; ++i) {
        const double y = top + lineH * (i + 1);
        p.setPen(kInk);
        p.drawText(QRectF(all.left() + 4, y - lineH, 24, lineH), Qt::AlignLeft | Qt::AlignBottom,
                   QString::number(i + 1));
        p.setPen(QPen(kRule, 1));
        p.drawLine(QPointF(all.left() + 22, y - 2), QPointF(all.right(), y - 2));
    }
}

TSnackPnL::TSnackPnL(QWidget* parent) : QFrame(parent) {
    setMinimumSize(200, 160);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSnackPnL::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF box = TitledPanelBegin(p, *this, QString::fromUtf8("間食"));
    p.setPen(QPen(kTrayEdge, 2));
    p.drawRoundedRect(box, 12, 12);
    // A column for the time, then the line to write on.
    p.setFont(Font(*this, 0.85, false));
    const int lines = std::clamp(static_cast<int>(box.height() / 30) - 1, 3, 12);
    const double lineH = box.height() / (lines + 1);
    const double timeX = box.left() + 26 + 56;
    p.setPen(kInk);
    p.drawText(QRectF(box.left() + 26, box.top(), 56, lineH), Qt::AlignCenter,
               QString::fromUtf8("時刻"));
    p.drawText(QRectF(timeX, box.top(), box.right() - timeX, lineH), Qt::AlignCenter,
               QString::fromUtf8("食べたもの・飲んだもの"));
    for (int i = 1; i <= lines; ++i) {
        const double y = box.top() + lineH * (i + 1);
        p.setPen(kInk);
        p.drawText(QRectF(box.left() + 6, y - lineH, 20, lineH), Qt::AlignCenter, QString::number(i));
        p.setPen(QPen(kRule, 1));
        p.drawLine(QPointF(box.left() + 26, y - 3), QPointF(box.right() - 8, y - 3));
    }
    p.setPen(QPen(kRule, 1));
    p.drawLine(QPointF(timeX - 4, box.top() + 6), QPointF(timeX - 4, box.bottom() - 6));
}

KomaImg::KomaImg(QWidget* parent) : QFrame(parent) {
    setObjectName("KomaImg");
    setMinimumSize(110, 150);
}

void KomaImg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
    const double cx = r.center().x();
    const double axisTop = r.top(), bodyTop = r.top() + r.height() * 0.16;
    const double tip = r.bottom() - r.height() * 0.04;
    const double half = r.width() * 0.47;
    // The axis: water and tea.
    p.setPen(QPen(QColor(0x4A, 0x8A, 0xD8), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx, axisTop + 4), QPointF(cx, bodyTop));
    p.setFont([&] { QFont f = font(); f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.75)); return f; }());
    p.setPen(kInk);
    p.drawText(QRectF(cx + 6, axisTop, r.width() / 2, bodyTop - axisTop), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("水・お茶"));
    // The body: an inverted cone cut into bands; the halfwidth at y falls
    // linearly from the top band to the tip.
    auto halfAt = [&](double y) { return half * (tip - y) / (tip - bodyTop); };
    const double h = tip - bodyTop;
    const double cuts[] = {bodyTop, bodyTop + h * 0.27, bodyTop + h * 0.50, bodyTop + h * 0.68, tip};
    const char* names[] = {"主食", "副菜", "主菜"};
    QFont label = font();
    label.setBold(true);
    label.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.85));
    p.setFont(label);
    for (int band = 0; band < 3; ++band) {
        const double y0 = cuts[band], y1 = cuts[band + 1];
        QPolygonF poly{{cx - halfAt(y0), y0}, {cx + halfAt(y0), y0}, {cx + halfAt(y1), y1},
                       {cx - halfAt(y1), y1}};
        p.setPen(QPen(kInk, 1));
        p.setBrush(CategoryColour(band));
        p.drawPolygon(poly);
        p.drawText(QRectF(cx - half, y0, 2 * half, y1 - y0), Qt::AlignCenter, QString::fromUtf8(names[band]));
    }
    // The foot: dairy on the left, fruit on the right.
    const double y0 = cuts[3];
    QPolygonF left{{cx - halfAt(y0), y0}, {cx, y0}, {cx, tip}};
    QPolygonF right{{cx, y0}, {cx + halfAt(y0), y0}, {cx, tip}};
    p.setBrush(CategoryColour(3));
    p.drawPolygon(left);
    p.setBrush(CategoryColour(4));
    p.drawPolygon(right);
    // The foot is narrow: its names stand beside it.
    QFont small = label;
    small.setPointSizeF(std::max(5.5, label.pointSizeF() * 0.85));
    p.setFont(small);
    const double fh = (tip - y0) * 0.6;
    p.drawText(QRectF(r.left(), y0, cx - halfAt(y0) - 3 - r.left(), fh), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromUtf8("乳製品"));
    p.drawText(QRectF(cx + halfAt(y0) + 3, y0, r.right() - cx - halfAt(y0) - 3, fh),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("果物"));
}

}  // namespace santei::ui
