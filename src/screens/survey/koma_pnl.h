#pragma once
// The target area of the meal survey sheet: the target grid Ms_Grd2 with the
// person's food balance targets, and the illustration panel with the spinning
// top, the five category buttons and the five serving boxes CtGrid1..5 whose
// numbered cells the client ticks off. The boxes take their number of cells
// from the upper or the lower end of each range (the switch MinMaxBtn).
#include <QFrame>
#include <QString>
#include <array>
#include <optional>

#include "engine/survey_sheet.h"

class QLabel;
class QPushButton;

namespace santei::ui {

// A button that is also a caption of the sheet: on paper it stays, as a
// caption without a button's frame; every other button is left off.
inline constexpr const char* kSheetLabelProperty = "sheetLabel";

class StringGrid;
class KomaImg;

class TKomaPnL : public QFrame {
    Q_OBJECT
public:
    explicit TKomaPnL(QWidget* parent = nullptr);

    // The titles of Ms_Grd2.
    void Grid2_Init();
    // Targets on: the food balance text into row 2 and the boxes laid out.
    void KomaData_MokHyou_Set1(const std::string& baransuText);
    // Targets off: units in row 1, row 2 empty.
    void KomaData_MokHyou_Set2();
    // Numbers the five boxes 1..20 and remembers their design widths.
    void FormInit_CtGd();
    // Reads the ranges of the text and lays the boxes out by the switch; a
    // category without a range keeps its layout.
    void Init_KomaData(const std::string& baransuText);
    // The switch's caption: "高" for the upper end, "低" for the lower.
    void MinMaxDisp();
    // The sheet as it goes on paper (the target caption names the bound shown).
    void PrintLook(bool on);
    bool MinMaxHigh() const;
    void MinMaxSet(bool high);

    // The cells box k (0..4) shows now.
    int KomaCells(int category) const;

signals:
    // A category button or "Ｂ": the help topic to open.
    void TopicAsked(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KomaLayout();

    StringGrid* Ms_Grd2 = nullptr;
    KomaImg* KomaImg_ = nullptr;
    QPushButton* MinMaxBtn = nullptr;
    std::array<StringGrid*, kSurveyCategoryCount> CtGrid{};
    std::array<int, kSurveyCategoryCount> designWidth_{};
    std::array<std::optional<ServingRange>, kSurveyCategoryCount> ranges_{};
    std::string text_;
};

}  // namespace santei::ui
