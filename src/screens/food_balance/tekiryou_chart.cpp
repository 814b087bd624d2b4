/*
 * Draws a chart that leads from an age group over the activity level to one of three energy bands,
 * with a tab for each sex. The buttons are real widgets positioned by hand, while the arrows
 * between them are painted from the same rectangle functions, so both move together on resizing.
 * ChoiceShow stores a button, band and arrow number and highlights them; these numbers count from
 * 1, and 0 means no choice. Place sets geometry and visibility, and paintEvent adds the arrows of
 * the shown tab.
 */
#include "screens/food_balance/tekiryou_chart.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <cmath>

#include "ui/colors.h"

namespace santei::ui {

namespace {

// Blue is the highest of the three colour bytes: this is red AC, green AC, blue FF, a light blue,
// and the female value is a pale pink. Both are darkened before drawing.
constexpr std::uint32_t kMaleArrowColour = 0x00FFACAC;
constexpr std::uint32_t kFemaleArrowColour = 0x00FFDFFF;

// Where each age button sits in its tab (slot from the top) and its caption.
struct AgeButton {
    const char* name;
    const char* caption;
    bool male;
    int slot;
};
// Index i describes button number i + 1. The order follows the numbers, not the position: button 2
// stands lowest on the male tab, in slot 3.
constexpr AgeButton kAgeButtonsOf[TTekiryouChart::kAgeButtons] = {
    {"plTosiB1", "6歳～9歳", true, 0},
    {"plTosiB2", "70歳以上", true, 3},
    {"plTosiB3", "10歳～11歳", true, 1},
    {"plTosiB4", "12歳～17歳\n18歳～69歳", true, 2},
    {"plTosiB5", "6歳～9歳\n10歳～11歳", false, 0},
    {"plTosiB6", "70歳以上", false, 2},
    {"plTosiB7", "12歳～17歳\n18歳～69歳", false, 1},
};
// The male tab fills four slots. The female tab has three age buttons, and Place puts the stage
// button into the fourth.
constexpr int kSlots = 4;

// Arrow n (1..10): from an age button to a band, for an activity (0 any,
// 1 low, 2 normal or above).
struct Arrow {
    int button, band, activity;
};
// The entry at index 0 lets arrow numbers serve directly as indexes. Arrow 3 is {2, 2, 2}: from
// button 2, for normal or higher activity, to band 2. A button with two arrows has one for each
// activity level.
constexpr Arrow kArrowsOf[TTekiryouChart::kArrows + 1] = {
    {0, 0, 0},                                                  // unused
    {1, 1, 0}, {2, 1, 1}, {2, 2, 2}, {3, 2, 0}, {4, 2, 1}, {4, 3, 2},  // male
    {5, 1, 0}, {6, 1, 0}, {7, 1, 1}, {7, 2, 2},                         // female
};

struct Band {
    const char* name;
    const char* caption;
    const char* memo;
};
constexpr Band kBandsOf[TTekiryouChart::kBands] = {
    {"SnSe1B1", "1400\n ～2000\nkcal",
     "6歳～9歳の子供・\n身体活動の低い・\n（高齢者を含む）\n　　　女性"},
    {"SnSe1B2", "基本形　\n2200\n ±200\nkcal",
     "ほとんどの女性・\n身体活動の低い・\n（高齢者を含む）\n　　　男性"},
    {"SnSe1B3", "2400 \n～3000\nkcal", "12歳以上の\nほとんどの男性"},
};

// Tied to the order of kArrowsOf, where 1 to 6 start at male buttons and 7 to 10 at female ones.
// An arrow inserted in the table shifts this limit.
bool ArrowOnMaleTab(int arrow) { return arrow <= 6; }

}  // namespace

TTekiryouChart::TTekiryouChart(QWidget* parent) : QFrame(parent) {
    setObjectName("TSet1");
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(430, 300);
    TosiTab_ = new QTabBar(this);
    TosiTab_->setObjectName("TosiTab");
    TosiTab_->addTab(QString::fromUtf8("男性"));
    TosiTab_->addTab(QString::fromUtf8("女性"));
    // Connected after the tabs are added, because adding the first one already changes the current
    // index, and Place would then use buttons that have not been created.
    connect(TosiTab_, &QTabBar::currentChanged, this, [this](int) { Place(); });
    for (int i = 0; i < kAgeButtons; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(kAgeButtonsOf[i].caption), this);
        button->setObjectName(kAgeButtonsOf[i].name);
        // The buttons serve as display boxes, so they stay out of the keyboard's tab order.
        button->setFocusPolicy(Qt::NoFocus);
        ageBtn_[i] = button;
    }
    plButton6_ = new QPushButton(this);
    plButton6_->setObjectName("plButton6");
    plButton6_->setFocusPolicy(Qt::NoFocus);
    plButton6_->setStyleSheet("QPushButton { background: #fff0f6; border: 1px dashed #d07aa0;"
                              " border-radius: 4px; color: #a0305c; font-weight: bold; }");
    for (int b = 0; b < kBands; ++b) {
        auto* button = new QPushButton(QString::fromUtf8(kBandsOf[b].caption), this);
        button->setObjectName(kBandsOf[b].name);
        button->setFocusPolicy(Qt::NoFocus);
        bandBtn_[b] = button;
        auto* memo = new QLabel(QString::fromUtf8(kBandsOf[b].memo), this);
        memo->setObjectName(QString("SnSe1M%1").arg(b + 1));
        QFont small = memo->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        memo->setFont(small);
        memo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        bandMemo_[b] = memo;
    }
    Reset();
}

