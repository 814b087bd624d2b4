#pragma once
// The personnel composition dialog (TEJinInKouseF, "人員構成表"): the user
// counts the members of a group by activity level, sex or life stage and
// age band; the subtotals per stage, the grand total and the row totals
// follow every edit. On OK the counts go to the shared composition lines,
// which JinKouse2Grp appends to a group table as rows.
#include <QString>
#include <QStringList>

#include "engine/jin_kouse_share.h"
#include "reports/screen_base.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace santei::ui {

class StringGrid;

class TEJinInKouseF : public reports::ScreenDialog {
    Q_OBJECT
public:
    TEJinInKouseF(const QString& baseFolder, QWidget* parent = nullptr);

    void FormInit(const QString& name);
    // The composition files in "人員構成"; false when cancelled or refused.
    // `offered`: the offer made on opening, only when saved compositions are there.
    bool JinKdata_Load(bool offered = false);
    bool JinKdata_Save();
    bool FileLoad(const QString& path);
    bool FileSave(const QString& path);
    // Rows 1..18 as comma texts; the counts into the store and back.
    QStringList Grid2List() const;
    void Grid2JKouH(JinCounts& store) const;
    void JKouH2Grid(const JinCounts& store);
    void TotalsShow();
    JinCounts Counts() const;

    bool Modified() const { return modified_; }
    bool EnterDown() const { return enterDown_; }
    QString Name() const;

    void OkBtnClick();
    void NOBtnClick();

protected:
    void EachShow() override;

private:
    void Build();
    QWidget* ButtonBar();
    void GridBuild();
    void EnterKey(int& key);
    QString Folder() const;

    QString baseFolder_;
    bool enterDown_ = false;
    bool modified_ = false;

    StringGrid* Sg = nullptr;
    QLineEdit* MJinName = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* NOBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QToolButton* Jb0 = nullptr;
    QToolButton* Jb1 = nullptr;
    QToolButton* ClearGridBtn = nullptr;
    QToolButton* CorRBtn = nullptr;
    QToolButton* HelpSKyodoBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
};

// The composition of this run: the lines of the last OK and the counts kept
// between openings.
JinKouseShare& JinKouseShared();

// Shows the dialog for the group; on OK the shared lines and the store hold
// its counts. True when it ended with OK.
bool JinKouse_Call(const QString& groupName, const QString& baseFolder, QWidget* owner = nullptr);

// Appends the shared composition lines to a group grid as rows after its
// last used row; the grid grows to 20 rows past them and is renumbered.
void JinKouse2Grp(StringGrid& grid);

inline constexpr const char* kJinFolder = "人員構成";
// The end by NO to the append question (Abort).
inline constexpr int kJinAbortResult = 3;

}  // namespace santei::ui
