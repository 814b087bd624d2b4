#include "ui/karada_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace santei::ui {

namespace {

// One style for every picture: flat pastel shapes with a soft dark brown
// outline, drawn on a 100 × 100 grid and scaled to the size asked for.
const QColor kOutline(0x5a, 0x3a, 0x22);
const QColor kSkin(0xff, 0xde, 0xbf);
const QColor kCheek(0xff, 0xa8, 0xa8, 170);
constexpr qreal kLine = 3.0;

QPen Outline(qreal width = kLine) {
    return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Backdrop(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 3, 94, 94));
}

// Age groups of the faces, from the picture number.
enum class Age { Child, Teen, Young, Middle, Senior, Old };

struct Face {
    Age age;
    bool female;
};

Face FaceOf(int index) {
    static constexpr Age kAges[] = {Age::Child, Age::Teen, Age::Young, Age::Middle, Age::Senior, Age::Old};
    return {kAges[(index - 1) / 2], index % 2 == 0};
}

QColor HairColour(Age age) {
    switch (age) {
    case Age::Child: return QColor(0x6b, 0x43, 0x23);
    case Age::Teen: return QColor(0x3b, 0x2a, 0x20);
    case Age::Young: return QColor(0x8a, 0x55, 0x2e);
    case Age::Middle: return QColor(0x33, 0x26, 0x1e);
    case Age::Senior: return QColor(0x8c, 0x86, 0x80);
    case Age::Old: return QColor(0xe2, 0xe0, 0xdc);
    }
    return Qt::black;
}

QColor ClothesColour(const Face& f) {
    if (f.female) {
        switch (f.age) {
        case Age::Child: return QColor(0xff, 0x9e, 0xc4);
        case Age::Teen: return QColor(0x5b, 0x6e, 0xb8);  // school blazer
        case Age::Young: return QColor(0xf7, 0xb2, 0x6a);
        case Age::Middle: return QColor(0xc9, 0x8b, 0xd9);
        case Age::Senior: return QColor(0x8f, 0xc7, 0xa8);
        case Age::Old: return QColor(0xd6, 0xa6, 0x8e);
        }
    }
    switch (f.age) {
    case Age::Child: return QColor(0x7f, 0xc8, 0xf0);
    case Age::Teen: return QColor(0x3d, 0x4a, 0x73);  // school jacket
    case Age::Young: return QColor(0x8b, 0xd1, 0x7c);
    case Age::Middle: return QColor(0x6f, 0x8f, 0xd8);
    case Age::Senior: return QColor(0xb8, 0x9c, 0x6e);
    case Age::Old: return QColor(0x9a, 0xa7, 0xb0);
    }
    return Qt::gray;
}

void Shoulders(QPainter& p, const Face& f) {
    QPainterPath body;
    body.moveTo(18, 97);
    body.cubicTo(18, 78, 30, 72, 50, 72);
    body.cubicTo(70, 72, 82, 78, 82, 97);
    body.closeSubpath();
    p.setPen(Outline());
    p.setBrush(ClothesColour(f));
    p.drawPath(body);
    if (!f.female && (f.age == Age::Middle || f.age == Age::Young)) {
        // collar and tie of a working man
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(42, 73), QPointF(50, 82), QPointF(58, 73)}));
        p.setBrush(QColor(0xd9, 0x4f, 0x4f));
        p.drawPolygon(QPolygonF({QPointF(50, 80), QPointF(46, 92), QPointF(50, 97), QPointF(54, 92)}));
    }
}

void HairBehind(QPainter& p, const Face& f) {
    if (!f.female) return;
    p.setPen(Outline());
    p.setBrush(HairColour(f.age));
    if (f.age == Age::Senior || f.age == Age::Old) {
        p.drawEllipse(QRectF(44, 8, 16, 14));  // a bun
        return;
    }
    QPainterPath hair;
    const qreal bottom = f.age == Age::Middle ? 66 : 76;
    hair.moveTo(24, bottom);
    hair.cubicTo(16, 40, 26, 14, 50, 14);
    hair.cubicTo(74, 14, 84, 40, 76, bottom);
    hair.closeSubpath();
    p.drawPath(hair);
}

