#pragma once
// The reference window: one page of explanations at a time, opened from the
// person frame's buttons (activity levels, body measurement, the metabolic
// syndrome) and from the food balance screen (dish examples by energy).
// Texts come from the definition file "VelkoraMes.Dfn", the dish tables from
// "料理単位.txt" of the text folder.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "engine/engine_state.h"
#include "reports/screen_base.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTextEdit;

namespace santei::ui {

// Modes of the window.
enum MokuhyouMode { kModeActivity = 0, kModeBody = 1, kModeMetabo = 2, kModeDishes = 6 };

// The five serving tables of "料理単位.txt": after the first line, six rows
// a table (cells split at commas) and one line between tables. A short file
// fills what it has; `ok` is false when it can't be read.
struct DishTables {
    bool ok = false;
    std::array<std::vector<QStringList>, 5> rows;
};
DishTables DishTablesRead(const QString& path);

class TRy_MokuhyouSubF : public reports::ScreenDialog {
    Q_OBJECT
public:
    // `servingRow`: the energy tab of the dish examples (0 "1600a" .. 6 "2800a").
    TRy_MokuhyouSubF(EngineState& state, int mode, int servingRow = 0, QWidget* parent = nullptr);

    // The activity item clicked, or -1.
    int Result() const { return result_; }
    void ZoomSet(int value);
    void done(int result) override;

protected:
    void FirstShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildActivityPage();
    QWidget* BuildBodyPage();
    QWidget* BuildMetaboPage();
    QWidget* BuildDishPage();
    void DishTablesShow();
    void EnergyTabLoad(int index);
    void BorderToggle();
    std::vector<QTextEdit*> Panes() const;

    EngineState& state_;
    int mode_;
    int result_ = -1;
    QFrame* TitlePnL_ = nullptr;
    QLabel* HeaderLbl_ = nullptr;
    QSpinBox* SpinEdit_ = nullptr;
    QPushButton* ModoruBtn_ = nullptr;
    QTabWidget* PageCtl_ = nullptr;
    std::array<QPushButton*, 3> KyoudoBtn_{};
    QTextEdit* TaijyuRedit_ = nullptr;
    QTextEdit* BmiRedit_ = nullptr;
    QTextEdit* FukuiRedit_ = nullptr;
    QTextEdit* MetaboRedit_ = nullptr;
    QTextEdit* RyouriRedit_ = nullptr;
    QTabBar* EnergyTab_ = nullptr;
    std::array<QTableWidget*, 5> DishSg_{};
    QPoint dragStart_;
    bool dragging_ = false;
};

// Opens the window at the mode's page; the activity level clicked (mode 0),
// or -1.
int MokuhyouSub_Show(EngineState& state, int mode, int servingRow = 0, QWidget* owner = nullptr);

inline constexpr const char* kMokuhyouFormName = "Ry_MokuhyouSubF";
inline constexpr const char* kMokuhyouDfnFile = "VelkoraMes.Dfn";
inline constexpr const char* kDishFile = "料理単位.txt";
inline constexpr std::array<const char*, 5> kDishTableCaptions{"主食", "副菜", "主菜", "乳製品",
                                                               "果物"};
inline constexpr std::array<const char*, 7> kEnergyTabs{"1600a", "1800a", "2000a", "2200a",
                                                       "2400a", "2600a", "2800a"};

}  // namespace santei::ui
