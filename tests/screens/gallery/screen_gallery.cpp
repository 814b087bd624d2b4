// The screen gallery: opens every screen, page and dialog of the program with
// realistic data and saves one picture of each at the screen's own size.
//   screen_gallery FOLDER          all pictures into FOLDER
//   screen_gallery FOLDER NAME...  only the named ones
//   screen_gallery --list          the names, one a line
// Run it on the offscreen platform (QT_QPA_PLATFORM=offscreen); the names
// and what each shows are in gallery_entries.cpp.
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include "gallery_data.h"
#include "gallery_entries.h"
#include "ui/application.h"
#include "ui/fonts.h"
#include "screens/composition_check/share_charts.h"

using namespace santei::gallery;

int main(int argc, char** argv) {
    // Window placements go to a folder of the run's own, so the pictures do
    // not depend on (nor change) the user's stored placements.
    QTemporaryDir placements;
    if (placements.isValid()) qputenv("XDG_CONFIG_HOME", placements.path().toLocal8Bit());
    santei::ui::Application app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    santei::ui::FontSubstitutionsInstall();
    santei::ui::ShareChartModuleSet(SANTEI_CHARTS_MODULE);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--list") {
        for (const QString& name : EntryNames()) std::printf("%s\n", qPrintable(name));
        return 0;
    }
    const bool minimum = args.value(0) == "--minimum";
    if (minimum) args.removeFirst();
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: screen_gallery [--minimum] FOLDER [NAME...] | --list\n");
        return 2;
    }
    const QString folder = args.takeFirst();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screen_gallery: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    QTemporaryDir root;
    GalleryInstallation installation{root.path()};
    QString reason;
    if (!root.isValid() || !installation.Make(reason)) {
        std::fprintf(stderr, "screen_gallery: %s\n", qPrintable(reason));
        return 1;
    }
    const int failed = EntriesRun(installation, folder, args, minimum);
    return failed == 0 ? 0 : 1;
}
