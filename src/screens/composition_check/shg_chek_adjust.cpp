/*
 * Builds a narrow column with a digit readout, a slider and four nudge buttons, and turns what the
 * user does there into signals; it changes no grams itself. Positions set by the program go
 * through SliderSet, which raises a flag so that they update the digits without being reported as
 * a user's move. One event filter watches both the slider, for focus, and the nudge boxes, for
 * hovering.
 */
#include "screens/composition_check/shg_chek_adjust.h"

#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/food_check.h"

namespace santei::ui {

ShgChekAdjust::ShgChekAdjust(QWidget* parent) : QWidget(parent) {
    setObjectName("ShgChekAdjust");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    digits_ = new QLabel(this);
    digits_->setObjectName("DgBarDigits");
    digits_->setAlignment(Qt::AlignCenter);
    digits_->setStyleSheet("background: #000000; color: #7CFC00; font-weight: bold; padding: 1px;");
    layout->addWidget(digits_);

    DgBar = new QSlider(Qt::Vertical, this);
    DgBar->setObjectName("DgBar");
    DgBar->setRange(0, kCheckSliderMax);
    DgBar->setSingleStep(kCheckSliderStep);
    DgBar->setPageStep(kCheckSliderStep);
    DgBar->setTickPosition(QSlider::TicksBothSides);
    DgBar->setTickInterval(50);
    DgBar->setToolTip(QStringLiteral("選択中の食品群の g を変えます。"));
    // Focus changes have no signal of their own in QSlider, so they are picked up in eventFilter.
    DgBar->installEventFilter(this);
    layout->addWidget(DgBar, 1, Qt::AlignHCenter);
    // The digits follow every change of value, while SliderMoved is held back as long as placing_
    // is set.
    connect(DgBar, &QSlider::valueChanged, this, [this](int value) {
        digits_->setText(QString::number(value));
        if (!placing_) emit SliderMoved(value);
    });
    // The slider already stands at its starting value and valueChanged has not fired, so the
    // readout is filled by hand once.
    digits_->setText(QString::number(DgBar->value()));

    UpDnDispBtn = new QCheckBox(QStringLiteral("dp"), this);
    UpDnDispBtn->setObjectName("UpDnDispBtn");
    UpDnDispBtn->setToolTip(QStringLiteral("E・P・F・C の増減ボタンを表示します。"));
    layout->addWidget(UpDnDispBtn);
    connect(UpDnDispBtn, &QCheckBox::toggled, this, [this] { UpDown_Dispset(); });

    nudges_ = new QWidget(this);
    auto* nudgeLayout = new QVBoxLayout(nudges_);
    nudgeLayout->setContentsMargins(0, 0, 0, 0);
    nudgeLayout->setSpacing(2);
    nudgeLayout->addWidget(NudgeButton("UpDown_E", "E", 0));
    nudgeLayout->addWidget(NudgeButton("UpDown_P", "P", 1));
    nudgeLayout->addWidget(NudgeButton("UpDown_F", "F", 2));
    nudgeLayout->addWidget(NudgeButton("UpDown_C", "C", 3));
    layout->addWidget(nudges_);
    // The box starts unticked and toggled has not fired yet, so the nudge buttons are hidden here.
    // This has to come after nudges_ is created.
    UpDown_Dispset();
    setFixedWidth(64);
}

// One nudge button: a caption beside an up and a down arrow.
QWidget* ShgChekAdjust::NudgeButton(const char* name, const char* caption, int tag) {
    auto* box = new QWidget(nudges_);
    box->setObjectName(name);
    // Read back in eventFilter, where having this property marks the widget as a nudge box and its
    // value says which one is hovered.
    box->setProperty("tag", tag);
    box->setAttribute(Qt::WA_Hover);
    box->installEventFilter(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    auto* label = new QLabel(QString::fromUtf8(caption), box);
    label->setStyleSheet("font-weight: bold;");
    row->addWidget(label);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    // Up comes first because the vertical layout stacks the arrows from the top.
    for (bool up : {true, false}) {
        auto* b = new QToolButton(box);
        b->setObjectName(up ? "Up" : "Down");
        b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(28, 14);
        // Holding an arrow down repeats clicked, so Nudged is emitted again and again until it is
        // released.
        b->setAutoRepeat(true);
        connect(b, &QToolButton::clicked, this, [this, tag, up] { emit Nudged(tag, up); });
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    return box;
}

// Sets the arrow-key and page steps together, so both move the bar by the same amount. A position
// outside the range is clamped by the slider, so SliderPosition may then differ from what was
// passed.
void ShgChekAdjust::SliderSet(int position, int step) {
    // The valueChanged handler runs inside setValue, so the flag has to be up before that call and
    // may drop right after it.
    placing_ = true;
    DgBar->setSingleStep(step);
    DgBar->setPageStep(step);
    DgBar->setValue(position);
    placing_ = false;
}

int ShgChekAdjust::SliderPosition() const { return DgBar->value(); }
bool ShgChekAdjust::SliderHasFocus() const { return DgBar->hasFocus(); }

void ShgChekAdjust::PointerToThumb() {
    QStyleOptionSlider option;
    option.initFrom(DgBar);
    option.orientation = Qt::Vertical;
    option.minimum = DgBar->minimum();
    option.maximum = DgBar->maximum();
    option.sliderPosition = DgBar->value();
    option.sliderValue = DgBar->value();
    option.tickPosition = DgBar->tickPosition();
    const QRect thumb =
        DgBar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, DgBar);
    QCursor::setPos(DgBar->mapToGlobal(thumb.center()));
}

// Reads the tick box afresh, so it serves both the first layout and each later toggle.
void ShgChekAdjust::UpDown_Dispset() { nudges_->setVisible(UpDnDispBtn->isChecked()); }

bool ShgChekAdjust::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DgBar && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        emit SliderFocus(event->type() == QEvent::FocusIn);
    if (event->type() == QEvent::Enter && watched->property("tag").isValid() && watched != DgBar)
        emit NudgeHovered(watched->property("tag").toInt());
    // The events are only observed: the base class lets them go on, so the slider and the boxes
    // still handle them as usual.
    return QWidget::eventFilter(watched, event);
}

}  // namespace santei::ui
