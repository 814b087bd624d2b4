#pragma once
// The chart pages of the food composition check: the share of each row in
// the chosen nutrient as a pie ("circle") and as bars ("bar"), and the
// fulfilment of the eleven targets as a radar picture ("充足率"). A click on
// a slice or a bar names its row to the host.
#include <QWidget>

#include <memory>
#include <vector>

#include "engine/food_check.h"
#include "screens/composition_check/share_charts.h"

class QCheckBox;
class QLabel;
class QTabWidget;


namespace santei::ui {

class ShgChekCharts : public QWidget {
    Q_OBJECT
public:
    explicit ShgChekCharts(QWidget* parent = nullptr);

    // What the charts show; the current page is drawn at once, the others
    // when they are turned to.
    void FiguresSet(const CheckFigures& figures, const CheckTargets& targets, int choice);
    int Page() const;
    bool Mark() const;

    enum PageIndex { kCirclePage = 0, kBarPage = 1, kFulfilPage = 2 };

signals:
    void RowClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Chart_DispCall();
    void PieDraw();
    void BarDraw();
    void FulfilDraw();

    QTabWidget* ChartPage = nullptr;
    std::vector<ShareChartRow> ShareRows() const;

    std::unique_ptr<ShareChartViews> charts_;  // "Chart1" and "Chart2"; none without the module
    QLabel* Image1 = nullptr;
    QCheckBox* ChartMk_CkBox = nullptr;
    CheckFigures figures_;
    CheckTargets targets_;
    int choice_ = 0;
};

}  // namespace santei::ui
