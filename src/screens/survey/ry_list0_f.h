#pragma once
// The meal survey sheet: a blank sheet on which a client records a day's
// meals by the food balance guide, in table style (the survey table) or tray
// style (three trays and the snacks), with the person's data, the survey
// date, the food balance targets with a box of cells per category, and two
// memos. It reads the food balance text and the shared person header of the
// engine state and changes neither; only the print conditions and the sheet
// memo are kept, by the save button.
#include <QString>
#include <array>
#include <vector>

#include "engine/engine_state.h"
#include "reports/screen_base.h"

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QStatusBar;

namespace santei::ui {

class StringGrid;
class TKomaPnL;

inline constexpr const char* kList0FormName = "Ry_List0F";
inline constexpr const char* kSurveyMemoFile = "調査ｼ-ﾄメモ.txt";
inline constexpr const char* kSurveyStatusText = "食事調査のためのｼ-ﾄを印刷するだけです。";
inline constexpr const char* kSurveyStatusPanel = "表形式・お盆形式　の2種";
inline constexpr const char* kTrayComment =
    "間食が常食化しないように。　食事は朝・昼・夕の三食が基本です。";

class TRy_List0F : public reports::ScreenDialog {
    Q_OBJECT
public:
    explicit TRy_List0F(EngineState& state, QWidget* parent = nullptr);

    // Applies the print conditions: person data, survey date, tray or table
    // style, targets; also the page shape of the sheet.
    void JyoukenDispSet();
    // The activation's work: conditions, red line, switch, boxes, targets, cursor.
    void DispFirst_Call();
    void Init_Sg();
    void SgEditStart();
    // The font size of both memos.
    void ZoomSet(int size);
    void Load_Memo1Text();
    bool Save_Memo1Text();
    // The help definitions viewer at a category's topic (layout 2).
    void Btn_HpDfn_Call(const QString& title);

    // Buttons.
    bool PrnBtnClick();       // "印刷": false when nothing was printed
    void PsaveBtnClick();     // the print conditions and Memo1 kept
    void JClearBtnClick();    // all five conditions unticked
    void Sg_ClearBtnClick();  // the table emptied after the question
    QString Sg_CallExelBtnClick();

    // The file Memo1 is kept in.
    static QString Memo1Path();
    // The window's size while it prints: the page's shape at a fixed width.
    static QSize PrintSize(int orientation);

protected:
    void EachShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* BuildHeader();
    QFrame* BuildPerson();
    QFrame* BuildMemos();
    QFrame* BuildTable();
    QFrame* BuildTrays();
    QFrame* MealPanel(const QString& title, const QStringList& captions, int firstTag);
    void KnjShow(bool on);
    void DateShow(bool on);
    void SumsUpdate();
    void RowsFit();
    void RedLineDraw();
    // The buttons of the sheet, hidden while it prints.
    void ControlsShow(bool on);
    void SgKey(int& key, Qt::KeyboardModifiers modifiers);
    void SgDoubleClick();

    EngineState& state_;
    // Print conditions.
    QFrame* HedPnL = nullptr;
    QFrame* SheetPnL = nullptr;  // what goes on paper
    std::array<QCheckBox*, 5> CkBox{};
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* PrnBtn = nullptr;
    // The sheet.
    QBoxLayout* bodyLayout_ = nullptr;
    QBoxLayout* infoLayout_ = nullptr;
    QFrame* Kjf = nullptr;
    std::array<QLabel*, 7> kjfValues_{};
    QLabel* NowDay = nullptr;
    TKomaPnL* KomaPnL = nullptr;
    QPlainTextEdit* Memo0 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QStackedWidget* stack_ = nullptr;
    QFrame* TablePnL = nullptr;
    QFrame* ToolPnL = nullptr;
    StringGrid* Sg = nullptr;
    QWidget* MealCol_ = nullptr;
    std::array<QFrame*, 4> mealPanels_{};
    std::vector<QPushButton*> memoClearBtns_;
    QFrame* OBonPnL = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    bool editToggle_ = true;
};

// Opens the survey sheet on the engine state's food balance text and person
// header; true when it ended with OK.
bool ChousaSeet_Call(EngineState& state, QWidget* owner = nullptr);

}  // namespace santei::ui
