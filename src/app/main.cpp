// santei: the dietary reference intake calculator for dietitians.
//
// SANTEI_UNATTENDED=1 answers every dialog as cancelled and writes its text
// to the error output, for scripted runs of the program (tests, smoke runs).
#include <QApplication>
#include <QFont>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/startup.h"
#include "ui/application.h"
#include "ui/dialog_seam.h"
#include "ui/fonts.h"
#include "ui/language.h"

namespace {
void UnattendedReport(const santei::ui::ScriptedDialogs& dialogs) {
    for (const santei::ui::DialogRequest& r : dialogs.Asked())
        std::fprintf(stderr, "[%s] %s %s\n", santei::ui::DialogKindName(r.kind),
                     r.title.toUtf8().constData(), r.text.toUtf8().constData());
}
}  // namespace

int main(int argc, char** argv) {
    santei::ui::Application application(argc, argv);
    // Qt takes the user's locale for the C library; tables and settings
    // always write numbers with a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    santei::ui::JapaneseLanguageInstall();
    santei::ui::FontSubstitutionsInstall();
    // Named rather than looked up: asking the font database whether a family
    // exists reads every installed font's description before the first window.
    QFont programFont(QApplication::font());
    programFont.setFamilies({"Noto Sans CJK JP", "Noto Sans JP", programFont.family()});
    programFont.setPointSize(10);
    QApplication::setFont(programFont);
    std::unique_ptr<santei::ui::ScriptedDialogs> unattended;
    if (const char* flag = std::getenv("SANTEI_UNATTENDED"); flag && *flag && *flag != '0')
        unattended = std::make_unique<santei::ui::ScriptedDialogs>();

    santei::app::StartupOptions options;
    for (int i = 1; i < argc; ++i) options.arguments.emplace_back(argv[i]);
    santei::app::SanteiStartup startup(options);
    const santei::app::StartOutcome outcome = startup.Start();
    int status = santei::app::StartExitCode(outcome);
    if (outcome == santei::app::StartOutcome::Started) status = startup.Run();
    startup.Finish();
    if (unattended) UnattendedReport(*unattended);
    return status;
}
