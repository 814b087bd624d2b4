#include "reports/grid_edit_print.h"

#include <QPrinter>

#include "reports/form_image_print.h"
#include "reports/grid_print_paged.h"
#include "reports/print_canvas.h"
#include "ui/dialogs.h"

namespace santei::reports {

int GridEditPrint(const ui::StringGrid& grid, const QString& title, int rowsPerPage,
                  const std::set<int>& redLineRows) {
    ThePrinter().setPageOrientation(QPageLayout::Landscape);
    if (!PrintDialogAsk(title)) return 0;
    constexpr int kFontSize = 9;
    constexpr int kLandscape = 1;
    try {
        return GridPrintPaged(grid, title, QString(), kFontSize, rowsPerPage, redLineRows, {},
                              kLandscape, true);
    } catch (const PrintError& e) {
        // A printer that refuses the job or a folder that takes no file: say so
        // and leave the table as it is.
        ui::MsgInfo(QString::fromStdString(e.what()));
        return 0;
    }
}

}  // namespace santei::reports
