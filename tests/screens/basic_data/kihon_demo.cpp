// A developer tool, not part of the program: the basic data settings screen
// on the shipped settings file, to look at its layout.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "common/settings.h"
#include "screens/basic_data/esan_kihon_f.h"
#include "ui/fonts.h"
#include "ui/help.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    santei::ui::FontSubstitutionsInstall();
    const QString ini = QDir::temp().filePath("kihon_demo.INI");
    QFile::remove(ini);
    QFile::copy(SANTEI_DATA_SOURCE "/santei.INI", ini);
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    santei::SettingsFileSet(ini.toStdString());
    santei::ui::HelpFolderSet(SANTEI_DATA_SOURCE "/help");
    santei::EngineState state;
    santei::ui::TESanKihonF form(state);
    form.move(20, 20);
    // A number of seconds as the argument closes the window by itself.
    if (argc > 1) QTimer::singleShot(QString(argv[1]).toInt() * 1000, &form, &QDialog::reject);
    form.exec();
    return 0;
}
