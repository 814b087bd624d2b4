#pragma once
// The grids of the food composition check: the fourteen-row plan (Sg1: the
// grams now and when the screen opened), what each row supplies (Sg2, with
// the share column of the chosen nutrient) and the target row under it
// (Sg3). The panel shows what its host computed and tells the host what the
// user did: a row selected, an initial value clicked, grams typed, a
// nutrient title clicked.
#include <QColor>
#include <QWidget>

#include "engine/food_check.h"

namespace santei::ui {

class StringGrid;

class ShgChekGrids : public QWidget {
    Q_OBJECT
public:
    explicit ShgChekGrids(QWidget* parent = nullptr);

    // Both gram columns of rows 1..14.
    void GramsShow(const CheckGrams& current, const CheckGrams& initial);
    // One row's current grams.
    void GramShow(int row, double grams);
    // Supply, sums, share column and the gram sum.
    void FiguresShow(const CheckFigures& figures);
    void TargetsShow(const CheckTargets& targets);
    // The share column's title, the chosen column's colour, the target row's cursor.
    void ChoiceShow(int choice);

    // A gram cell still being typed is committed (GramsTyped follows), as if
    // the user had pressed Enter: every button acts on what was typed.
    void EditCommit();

    // The row selected in both grids (1..15).
    int SelectedRow() const;
    void RowSelect(int row);
    // The colour of the selected cells (changes with the slider's focus).
    void SelectionColourSet(const QColor& colour);
    QColor SelectionColour() const { return selectionColour_; }

signals:
    // The user chose a row (click or keys); `movePointer` after a click in
    // Sg1, which takes the pointer on to the slider.
    void RowChosen(int row, bool movePointer);
    // The user clicked the initial value of a row.
    void InitialClicked(int row);
    // The user typed grams into a row (Enter or leaving the cell).
    void GramsTyped(int row, const QString& text);
    // The user clicked the title of supply column 0..7.
    void NutrientClicked(int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPlanGrid();
    void BuildSupplyGrid();
    void BuildTargetGrid();
    void Sg1MouseDown(int col, int row);
    void Sg2MouseDown(int col, int row);
    void Sg1KeyDown(int& key);
    void RowHeightsSpread();

    StringGrid* Sg1 = nullptr;
    StringGrid* Sg2 = nullptr;
    StringGrid* Sg3 = nullptr;
    QColor selectionColour_;
    int choice_ = 0;
    bool selecting_ = false;  // the program moves the cursor: no RowChosen
};

}  // namespace santei::ui