void TTekiryouChart::ButtonLook(QPushButton* button, bool chosen, bool band) {
    const QString highlight = BgrColor(HighlightColour).name();
    // The middle band has red lettering, in a darker shade when it is chosen. The band argument
    // has no effect on a chosen button, as that case is decided first.
    const bool red = button == bandBtn_[1];
    QString sheet;
    if (chosen) {
        sheet = QString("QPushButton { background: %1; color: %2; border: 2px solid #a04010;"
                        " border-radius: 4px; font-weight: bold; }")
                    .arg(highlight, red ? "#8b0000" : "white");
    } else if (band) {
        // transparent on the button face
        sheet = QString("QPushButton { background: transparent; color: %1; border: 1px solid #8a8a8a;"
                        " border-radius: 4px; }")
                    .arg(red ? "#d00000" : palette().color(QPalette::ButtonText).name());
    } else {
        sheet = "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
                " stop:1 #c8d6ef); border: 1px solid #7d93c0; border-radius: 4px; }";
    }
    button->setStyleSheet(sheet);
    button->setProperty("chosen", chosen);
}

void TTekiryouChart::Reset() {
    ageButton_ = band_ = arrow_ = 0;
    for (QPushButton* b : ageBtn_) ButtonLook(b, false, false);
    for (QPushButton* b : bandBtn_) ButtonLook(b, false, true);
    update();
}

void TTekiryouChart::TabShow(bool male) {
    TosiTab_->setCurrentIndex(male ? 0 : 1);
    // Called directly as well, because setCurrentIndex sends no signal when the tab is already the
    // current one.
    Place();
}

bool TTekiryouChart::MaleTabShown() const { return TosiTab_->currentIndex() == 0; }

void TTekiryouChart::ChoiceShow(const BalanceChoice& choice) {
    // Clears the previous highlight before the new numbers are stored. A number outside its range
    // marks no button, and paintEvent tests the arrow number in the same way.
    Reset();
    ageButton_ = choice.ageButton;
    band_ = choice.band;
    arrow_ = choice.arrow;
    if (ageButton_ >= 1 && ageButton_ <= kAgeButtons) ButtonLook(ageBtn_[ageButton_ - 1], true, false);
    if (band_ >= 1 && band_ <= kBands) ButtonLook(bandBtn_[band_ - 1], true, true);
    update();
}

void TTekiryouChart::StageNameShow(const QString& name) {
    plButton6_->setText(name);
    // The name decides through Place whether the button is seen: an empty one hides it.
    Place();
}

QRect TTekiryouChart::AgeRect(int button) const {
    // The 26 pixels leave room for the activity heading. In a chart of 430 x 300 with the tabs
    // ending at 30, top is 56, a slot is 59 high and the button 49 high and 120 wide, so button 1
    // starts at y = 61.
    const int top = TosiTab_->geometry().bottom() + 26;
    const int slotHeight = (height() - top - 6) / kSlots;
    const int h = std::min(60, slotHeight - 10);
    const int w = std::max(100, width() * 28 / 100);
    const int y = top + kAgeButtonsOf[button - 1].slot * slotHeight + (slotHeight - h) / 2;
    return QRect(8, y, w, h);
}

QRect TTekiryouChart::BandRect(int band) const {
    // Works like AgeRect with three slots and no heading. For the same 430 x 300 chart, top is 38,
    // a slot is 85 and the box 77 high, so band 2 starts at x = 236, y = 127.
    const int top = TosiTab_->geometry().bottom() + 8;
    const int slotHeight = (height() - top - 6) / kBands;
    const int h = std::min(78, slotHeight - 8);
    const int w = std::max(74, width() * 17 / 100);
    const int x = width() * 55 / 100;
    return QRect(x, top + (band - 1) * slotHeight + (slotHeight - h) / 2, w, h);
}

