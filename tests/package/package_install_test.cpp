// The Debian package of this build, as a facility's computer gets it: made
// with cpack, unpacked with dpkg-deb into a temporary root that is then made
// read-only, and used by an ordinary user whose home is a temporary folder.
// The program starts with its main menu, a changed setting and a registered
// person land in that user's folders, and nothing is written under the root.
//
// The package is made and unpacked by the process ctest starts; the checks
// run in a child that has become the ordinary user "nobody" when the tests
// run as root (root would write through any mode).
#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../register/day_save_record.h"
#include "app/big_menu_button.h"
#include "app/esan_menu_f.h"
#include "app/startup.h"
#include "common/dates.h"
#include "common/folders.h"
#include "common/settings.h"
#include "register/td_m1.h"
#include "ui/dialog_seam.h"
#include "ui/sounds.h"

namespace fs = std::filesystem;
using namespace santei;

namespace {

constexpr int kSkipped = 77;  // ctest's SKIP_RETURN_CODE

// Set by main before the checks run.
QString gWork;     // the temporary folder
QString gPackage;  // the .deb
QString Root() { return gWork + "/root"; }
QString Home() { return gWork + "/home"; }
QString Runtime() { return gWork + "/run"; }
QString ProgramFolder() { return Root() + "/usr/lib/santei/app"; }
QString UserConfig() { return Home() + "/.config/Tolvik"; }
QString UserData() { return Home() + "/.local/share/Tolvik"; }

// Every entry under the root with its kind, mode and contents' digest.
std::map<QString, QByteArray> RootSnapshot() {
    std::map<QString, QByteArray> snapshot;
    QDirIterator it(Root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray entry = QByteArray::number(int(info.permissions()), 16);
        if (info.isSymLink()) {
            entry += " -> " + info.symLinkTarget().toUtf8();
        } else if (info.isFile()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                entry += " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        snapshot[path] = entry;
    }
    return snapshot;
}

QProcess* Installed(const QString& program, const QStringList& arguments) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SANTEI_UNATTENDED", "1");
    p->setProcessEnvironment(env);
    p->start(Root() + "/usr/bin/" + program, arguments);
    return p;
}

}  // namespace

class PackageInstallTest : public QObject {
    Q_OBJECT

    std::map<QString, QByteArray> before_;

    void Finish(std::unique_ptr<app::SanteiStartup>& s) {
        if (s->MainMenu() && s->MainMenu()->isVisible()) s->MainMenu()->close();
        s->Finish();
        s.reset();
        FolderPathsReset();
    }

private slots:
    void initTestCase() {
        before_ = RootSnapshot();
        QVERIFY(before_.size() > 30);
        // The test runs as the user who may not write under the root.
        QVERIFY(::access(Root().toLocal8Bit().constData(), W_OK) != 0);
        QVERIFY(!QFileInfo::exists(UserConfig()) && !QFileInfo::exists(UserData()));
    }
    // After every check: nothing under the installed root changed.
    void cleanup() { QVERIFY(RootSnapshot() == before_); }

