#pragma once
// The history frame: a person's lifestyle and history notes on three tabs
// ("生活習慣", "記録・1", "記録・2"), each a check list of items from the
// basic data settings and a free memo. It holds the three entries of the
// calculation record (ticks as a bit set, the memo as comma text) between
// ByouKoz_Write and ByouKoz_Read; the visible tab's edits reach its entry
// when the tab is left or read. Embedded by the individual input screen,
// the group input screen and the target calculation screen.
#include <QFrame>
#include <QStringList>
#include <array>
#include <functional>

#include "engine/engine_state.h"

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QToolButton;

namespace santei::ui {

// Edits the memo's lines in a window of its own; true when the user ended
// with OK (the lines then hold the edited text).
using MemoEditor = std::function<bool(QStringList& lines, QWidget* parent)>;

class TByourekiFm : public QFrame {
    Q_OBJECT
public:
    static constexpr int kTabCount = 3;
    using Entries = std::array<TByouKoz, kTabCount>;

    // The item lists are the basic data defaults of `state`, read whenever
    // a tab is shown.
    explicit TByourekiFm(EngineState& state, QWidget* parent = nullptr);

    // Empty entries, the first tab; the edit bar shown or hidden.
    void Frame_DispInit(bool showBar);
    void ByouKoz_Write(const Entries& entries);
    // The entries with the visible tab's edits.
    void ByouKoz_Read(Entries& entries);
    void TabSet(int tab);
    int Tab() const { return tab_; }

    // The memo's font size and the spin field (5..50).
    void ZoomSet(int size);
    int Zoom() const;
    void CheckListWidthSet(int width);
    int CheckListWidth() const;
    // The check list's width and the zoom kept in the settings, shared by
    // every screen that embeds the frame.
    void SettingsRead();
    void SettingsWrite() const;
    // The clear-all-ticks button does nothing when off (the individual
    // input screen).
    void LboxClearEnable(bool on) { lboxClearOn_ = on; }
    // The memo editor button; without an editor it tells the user the
    // editor is not there.
    void MemoEditorSet(MemoEditor editor) { memoEditor_ = std::move(editor); }

    // The buttons' actions, as their clicks run them.
    void MemoDayPls();
    void Btn_Lbox2MemoClick();
    void Btn_MemoClearClick();
    void Btn_LboxClearClick();
    void MemoUNDOBtnClick();
    void Btn_MemoEditClick();

private:
    void Build();
    void TabStore();
    void ItemsLoad(int tab);
    void MemoLineAdd(const QString& line);
    void CkBoxClick(QListWidgetItem* item);

    EngineState& state_;
    Entries entries_{};
    int tab_ = 0;
    bool busy_ = false;
    bool lboxClearOn_ = true;
    MemoEditor memoEditor_;

    QTabBar* TabContL = nullptr;
    QListWidget* CkBox = nullptr;
    QPlainTextEdit* BMemo = nullptr;
    QFrame* EdBar = nullptr;
    QToolButton* Btn_MemoDayPls = nullptr;
    QToolButton* Btn_Lbox2Memo = nullptr;
    QToolButton* Btn_MemoClear = nullptr;
    QToolButton* Btn_LboxClear = nullptr;
    QToolButton* MemoUNDOBtn = nullptr;
    QToolButton* Btn_MemoEdit = nullptr;
    QCheckBox* CopyCheckBtn = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
};

// The tab captions and the basic data item list (comma text) of each tab.
inline constexpr const char* kByourekiTabs[TByourekiFm::kTabCount] = {"生活習慣", "記録・1",
                                                                      "記録・2"};
const std::string& ByourekiItems(const BasicDefaults& defaults, int tab);

}  // namespace santei::ui
