#pragma once
// The group page of the calculation screen: the group table (the frame
// TJinkouseiFm with its grid Cg1) under the rule of which rows count, and
// the calculation on it (Shoyour_Grupu's screen side): the engine's group
// calculation on the rows as the grid holds them, the result table offered
// in the table editor, the group file stored with a calculation.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "engine/group_calc.h"

namespace santei::ui {

class TJinkouseiFm;

class TSanteiGroupPanel : public QWidget {
    Q_OBJECT
public:
    // The table editor on lines under a proposed path: the path saved, or
    // empty when the user left it without saving.
    using LinesEditor = std::function<QString(const QString& path, const QStringList& lines)>;

    TSanteiGroupPanel(EngineState& state, QWidget* parent = nullptr);

    void EditorSet(LinesEditor editor) { editor_ = std::move(editor); }
    void JinMLoad(const std::string& jinM);
    std::string JinM() const;
    // The group's name: the composition dialog's and the table files' proposals carry it.
    void GroupNameSet(const QString& name);
    TJinkouseiFm& Frame() { return *JinkFm; }

    // Runs the group calculation with the method on the table; the means are
    // left in the engine tables. A message says why when nothing could be
    // calculated (then false and the result tables empty).
    bool Calculate(int method, GroupCalcResult& result);
    // Offers the result table in the table editor under
    // Grp/<group>_<yymmdd>.CSV; the path the user saved it as, or empty.
    QString ResultOffer(const QString& groupName, const GroupCalcResult& result);
    // The table stored with a calculation: Grp/<group>_<yymmdd>.txt of the
    // day; the path, or empty after the file access warning.
    QString GroupFileStore(const QString& groupName, double day);

private:
    QString GroupFolder() const;

    EngineState& state_;
    LinesEditor editor_;
    QString groupName_;
    TJinkouseiFm* JinkFm = nullptr;
};

inline constexpr const char* kGroupPageRule =
    "年齢･性･活動･人数が空なら計算の対象外　身長体重が空なら標準体位。";
inline constexpr const char* kGroupNothingText =
    ",計算できる行がありません。,年齢･性･活動･人数を確かめてください。,";

}  // namespace santei::ui