    void packageHoldsTheProgramsTheirFilesAndTheDesktopEntry() {
        for (const char* path :
             {"usr/bin/santei", "usr/bin/santei-cli", "usr/lib/santei/app/santei-register",
              "usr/lib/santei/app/libsantei_sound.so", "usr/lib/santei/app/libsantei_xlsx.so",
              "usr/lib/santei/app/libsantei_charts.so", "usr/lib/santei/app/system-install.txt",
              "usr/lib/santei/app/santei.INI", "usr/lib/santei/app/btext/摂取基準/my食事摂取基準.csv",
              "usr/lib/santei/app/help/index.html", "usr/lib/santei/TolvikData/Sound/WQui.wav",
              "usr/share/applications/jp.tolvik.Santei.desktop",
              "usr/share/metainfo/jp.tolvik.Santei.metainfo.xml",
              "usr/share/icons/hicolor/scalable/apps/jp.tolvik.Santei.svg",
              "usr/share/icons/hicolor/16x16/apps/jp.tolvik.Santei.png",
              "usr/share/icons/hicolor/256x256/apps/jp.tolvik.Santei.png",
              "usr/share/man/man1/santei-cli.1.gz", "usr/share/man/man1/santei.1.gz",
              "usr/share/doc/santei/copyright", "usr/share/doc/santei/changelog.gz"})
            QVERIFY2(QFileInfo(Root() + "/" + path).isFile(), path);
        QVERIFY(QFileInfo(Root() + "/usr/bin/santei").isSymLink());
        QVERIFY(QFileInfo(Root() + "/usr/bin/santei").isExecutable());
        // No register, no README of the sources, nothing the build lays out for itself.
        QVERIFY(!QFileInfo::exists(Root() + "/usr/lib/santei/DBSJ"));
        QVERIFY(!QFileInfo::exists(Root() + "/usr/share/santei/btext/README.md"));
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "/.laid-out-user-files"));

        QProcess control;
        control.start("dpkg-deb", {"--field", gPackage, "Package", "Version", "Depends"});
        QVERIFY(control.waitForFinished(60000));
        const QString fields = QString::fromUtf8(control.readAllStandardOutput());
        QVERIFY2(fields.contains("Package: santei") && fields.contains("Version: " SANTEI_VERSION),
                 qPrintable(fields));
        for (const char* dependency : {"libqt6widgets6", "libqt6sql6", "libqt6sql6-sqlite",
                                       "libqt6sql6-psql", "libqt6multimedia6", "libqt6charts6",
                                       "libxlsxwriter", "fonts-noto-cjk"})
            QVERIFY2(fields.contains(dependency), qPrintable(fields));
    }

    void bothProgramsTellTheirVersionWithoutAWindow() {
        for (const QString program : {"santei", "santei-cli"}) {
            std::unique_ptr<QProcess> p(Installed(program, {"--version"}));
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
            QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
                     program + " " SANTEI_VERSION "\n");
        }
        QVERIFY(!QFileInfo::exists(UserConfig()));
    }

    // The calculator reads the user's copies of the settings and the tables.
    void calculatorWorksFromTheUsersCopies() {
        std::unique_ptr<QProcess> p(Installed(
            "santei-cli", {"calc", "--sex", "0", "--activity", "1", "--age", "40", "--height", "170",
                           "--weight", "65", "--method", "2"}));
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        QVERIFY(p->readAllStandardOutput().contains("\"energy\""));
        QFile shipped(ProgramFolder() + "/santei.INI"), own(UserConfig() + "/santei.INI");
        QVERIFY(shipped.open(QIODevice::ReadOnly) && own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), shipped.readAll());
        QVERIFY(QFileInfo(UserData() + "/btext/摂取基準/my食事摂取基準.csv").isWritable());
    }

    // The real program: its menu comes up with the register in the user's folder.
    void programStartsWithItsMenu() {
        std::unique_ptr<QProcess> p(Installed("santei", {}));
        QElapsedTimer timer;
        timer.start();
        const QString lock = Runtime() + "/Velkora_Mutex";
        while (!QFileInfo::exists(lock) && p->state() != QProcess::NotRunning && timer.elapsed() < 60000)
            QTest::qWait(100);
        QTest::qWait(1500);  // the menu comes right after the lock
        const bool running = p->state() == QProcess::Running;
        p->kill();
        p->waitForFinished(10000);
        const QByteArray errors = p->readAllStandardError();
        QVERIFY2(running, errors.constData());
        QVERIFY2(!errors.contains("[Info]") && !errors.contains("[YesNo]"), errors.constData());
        QVERIFY(QFileInfo::exists(UserData() + "/DBSJ/" + kDatabaseFileName));
    }

    // The same start in this process, to use the menu: the sound switch and
    // a person registered end up in the user's settings file and register.
    void settingAndPersonLandInTheUsersFolders() {
        ui::RecordedSounds sounds;
        ui::ScriptedDialogs dialogs;
        app::StartupOptions options;
        options.programFile = (ProgramFolder() + "/santei").toStdString();
        options.lockFolder = Runtime();  // the lock the killed program left is free again
        auto s = std::make_unique<app::SanteiStartup>(options);
        QCOMPARE(s->Start(), app::StartOutcome::Started);
        QVERIFY(s->MainMenu()->isVisible());
        QVERIFY(Folders().Installed);
        QCOMPARE(QString::fromStdString(s->DataModule()->DBaseDir()), UserData() + "/DBSJ");

        auto* sound = s->MainMenu()->findChild<QToolButton*>("SoundBtn");
        QVERIFY(sound);
        const bool soundWasOn = ui::SoundOn;
        QTest::mouseClick(sound, Qt::LeftButton);
        QCOMPARE(ui::SoundOn, !soundWasOn);

        TShoyouryuM person = testing::DaySaveRecord("佐藤 花子", 52, "減塩中", DayNumber(2026, 12, 18));
        person.Knj.Kcode = s->DataModule()->Knj_NewAppend(1);
        const std::string code = s->DataModule()->Shoyou_PersonDaySave(person, 1);
        QVERIFY(!code.empty());
        QSignalSpy closed(s->MainMenu(), &app::TESanMenuF::Closed);
        QTest::mouseClick(s->MainMenu()->findChild<app::BigMenuButton*>("ShineSpeedButton2"),
                          Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        Finish(s);
        QCOMPARE(dialogs.Asked().size(), std::size_t(0));

        const IniFile settings((UserConfig() + "/santei.INI").toStdString());
        QCOMPARE(settings.Read("ESanMenuF", "SoundOnFlg").value_or("?"),
                 std::string(soundWasOn ? "0" : "1"));
        QCOMPARE(settings.Read("D_M1", "AppDBASEDir").value_or("?"),
                 (UserData() + "/DBSJ").toStdString());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
            db.setDatabaseName(UserData() + "/DBSJ/" + kDatabaseFileName);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT Name FROM Kdata WHERE Kcode = '" + QString::fromStdString(code) + "'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QString("佐藤 花子"));
        }
        QSqlDatabase::removeDatabase("check");
    }
};