void HeadAndFace(QPainter& p, const Face& f) {
    const bool child = f.age == Age::Child;
    const QRectF head = child ? QRectF(26, 20, 48, 50) : QRectF(29, 20, 42, 50);
    // ears
    p.setPen(Outline());
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(head.left() - 5, 40, 10, 13));
    p.drawEllipse(QRectF(head.right() - 5, 40, 10, 13));
    p.drawEllipse(head);

    // eyes: bigger and brighter for children
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    const qreal eye = child ? 6.0 : 4.6;
    p.drawEllipse(QPointF(42, 47), eye / 2, eye / 2 + 0.6);
    p.drawEllipse(QPointF(58, 47), eye / 2, eye / 2 + 0.6);
    if (child) {
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(43, 46), 1.1, 1.1);
        p.drawEllipse(QPointF(59, 46), 1.1, 1.1);
    }
    // cheeks
    p.setBrush(kCheek);
    p.drawEllipse(QPointF(37, 56), 4.2, 2.6);
    p.drawEllipse(QPointF(63, 56), 4.2, 2.6);
    // smile
    p.setPen(Outline(2.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(43, 58);
    smile.quadTo(50, 65, 57, 58);
    p.drawPath(smile);

    if (f.age == Age::Old) {
        // laugh lines
        p.setPen(Outline(1.6));
        p.drawLine(QPointF(35, 42), QPointF(39, 41));
        p.drawLine(QPointF(61, 41), QPointF(65, 42));
        p.drawLine(QPointF(45, 30), QPointF(55, 30));
    }
    if (f.age == Age::Senior) {
        // reading glasses
        p.setPen(Outline(2.0));
        p.drawEllipse(QPointF(42, 47), 6.5, 5.5);
        p.drawEllipse(QPointF(58, 47), 6.5, 5.5);
        p.drawLine(QPointF(48.5, 47), QPointF(51.5, 47));
    }
}

void HairFront(QPainter& p, const Face& f) {
    p.setPen(Outline());
    p.setBrush(HairColour(f.age));
    const bool child = f.age == Age::Child;
    const qreal left = child ? 25 : 28, right = child ? 75 : 72;
    QPainterPath hair;
    if (!f.female && f.age == Age::Old) {
        // white hair at the sides only
        hair.moveTo(left, 46);
        hair.cubicTo(left - 1, 34, left + 4, 30, left + 8, 31);
        hair.lineTo(left + 6, 46);
        hair.closeSubpath();
        hair.moveTo(right, 46);
        hair.cubicTo(right + 1, 34, right - 4, 30, right - 8, 31);
        hair.lineTo(right - 6, 46);
        hair.closeSubpath();
        p.drawPath(hair);
        return;
    }
    hair.moveTo(left, 44);
    hair.cubicTo(left - 2, 20, 40, 12, 50, 13);
    hair.cubicTo(60, 12, right + 2, 20, right, 44);
    if (f.female) {
        // a fringe swept to one side
        hair.cubicTo(right - 6, 32, 60, 28, 52, 27);
        hair.cubicTo(46, 32, 38, 34, left, 44);
    } else {
        hair.cubicTo(right - 4, 34, 66, 30, 60, 31);
        hair.lineTo(56, 27);
        hair.lineTo(52, 31);
        hair.cubicTo(44, 30, 36, 31, left, 44);
    }
    hair.closeSubpath();
    p.drawPath(hair);
    if (f.female && f.age == Age::Child) {
        // a ribbon
        p.setBrush(QColor(0xff, 0x5c, 0x8a));
        p.drawPolygon(QPolygonF({QPointF(62, 16), QPointF(74, 10), QPointF(72, 24)}));
        p.drawPolygon(QPolygonF({QPointF(62, 16), QPointF(52, 8), QPointF(54, 22)}));
        p.drawEllipse(QPointF(62, 16), 3, 3);
    }
}

void DrawFace(QPainter& p, int index) {
    const Face f = FaceOf(index);
    Backdrop(p, f.female ? QColor(0xff, 0xe8, 0xef) : QColor(0xe3, 0xef, 0xff));
    HairBehind(p, f);
    Shoulders(p, f);
    HeadAndFace(p, f);
    HairFront(p, f);
}

void DrawBaby(QPainter& p) {
    Backdrop(p, QColor(0xff, 0xf4, 0xc9));
    // wrap
    p.setPen(Outline());
    p.setBrush(QColor(0xb9, 0xe3, 0xf7));
    QPainterPath wrap;
    wrap.moveTo(20, 97);
    wrap.cubicTo(18, 70, 34, 66, 50, 66);
    wrap.cubicTo(66, 66, 82, 70, 80, 97);
    wrap.closeSubpath();
    p.drawPath(wrap);
    // a round head with a curl on top
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(24, 18, 52, 52));
    p.setBrush(Qt::NoBrush);
    QPainterPath curl;
    curl.moveTo(48, 20);
    curl.cubicTo(44, 10, 56, 8, 55, 15);
    curl.cubicTo(54, 19, 49, 17, 51, 14);
    p.drawPath(curl);
    // sleeping eyes and a small mouth
    p.setPen(Outline(2.6));
    QPainterPath eyes;
    eyes.moveTo(37, 45);
    eyes.quadTo(41, 49, 45, 45);
    eyes.moveTo(55, 45);
    eyes.quadTo(59, 49, 63, 45);
    p.drawPath(eyes);
    p.setPen(Qt::NoPen);
    p.setBrush(kCheek);
    p.drawEllipse(QPointF(35, 54), 4.6, 3);
    p.drawEllipse(QPointF(65, 54), 4.6, 3);
    p.setBrush(QColor(0xe0, 0x6c, 0x6c));
    p.drawEllipse(QPointF(50, 57), 2.6, 2.2);
}

