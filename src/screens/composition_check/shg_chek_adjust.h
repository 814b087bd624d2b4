#pragma once
// The controls that change grams without typing: the digit bar DgBar (a
// vertical slider 0..600 with its value in digits above it) for the
// selected row, and the four nudge buttons that move the rows of energy,
// protein, fat or carbohydrate up or down a step, shown when "dp" is ticked.
#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;

namespace santei::ui {

class ShgChekAdjust : public QWidget {
    Q_OBJECT
public:
    explicit ShgChekAdjust(QWidget* parent = nullptr);

    // The program places the bar: no SliderMoved follows.
    void SliderSet(int position, int step);
    int SliderPosition() const;
    bool SliderHasFocus() const;
    // Moves the pointer onto the bar's thumb.
    void PointerToThumb();
    // Shows or hides the nudge buttons as "dp" says.
    void UpDown_Dispset();

signals:
    // The user moved the bar.
    void SliderMoved(int position);
    // The bar got (true) or lost (false) the focus.
    void SliderFocus(bool in);
    // Nudge button `tag` (0..3): up or down; hovered.
    void Nudged(int tag, bool up);
    void NudgeHovered(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* NudgeButton(const char* name, const char* caption, int tag);

    QSlider* DgBar = nullptr;
    QLabel* digits_ = nullptr;
    QCheckBox* UpDnDispBtn = nullptr;
    QWidget* nudges_ = nullptr;
    bool placing_ = false;
};

}  // namespace santei::ui
