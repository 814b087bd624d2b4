#include "app/menu_icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace santei::app {

namespace {
// Coordinates below are on a 24 × 24 grid.
void PersonAt(QPainter& p, double x, double y, double s) {
    p.drawEllipse(QPointF(x, y - 4.5 * s), 3.2 * s, 3.2 * s);
    QPainterPath body;
    body.moveTo(x - 6 * s, y + 7 * s);
    body.cubicTo(x - 6 * s, y - 0.5 * s, x + 6 * s, y - 0.5 * s, x + 6 * s, y + 7 * s);
    p.drawPath(body);
}
}  // namespace

void MenuGlyphPaint(QPainter& p, MenuGlyph glyph, const QRectF& square, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(square.topLeft());
    p.scale(square.width() / 24.0, square.height() / 24.0);
    QPen pen(colour, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case MenuGlyph::Person:
        PersonAt(p, 12, 12, 1.2);
        break;
    case MenuGlyph::Group:
        PersonAt(p, 6.5, 13.5, 0.8);
        PersonAt(p, 17.5, 13.5, 0.8);
        PersonAt(p, 12, 11.5, 1.05);
        break;
    case MenuGlyph::Table:
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 9), QPointF(21, 9));
        p.drawLine(QPointF(3, 14.5), QPointF(21, 14.5));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        break;
    case MenuGlyph::Exit:
        p.drawArc(QRectF(4.5, 5, 15, 15), 120 * 16, 300 * 16);
        p.drawLine(QPointF(12, 3), QPointF(12, 11.5));
        break;
    case MenuGlyph::Picture:
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 2, 2);
        p.drawEllipse(QPointF(8, 9.5), 1.6, 1.6);
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 12.5), QPointF(13.5, 15.5),
                                  QPointF(16, 13.5), QPointF(20, 17.5)}));
        break;
    case MenuGlyph::Help: {
        p.drawEllipse(QPointF(12, 12), 9, 9);
        QPainterPath q;
        q.moveTo(9.2, 9.5);
        q.cubicTo(9.2, 5.8, 15.2, 5.8, 15.2, 9.5);
        q.cubicTo(15.2, 12, 12, 11.8, 12, 14.2);
        p.drawPath(q);
        p.drawPoint(QPointF(12, 17.3));
        break;
    }
    case MenuGlyph::Printer:
        p.drawRect(QRectF(7, 3.5, 10, 5));
        p.drawRoundedRect(QRectF(3, 8.5, 18, 8.5), 1.5, 1.5);
        p.drawRect(QRectF(7, 13.5, 10, 7));
        p.drawLine(QPointF(9, 16.5), QPointF(15, 16.5));
        break;
    case MenuGlyph::Globe:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        break;
    case MenuGlyph::Mail:
        p.drawRoundedRect(QRectF(3, 6, 18, 12.5), 1.5, 1.5);
        p.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(12, 13.5), QPointF(20.5, 7)}));
        break;
    case MenuGlyph::Greeting: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 4, 18, 12), 4, 4);
        p.drawPath(bubble);
        p.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(7, 20.5), QPointF(12, 16)}));
        p.drawLine(QPointF(7.5, 8.5), QPointF(16.5, 8.5));
        p.drawLine(QPointF(7.5, 11.8), QPointF(13.5, 11.8));
        break;
    }
    case MenuGlyph::About:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 10.5), QPointF(12, 17));
        p.drawPoint(QPointF(12, 7.2));
        break;
    case MenuGlyph::Database:
        p.drawEllipse(QRectF(5, 3.5, 14, 5));
        p.drawLine(QPointF(5, 6), QPointF(5, 18));
        p.drawLine(QPointF(19, 6), QPointF(19, 18));
        p.drawArc(QRectF(5, 9.5, 14, 5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(5, 15.5, 14, 5), 180 * 16, 180 * 16);
        break;
    }
    p.restore();
}

namespace {
// Draws the glyph when a button first shows it, at the size and pixel ratio
// asked for, and keeps the few pixmaps it made: building a menu paints nothing.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(MenuGlyph glyph, const QColor& colour) : glyph_(glyph), colour_(colour) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        MenuGlyphPaint(*painter, glyph_, rect, ColourOf(mode));
    }

    // The size is in device pixels; the icon gives the pixmap its pixel ratio.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const QString key =
            QString("%1x%2/%3").arg(size.width()).arg(size.height()).arg(mode == QIcon::Disabled);
        auto found = made_.constFind(key);
        if (found != made_.constEnd()) return *found;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            MenuGlyphPaint(painter, glyph_, QRectF(QPointF(0, 0), QSizeF(size)), ColourOf(mode));
        }
        made_.insert(key, pixmap);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphIconEngine(glyph_, colour_); }

private:
    QColor ColourOf(QIcon::Mode mode) const {
        QColor c = colour_;
        if (mode == QIcon::Disabled) c.setAlpha(90);
        return c;
    }

    MenuGlyph glyph_;
    QColor colour_;
    QHash<QString, QPixmap> made_;
};
}  // namespace

QIcon MenuIcon(MenuGlyph glyph, const QColor& colour) {
    return QIcon(new GlyphIconEngine(glyph, colour));
}

}  // namespace santei::app