// A tape measure around a waist, with a sign: a check mark when all is
// well, an exclamation mark when the waist is above the limit.
void DrawWaist(QPainter& p, bool warning) {
    Backdrop(p, warning ? QColor(0xff, 0xe4, 0xd6) : QColor(0xe2, 0xf6, 0xe0));
    // body
    p.setPen(Outline());
    p.setBrush(QColor(0xff, 0xe9, 0xd2));
    QPainterPath body;
    const qreal bulge = warning ? 10 : 0;
    body.moveTo(32, 18);
    body.cubicTo(30 - bulge, 45, 30 - bulge, 62, 34, 88);
    body.lineTo(66, 88);
    body.cubicTo(70 + bulge, 62, 70 + bulge, 45, 68, 18);
    body.closeSubpath();
    p.drawPath(body);
    // tape
    p.setBrush(QColor(0xff, 0xd2, 0x3f));
    const QRectF tape(28 - bulge, 48, 44 + 2 * bulge, 10);
    p.drawRoundedRect(tape, 3, 3);
    p.setPen(Outline(1.4));
    for (qreal x = tape.left() + 5; x < tape.right() - 2; x += 5)
        p.drawLine(QPointF(x, 48), QPointF(x, 52));
    // sign
    const QPointF centre(76, 26);
    p.setPen(Outline());
    if (warning) {
        p.setBrush(QColor(0xf0, 0x5a, 0x3c));
        p.drawPolygon(QPolygonF({QPointF(76, 8), QPointF(94, 40), QPointF(58, 40)}));
        p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(76, 19), QPointF(76, 29));
        p.drawPoint(QPointF(76, 35));
    } else {
        p.setBrush(QColor(0x4c, 0xb8, 0x5a));
        p.drawEllipse(centre, 15, 15);
        p.setPen(QPen(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(69, 26), QPointF(74, 32), QPointF(84, 20)}));
    }
}

