#pragma once
// The body comment frame: four panels of two lines each about the person on
// screen, from the body evaluation (height, weight and standard weight; BMI
// and build; energy at the current and standard weight; the waist), each
// with a picture. Shown by the individual input screen and the food balance
// screen.
#include <QFrame>
#include <array>

#include "engine/engine_state.h"

class QLabel;

namespace santei::ui {

class TTKaradaComFm : public QFrame {
    Q_OBJECT
public:
    explicit TTKaradaComFm(EngineState& state, QWidget* parent = nullptr);

    // Clears the panels for a new person.
    void KaradaCom_Init();
    // Empties every panel and the activity label and sets the font sizes
    // (one point smaller on a small screen).
    void KaradaCom_Clear();
    // The comment on the current body evaluation; nothing for an empty name.
    void KaradaCom_set(const QString& name, const QString& activityText);
    // Each panel a quarter of the frame's height.
    void FrameResize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        QFrame* frame = nullptr;
        QLabel* picture = nullptr;
        QLabel* line1 = nullptr;
        QLabel* line2 = nullptr;
        int pictureIndex = -1;
    };
    void PictureShow(Panel& panel);

    EngineState& state_;
    std::array<Panel, 4> panels_;
    QLabel* Pc2Lbl_ = nullptr;
};

}  // namespace santei::ui