void TTekiryouChart::Place() {
    TosiTab_->setGeometry(6, 4, TosiTab_->sizeHint().width(), TosiTab_->sizeHint().height());
    const bool male = MaleTabShown();
    for (int i = 0; i < kAgeButtons; ++i) {
        ageBtn_[i]->setGeometry(AgeRect(i + 1));
        ageBtn_[i]->setVisible(kAgeButtonsOf[i].male == male);
    }
    QRect stage = AgeRect(5);
    // Buttons 7 and 6 are in slots 1 and 2. Adding their distance to the top of button 6 gives
    // slot 3, just below it.
    stage.moveTop(AgeRect(6).top() + (AgeRect(6).top() - AgeRect(7).top()));
    plButton6_->setGeometry(stage);
    // Belongs to the female tab and needs a name set by StageNameShow.
    plButton6_->setVisible(!male && !plButton6_->text().isEmpty());
    for (int b = 0; b < kBands; ++b) {
        const QRect r = BandRect(b + 1);
        bandBtn_[b]->setGeometry(r);
        bandMemo_[b]->setGeometry(r.right() + 8, r.top() - 6, width() - r.right() - 12, r.height() + 12);
    }
    // Moving the child widgets does not by itself redraw the arrows, which depend on the same
    // rectangles and the shown tab.
    update();
}

void TTekiryouChart::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Place();
}

void TTekiryouChart::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool male = MaleTabShown();
    const int arrowLeft = AgeRect(1).right() + 4;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(arrowLeft, TosiTab_->geometry().bottom() + 4, BandRect(1).left() - arrowLeft, 18),
               Qt::AlignCenter, QString::fromUtf8("活動量"));

    auto draw = [&](int n, bool chosen) {
        const Arrow& a = kArrowsOf[n];
        const QRect from = AgeRect(a.button), to = BandRect(a.band);
        // Separates the two arrows that leave one button: low activity starts 9 pixels above the
        // middle, normal 9 below. Integer division leaves a shift of 4 at the band end.
        const int split = a.activity == 1 ? -9 : a.activity == 2 ? 9 : 0;
        const QPointF start(from.right() + 2, from.center().y() + split);
        const QPointF end(to.left() - 3, to.center().y() + split / 2);
        const QColor colour = chosen ? BgrColor(HighlightColour)
                                     : BgrColor(ArrowOnMaleTab(n) ? kMaleArrowColour
                                                                  : kFemaleArrowColour)
                                           .darker(135);
        p.setPen(QPen(colour, chosen ? 4 : 2.5, Qt::SolidLine, Qt::RoundCap));
        // a split arrow runs straight long enough to carry its activity label
        const QPointF bend(start.x() + (a.activity != 0 ? 54 : 24), start.y());
        QPainterPath path(start);
        path.lineTo(bend);
        path.lineTo(end);
        p.drawPath(path);
        // the head
        const double angle = std::atan2(end.y() - bend.y(), end.x() - bend.x());
        const double size = chosen ? 12 : 9;
        QPolygonF head;
        // The tip is the end point, and the two rear corners lie 0.45 radians to either side of
        // the last segment. For a level arrow of size 9 they are about 8.1 pixels back and 3.9 up
        // and down.
        head << end << end - QPointF(size * std::cos(angle - 0.45), size * std::sin(angle - 0.45))
             << end - QPointF(size * std::cos(angle + 0.45), size * std::sin(angle + 0.45));
        p.setBrush(colour);
        p.drawPolygon(head);
        // Without this the next arrow's bent path would be filled as well as stroked.
        p.setBrush(Qt::NoBrush);
        if (a.activity != 0) {
            QFont small = font();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            p.setFont(small);
            p.setPen(chosen ? QColor(0xa0, 0x40, 0x10) : palette().color(QPalette::WindowText));
            const QString text = QString::fromUtf8(a.activity == 1 ? "低い" : "普通以上");
            // The low label stands above its line and the other below, so the labels of a pair do
            // not collide.
            const QRectF label(start.x() + 2, a.activity == 1 ? start.y() - 17 : start.y() + 2, 60, 15);
            p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
            p.setFont(font());
        }
    };
    // The chosen arrow is left out here and drawn last, so that the others cannot cover it. If it
    // belongs to the other tab, it is not drawn.
    for (int n = 1; n <= kArrows; ++n)
        if (ArrowOnMaleTab(n) == male && n != arrow_) draw(n, false);
    if (arrow_ >= 1 && arrow_ <= kArrows && ArrowOnMaleTab(arrow_) == male) draw(arrow_, true);
}

}  // namespace santei::ui
