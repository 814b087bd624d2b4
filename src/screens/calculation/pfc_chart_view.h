#pragma once
// The PFC balance chart as a control: it draws the text it is given
// ("15.2:24.8:60.0", protein : fat : carbohydrate) with RadarPfcText at its
// own size, and again whenever its size changes. Until it gets a text it
// shows nothing.
#include <QLabel>
#include <QString>

namespace santei::ui {

class PfcChartView : public QLabel {
    Q_OBJECT
public:
    PfcChartView(const QString& title, QWidget* parent = nullptr);

    void ChartTextSet(const QString& text);
    const QString& ChartText() const { return text_; }
    // Whether a chart is shown (a text was given).
    bool Drawn() const { return drawn_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();

    QString title_;
    QString text_;
    bool drawn_ = false;
};

}  // namespace santei::ui
