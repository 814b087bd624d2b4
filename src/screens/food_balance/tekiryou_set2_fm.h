#pragma once
// The frame of the food balance screen (TTekiryouSet2Fm): the serving table
// of the food balance guide with its six picture buttons, the guide's chart,
// a comment page (why a row was preselected, the pregnancy or lactation
// additions) and the target page with the editable target row, its
// confirmation panel and the dish examples button.
#include <QFrame>
#include <QString>
#include <array>

#include "engine/engine_state.h"
#include "engine/food_balance.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace santei::ui {

class StringGrid;
class TTekiryouChart;

class TTekiryouSet2Fm : public QFrame {
    Q_OBJECT
public:
    enum Page { kCommentPage = 0, kTargetPage = 1 };

    explicit TTekiryouSet2Fm(EngineState& state, QWidget* parent = nullptr);

    void FrameInit();
    // Preselection for the person: the chart, the table by age, the row of
    // the energy and the comment (mode 3 by person, 4 by target energy).
    void Tek_DispMain(const PersonHeader& person, int mode, int energy);
    // An existing food balance text into the target row.
    void Tek_DispMokStr(const std::string& text);
    void Disp_Init();
    void Ms_Grd1DataSet(int age);
    // The target row of the serving table's current row for the person.
    BalanceTarget Ms_Grd1CommaStr() const;
    // Double-click or Enter on the serving table: the row becomes the target
    // row, after a question when the target row holds other data.
    void Grd1TwoGrd1_Check();
    void Ms_Grd2Show(bool copy);
    bool Ms_Grd2HenkouCk(const BalanceTarget& next) const;
    // Enter left the last cell of the target row: ranges stored with "～";
    // true when the row is complete and valid.
    bool Ms_Grd2_InpCheck();
    void SentakuMsj1(int mode, int row);
    void SentakuMsj2(int kind);
    void Ms_Grd1_InpStart();
    void PnL1_sizeSet();
    void HelpDfn(int tag);
    void PageShow(Page page);

    // The target row as it stands, and the food balance text of it.
    BalanceTarget TargetCells() const;
    // False after a message when a cell is neither a number nor a range;
    // otherwise the ranges are stored with "～" and the text is given.
    bool TargetText(std::string& text);
    bool InputActive() const { return inputActive_; }

signals:
    // The target row was completed with Enter.
    void RowCompleted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* TablePart();
    QWidget* CommentPage();
    QWidget* TargetPage();
    void Grd2KeyDown(int& key);
    void EditorWatch();
    void ConfirmShow(const BalanceTarget& next);
    void ConfirmAnswer(bool replace);
    void TargetRowSet(const BalanceTarget& cells);
    void RSansouBtnClick();

    EngineState& state_;
    PersonHeader person_;
    bool inputActive_ = false;
    BalanceTarget pending_{};   // the row waiting for the question's answer

    QWidget* Grd1PnL_ = nullptr;
    std::array<QPushButton*, kBalanceColCount> headBtn_{};  // RplB0 .. RPlb5
    StringGrid* Ms_Grd1 = nullptr;
    TTekiryouChart* TSet1 = nullptr;
    QTabWidget* PageCtl_ = nullptr;
    QPushButton* ComBtn_ = nullptr;
    QLabel* MesText = nullptr;
    QPlainTextEdit* TrsPnLBaby = nullptr;
    StringGrid* Ms_Grd2 = nullptr;
    QLabel* HintLbl1_ = nullptr;
    QLabel* HintLbl2_ = nullptr;
    QFrame* MChangeCkBtn = nullptr;
    QLabel* MChangeText_ = nullptr;
    QPushButton* MChangeOkBtn_ = nullptr;
    QPushButton* MChangeNoBtn_ = nullptr;
    QPushButton* RSansouBtn = nullptr;
};

}  // namespace santei::ui
