/*
 * Loads the chart module when views are first asked for, looks up its one entry and wraps what the
 * entry creates for the caller to own.
 */
#include "screens/composition_check/share_charts.h"

#include <QCoreApplication>
#include <QLibrary>

namespace santei::ui {

namespace {

QString& ModuleOverride() {
    static QString path;
    return path;
}

ShareChartViewsCreate Entry() {
    static QLibrary library;
    static ShareChartViewsCreate create = nullptr;
    const QString wanted = ShareChartModulePath();
    // The resolved entry is reused while the wanted path stays the same. After a failed load it is
    // null, so the next request tries again.
    if (create && library.fileName() == wanted) return create;
    library.setFileName(wanted);
    create = reinterpret_cast<ShareChartViewsCreate>(library.resolve(kShareChartsEntry));
    return create;
}

}  // namespace

QString ShareChartModulePath() {
    return !ModuleOverride().isEmpty()
               ? ModuleOverride()
               : QCoreApplication::applicationDirPath() + "/" + kShareChartsModule;
}

void ShareChartModuleSet(const QString& path) { ModuleOverride() = path; }

std::unique_ptr<ShareChartViews> ShareChartViewsMake(QWidget* parent, const char* pieName,
                                                     const char* barName) {
    const ShareChartViewsCreate create = Entry();
    // Without the entry the caller gets null and must do without charts.
    if (!create) return nullptr;
    return std::unique_ptr<ShareChartViews>(create(parent, pieName, barName));
}

}  // namespace santei::ui
