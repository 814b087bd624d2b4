#pragma once
// The floating file panel of the target calculation screen: one of its pages
// at a time ("算定ﾌｧｲﾙ", "約束食事箋用", "算定法の確認"). The last page holds
// the method memo and the calculation memo that every calculation rewrites.
#include <QFrame>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace santei::ui {

class TSanteiFilePanel : public QFrame {
    Q_OBJECT
public:
    explicit TSanteiFilePanel(QWidget* parent = nullptr);

    // Shows only page `tag` with its caption as the panel's title.
    void PageShow(int tag);
    int Page() const;
    QPushButton* PageButton(int tag) const;  // where the pointer goes

    void MemosClear();
    void MethodMemoSet(const std::vector<std::string>& lines, unsigned color);
    void MethodMemoAppend(const std::string& text);  // scrolled to its end
    void CalcMemoSet(const std::vector<std::string>& lines);
    QString MethodMemoText() const;
    QString CalcMemoText() const;
    int MethodMemoHeight() const;
    void MethodMemoHeightSet(int height);

signals:
    void BackClicked();

private:
    QLabel* title_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QPushButton* SReBtn = nullptr;
    QPushButton* sasikomi_SanshouBtn = nullptr;
    QPushButton* MemCallBtn0 = nullptr;
    QPushButton* MenCallBtn1 = nullptr;
    QPlainTextEdit* CMemo0 = nullptr;
    QPlainTextEdit* CMemo1 = nullptr;
};

}  // namespace santei::ui
