#pragma once
// The guide's chart of the food balance screen (TSet1): who belongs to which
// energy band. Two tabs ("男性", "女性") of age buttons, three band buttons
// with the memo of who they suit, and arrows from the ages to the bands,
// split by activity ("低い", "普通以上"). The arrows are drawn here.
#include <QFrame>
#include <array>

#include "engine/food_balance.h"

class QLabel;
class QPushButton;
class QTabBar;

namespace santei::ui {

class TTekiryouChart : public QFrame {
    Q_OBJECT
public:
    static constexpr int kAgeButtons = 7;   // plTosiB1 .. plTosiB7
    static constexpr int kBands = 3;        // SnSe1B1 .. SnSe1B3
    static constexpr int kArrows = 10;

    explicit TTekiryouChart(QWidget* parent = nullptr);

    // Every age button plain, every arrow in its tab's colour, no band chosen.
    void Reset();
    void TabShow(bool male);
    bool MaleTabShown() const;
    // The age button, band and arrow of a choice take the highlight colour.
    void ChoiceShow(const BalanceChoice& choice);
    // The female tab's stage button (plButton6).
    void StageNameShow(const QString& name);
    int ChosenArrow() const { return arrow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    void ButtonLook(QPushButton* button, bool chosen, bool band);
    QRect AgeRect(int button) const;  // 1..7
    QRect BandRect(int band) const;   // 1..3

    QTabBar* TosiTab_ = nullptr;
    std::array<QPushButton*, kAgeButtons> ageBtn_{};
    std::array<QPushButton*, kBands> bandBtn_{};
    std::array<QLabel*, kBands> bandMemo_{};
    QPushButton* plButton6_ = nullptr;
    int ageButton_ = 0, band_ = 0, arrow_ = 0;
};

}  // namespace santei::ui