// A figure of thick rounded strokes: sitting, walking or running.
void DrawActivity(QPainter& p, int level) {
    static const QColor kBack[] = {QColor(0xe8, 0xf0, 0xff), QColor(0xe4, 0xf7, 0xe4),
                                   QColor(0xff, 0xec, 0xd9)};
    static const QColor kBody[] = {QColor(0x5b, 0x7f, 0xd1), QColor(0x3f, 0xa3, 0x5b),
                                   QColor(0xe8, 0x7b, 0x2e)};
    Backdrop(p, kBack[level]);
    const QPen limb(kBody[level], 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto stroke = [&](std::initializer_list<QPointF> points) {
        p.setPen(limb);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF(points));
    };
    if (level == 0) {
        // a chair, and a person sitting on it with a cup
        p.setPen(Outline());
        p.setBrush(QColor(0xc8, 0x9a, 0x6a));
        p.drawRoundedRect(QRectF(24, 60, 40, 7), 2, 2);
        p.drawRoundedRect(QRectF(24, 28, 7, 38), 2, 2);
        p.drawLine(QPointF(28, 67), QPointF(28, 86));
        p.drawLine(QPointF(60, 67), QPointF(60, 86));
        stroke({QPointF(40, 34), QPointF(40, 56), QPointF(60, 56), QPointF(62, 80)});
        stroke({QPointF(40, 40), QPointF(54, 46), QPointF(62, 40)});
        p.setPen(Outline());
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(60, 32, 10, 11), 2, 2);
        p.setBrush(kSkin);
        p.drawEllipse(QPointF(41, 22), 9, 9);
    } else if (level == 1) {
        stroke({QPointF(50, 34), QPointF(50, 60)});
        stroke({QPointF(50, 60), QPointF(40, 74), QPointF(36, 88)});
        stroke({QPointF(50, 60), QPointF(58, 74), QPointF(64, 86)});
        stroke({QPointF(50, 40), QPointF(40, 52), QPointF(38, 60)});
        stroke({QPointF(50, 40), QPointF(60, 50), QPointF(66, 54)});
        p.setPen(Outline());
        p.setBrush(kSkin);
        p.drawEllipse(QPointF(50, 22), 9, 9);
    } else {
        stroke({QPointF(46, 34), QPointF(54, 58)});
        stroke({QPointF(54, 58), QPointF(40, 68), QPointF(32, 82)});
        stroke({QPointF(54, 58), QPointF(68, 70), QPointF(62, 86)});
        stroke({QPointF(48, 40), QPointF(34, 44), QPointF(28, 36)});
        stroke({QPointF(48, 40), QPointF(62, 48), QPointF(72, 40)});
        // speed lines
        p.setPen(QPen(kBody[level].lighter(130), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 50), QPointF(26, 50));
        p.drawLine(QPointF(10, 60), QPointF(24, 60));
        p.drawLine(QPointF(16, 70), QPointF(26, 70));
        p.setPen(Outline());
        p.setBrush(kSkin);
        p.drawEllipse(QPointF(48, 22), 9, 9);
    }
}

void Draw(QPainter& p, int index) {
    if (index == kBabyPicture) DrawBaby(p);
    else if (index <= 12) DrawFace(p, index);
    else if (index == kWaistFinePicture) DrawWaist(p, false);
    else if (index == kWaistWarningPicture) DrawWaist(p, true);
    else DrawActivity(p, index - 15);
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(int index) : index_(index) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const int side = qMin(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 100.0, side / 100.0);
        Draw(*painter, index_);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // `size` counts device pixels here.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        if (scale <= 0) scale = 1;
        return KaradaPicture(index_, qRound(qMin(size.width(), size.height()) / scale), scale);
    }
    QIconEngine* clone() const override { return new PictureEngine(index_); }

private:
    int index_;
};

}  // namespace

QPixmap KaradaPicture(int index, int size, qreal devicePixelRatio) {
    if (index < 0 || index >= kPictureCount || size <= 0) return {};
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(pixels / 100.0, pixels / 100.0);
        Draw(p, index);
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QIcon KaradaIcon(int index) {
    if (index < 0 || index >= kPictureCount) return {};
    return QIcon(new PictureEngine(index));
}

}  // namespace santei::ui
