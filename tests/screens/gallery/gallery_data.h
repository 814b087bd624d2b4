#pragma once
// Realistic data for the screen gallery: a private copy of the installation
// (bundled tables, pictures, help, the shipped settings), a 40-year-old man of
// 170 cm and 65 kg, a facility group of 30 residents of mixed age and sex, and
// a register of 200 generated persons.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "engine/display_texts.h"
#include "engine/engine_state.h"
#include "engine/food_check.h"
#include "engine/group_calc.h"

namespace santei {
class TD_M1;
}

namespace santei::gallery {

// <root>/app with btext/, help/ and santei.INI, <root>/TolvikData/ScrJpg,
// <root>/DBSJ and a runtime folder; false with a reason when a copy failed.
struct GalleryInstallation {
    QString root;
    QString Program() const { return root + "/app"; }
    QString ProgramFile() const { return Program() + "/santei"; }
    QString Btext() const { return Program() + "/btext"; }
    QString Runtime() const { return root + "/run"; }
    QString Database() const { return root + "/DBSJ"; }
    bool Make(QString& reason);
};

// The man of the gallery through the individual calculation on the tables
// already loaded in `state` (current weight); empty, or the engine's reason.
std::string PersonCalculate(EngineState& state);

// The 30 residents: the group table lines (title row first) and its rows.
QStringList ResidentsTableLines();
std::vector<GroupRow> ResidentsRows();
// The residents' table as a stored group calculation holds it (JinM).
std::string ResidentsJinM();
// The group calculation of the residents (national average physique).
GroupCalcResult ResidentsCalculate(EngineState& state);

// The four balance ratios of the plan in state.tables.foodComp, as the food
// composition check reports them.
BalanceTexts PlanBalance(const EngineState& state);
// The plan of the last calculation as the display frame's gram cells.
PlanCells PlanCellsOf(const EngineState& state);

// Adds `count` generated persons with a body measurement row each.
void RegisterFill(TD_M1& module, int count);

}  // namespace santei::gallery