namespace {

bool Run(const std::string& command) {
    return std::system((command + " >>'" + gWork.toStdString() + "/prepare.log' 2>&1").c_str()) == 0;
}

// Makes the package of this build and unpacks it read-only; the home and
// runtime folders go to `owner`.
bool Prepare(uid_t owner, gid_t group) {
    const std::string work = gWork.toStdString();
    if (!Run("'" SANTEI_CPACK "' -G DEB --config '" SANTEI_BUILD_DIR "/CPackConfig.cmake' -B '" +
             work + "/deb' -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip"))
        return false;
    for (const auto& entry : fs::directory_iterator(work + "/deb"))
        if (entry.path().extension() == ".deb") gPackage = QString::fromStdString(entry.path().string());
    if (gPackage.isEmpty() || !Run("dpkg-deb -x '" + gPackage.toStdString() + "' '" + work + "/root'") ||
        !Run("chmod -R a-w '" + work + "/root'"))
        return false;
    for (const QString& folder : {Home(), Runtime()}) {
        const std::string path = folder.toStdString();
        if (::mkdir(path.c_str(), 0700) != 0 || ::chown(path.c_str(), owner, group) != 0) return false;
    }
    return true;
}

int Checks(int argc, char** argv) {
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            return kSkipped;
    }
    setenv("HOME", Home().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", Runtime().toLocal8Bit().constData(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", kProgramFolderVariable})
        unsetenv(name);
    QApplication app(argc, argv);
    PackageInstallTest test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/santei-package-XXXXXX";
    if (!::mkdtemp(pattern) || ::chmod(pattern, 0755) != 0) return 1;
    gWork = pattern;
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    if (owner == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody) {
            owner = nobody->pw_uid;
            group = nobody->pw_gid;
        }
    }
    int status = 1;
    if (!Prepare(owner, group)) {
        std::fprintf(stderr, "the package could not be made or unpacked; see %s/prepare.log\n", pattern);
        return 1;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(Checks(argc, argv));
    int wait = 0;
    if (child > 0 && ::waitpid(child, &wait, 0) == child)
        status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    std::system(("chmod -R u+w '" + gWork.toStdString() + "'").c_str());
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return status;
}

#include "package_install_test.moc"
