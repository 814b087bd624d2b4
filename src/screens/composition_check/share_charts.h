#pragma once
// The pie and bar pictures of a share of each row (the food composition
// check's "circle" and "bar" pages). They are drawn with Qt Charts, which the
// program does not link: its libraries are loaded with the module
// "libsantei_charts.so" beside the program when a chart is first made, so the
// start-up neither maps nor relocates them.
//
// The module knows nothing of the program: it gets rows of captions, shares
// and colours, and says which row was clicked.
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace santei::ui {

struct ShareChartRow {
    QString caption;  // the row's name on the axis
    QString label;    // the slice's label ("穀類 35%")
    int share = 0;    // percent
    QColor colour;
    bool labelShown = true;  // wanted; the chart leaves out one it cannot place
};

// The two chart views; both are children of the parent they were made for.
class ShareChartViews {
public:
    virtual ~ShareChartViews() = default;
    virtual QWidget* Pie() = 0;
    virtual QWidget* Bar() = 0;
    // Rows in order, the first on top of the bars; the title above the picture.
    virtual void PieShow(const QString& title, const std::vector<ShareChartRow>& rows) = 0;
    virtual void BarShow(const QString& title, const std::vector<ShareChartRow>& rows) = 0;

    // Told the index of the clicked slice or bar (0 = the first row).
    std::function<void(int)> rowClicked;
};

// The module's one entry: views named pieName and barName under parent.
using ShareChartViewsCreate = ShareChartViews* (*)(QWidget* parent, const char* pieName,
                                                   const char* barName);
inline constexpr const char* kShareChartsEntry = "santei_share_charts_create";
inline constexpr const char* kShareChartsModule = "libsantei_charts.so";

// The views from the module, or nothing when the module cannot be loaded.
std::unique_ptr<ShareChartViews> ShareChartViewsMake(QWidget* parent, const char* pieName,
                                                     const char* barName);
// The module file used instead of the one beside the program (tests).
void ShareChartModuleSet(const QString& path);
// The file looked for, for messages.
QString ShareChartModulePath();

}  // namespace santei::ui
