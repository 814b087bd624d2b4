#pragma once
// The pictures of the meal survey sheet, drawn rather than loaded: a meal
// tray with its places and writing lines (TTrayFm), the snack panel, and the
// spinning top of the food balance guide (KomaImg). They are sized by their
// layout and redraw at any size, so the printed sheet stays sharp.
#include <QColor>
#include <QFrame>
#include <QString>
#include <array>

namespace santei::ui {

// The colours of the five categories (主食, 副菜, 主菜, 乳製品, 果物), the same
// as the serving table of the food balance screen.
QColor CategoryColour(int category);

// One meal on a tray: places "主食", "主菜", "副菜1", "副菜2", "乳製品", "果物",
// each with ruled lines to write the dishes on, and numbered lines under
// the tray for what does not fit a place.
class TTrayFm : public QFrame {
    Q_OBJECT
public:
    TTrayFm(const QString& title, QWidget* parent = nullptr);
    QString Title() const { return title_; }
    static constexpr std::array<const char*, 6> kPlaces{"主食", "主菜", "副菜1", "副菜2",
                                                         "乳製品", "果物"};

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
};

// The snack panel "間食": a title and numbered writing lines with a column
// for the time.
class TSnackPnL : public QFrame {
    Q_OBJECT
public:
    explicit TSnackPnL(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The spinning top of the food balance guide: water and tea as its axis,
// then 主食, 副菜, 主菜 from the top, and 牛乳・乳製品 beside 果物 at its foot.
class KomaImg : public QFrame {
    Q_OBJECT
public:
    explicit KomaImg(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {150, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace santei::ui
