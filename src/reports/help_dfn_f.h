#pragma once
// The help definitions viewer: a tree of topics read from a definition file
// on the left, the chosen topic's text on the right. One instance lives for
// the whole run (help_dfn.h); it is shown modally at a topic and a layout.
// Edits to the texts are kept in memory only: no definition file is written.
#include <QDialog>
#include <QString>

#include <string>

#include "common/dfn_file.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStatusBar;
class QToolButton;
class QTreeWidgetItem;
class QWidget;
class QKeyEvent;

namespace santei::ui {
class RichTextPane;
}

namespace santei::reports {

class TTreeEdVFm;

class THelpDfnF : public QDialog {
    Q_OBJECT

public:
    explicit THelpDfnF(QWidget* parent = nullptr);
    ~THelpDfnF() override;

    // Opens the viewer at the first topic whose caption contains the title,
    // with the file and look of the layout. False, after the message, when
    // the definition file can't be read (the viewer does not open).
    bool DfnViewerShow(const QString& title, int layout);

    // The file of a layout ("VelkoraHlp.Dfn", "Velkora.Dfn", "Dum.dfn"; empty
    // for the program's own).
    static QString LayoutFile(int layout);
    // Fills the tree from the file and selects its top topic. False, after a
    // message, when the file can't be read; the tree is then left as it was.
    bool DfnFileLoad(const QString& path, TTreeEdVFm& tree);

    // Shows the topic of the visible tree in the pane (nothing while loading).
    void Redit_Disp(int index);
    void ZoomSet(int step);
    // Finds the text in the pane, then (after the find button) in the
    // following topics (the preceding ones when `backward`). False, after
    // the warning, when no topic holds it.
    bool FindNext(const QString& text, bool backward = false);
    // "検索" (down) and "上へ" (upwards, topics before the shown one too).
    void FindBtnClick(bool upwards = false);
    // Opens a definition file of the user's choice into the visible tree.
    bool BitBtn1Click();

    int Layout() const { return layout_; }
    bool Loading() const { return loading_; }
    bool Searching() const { return search_; }
    QString SettingsSection() const;
    // The colour of the side bands (0x00BBGGRR).
    std::uint32_t BandColour() const { return bandColour_; }

    TTreeEdVFm& Tree() const { return *TrdV_; }
    ui::RichTextPane& Pane() const { return *Redit_; }

    static constexpr std::uint32_t kStandardBand = 0x00FF8080;
    static constexpr std::uint32_t kPinkBand = 0x00FFC1E0;
    static constexpr std::uint32_t kPinkTop = 0x00FFE8F3;
    static constexpr std::uint32_t kTitleColour = 0x00A00000;
    static constexpr const char* kNotFound = "「%1」は見つかりませんでした。";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ColoursSet(std::uint32_t band, std::uint32_t topStart, std::uint32_t topEnd);
    void FmActive(int layout);
    void FmClose(int layout);
    void TrdVTvChanging(QTreeWidgetItem* previous);
    bool TrdVTvKeyDown(QKeyEvent* event);
    void PaneColourSet(const QColor& colour);
    bool FindNextNode(const QString& text, bool backward);

    TTreeEdVFm* TrdV_ = nullptr;
    ui::RichTextPane* Redit_ = nullptr;
    QWidget* TvSide_ = nullptr;  // the tree with its button panel
    QWidget* TvPnL_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* leftBand_ = nullptr;
    QWidget* rightBand_ = nullptr;
    QWidget* topBand_ = nullptr;
    QLabel* EdMLabel_ = nullptr;
    QSpinBox* SpinEdit1_ = nullptr;
    QLineEdit* FindEd_ = nullptr;
    QPushButton* FmCloseBtn_ = nullptr;
    QStatusBar* StatusBar2_ = nullptr;
    QLabel* fileLabel_ = nullptr;

    std::uint32_t bandColour_ = kStandardBand;
    int layout_ = 0;
    bool loading_ = false;
    bool search_ = false;
};

}  // namespace santei::reports
