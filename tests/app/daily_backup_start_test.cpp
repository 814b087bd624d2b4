// The start and the register file's own backups: the copy of the day made
// before the menu, a copy that cannot be made told once a day while the
// start goes on, and a damaged register put back from its copy when the
// user agrees.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <fstream>
#include <memory>
#include <sys/stat.h>

#include "app/esan_menu_f.h"
#include "app_fixture.h"
#include "startup_fixture.h"
#include "common/dates.h"
#include "common/settings.h"
#include "register/register_backup.h"
#include "register/td_m1.h"
#include "ui/dialog_seam.h"

using namespace santei;
using namespace santei::app;
using santei::ui::DialogKind;
using santei::ui::ScriptedDialogs;

namespace {

unsigned Mode(const QString& path) {
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

int DialogsOf(const ScriptedDialogs& dialogs, DialogKind kind) {
    int n = 0;
    for (const auto& asked : dialogs.Asked()) n += asked.kind == kind;
    return n;
}

}  // namespace

class DailyBackupStartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> inst_;

    // One start to the menu and out again; whether the register was open.
    bool StartAndEnd() {
        auto s = StartupOn(*inst_);
        if (s->Start() != StartOutcome::Started || !s->MainMenu()->isVisible()) return false;
        const bool connected = s->DataModule()->connected();
        s->MainMenu()->close();
        s->Finish();
        return connected;
    }
    QString Backups() const { return inst_->Database() + "/backup"; }
    QString RegisterFile() const { return inst_->Database() + "/Rymas.sqlite"; }

private slots:
    void init() {
        inst_ = std::make_unique<Installation>();
        QVERIFY(inst_->Make());
        qputenv("XDG_DATA_HOME", inst_->DataHome().toUtf8());
        SetClockForTests(DayNumber(2024, 5, 10, 8, 30, 0));
    }
    void cleanup() {
        SetClockForTests(-1);
        FolderPathsReset();
        SettingsFileSet("");
        inst_.reset();
    }

    void theFirstStartOfTheDayCopiesTheRegisterBeforeTheMenu() {
        ScriptedDialogs dialogs;
        QVERIFY(StartAndEnd());
        const QString copy = Backups() + "/Rymas-2024-05-10.sqlite";
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(Mode(copy), 0600u);
        QCOMPARE(dialogs.Asked().size(), size_t(0));
        // The next day's start adds its own and keeps yesterday's.
        SetClockForTests(DayNumber(2024, 5, 11, 8, 30, 0));
        QVERIFY(StartAndEnd());
        QVERIFY(QFileInfo::exists(Backups() + "/Rymas-2024-05-11.sqlite"));
        QVERIFY(QFileInfo::exists(copy));
    }

    void theBasicDataSettingsDecideHowManyCopiesStay() {
        {
            IniFile ini(inst_->Ini().toStdString());
            ini.WriteStr("EsanInit", "BackupDays", "2");
            ini.WriteStr("EsanInit", "BackupWeeks", "1");
        }
        ScriptedDialogs dialogs;
        for (int day = 1; day <= 10; ++day) {
            SetClockForTests(DayNumber(2024, 5, day, 8, 30, 0));
            QVERIFY(StartAndEnd());
        }
        // The last two days, and the week before them: the copy of 1 May
        // stood for that week until today, when it fell out and the copy of
        // 8 May took its place. Kept by default would be all ten.
        QCOMPARE(QDir(Backups()).entryList(QDir::Files),
                 QStringList({"Rymas-2024-05-08.sqlite", "Rymas-2024-05-09.sqlite", "Rymas-2024-05-10.sqlite"}));
    }

    void aCopyThatCannotBeMadeIsToldOnceADayAndTheStartGoesOn() {
        // Something else already holds the name of the backup folder.
        {
            QFile taken(Backups());
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogs;
        QVERIFY(StartAndEnd());
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QVERIFY(dialogs.Last().text.contains("バックアップを作れませんでした"));
        QVERIFY(dialogs.Last().text.contains("フォルダではありません"));
        QVERIFY(dialogs.Last().text.contains(Backups()));
        // The same day again: the program starts without a word.
        QVERIFY(StartAndEnd());
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        // The next day it is told again.
        SetClockForTests(DayNumber(2024, 5, 11, 8, 30, 0));
        QVERIFY(StartAndEnd());
        QCOMPARE(DialogsOf(dialogs, DialogKind::Info), 2);
    }

    void aDamagedRegisterIsPutBackFromItsCopyWhenTheUserAgrees() {
        {
            ScriptedDialogs quiet;
            QVERIFY(StartAndEnd());  // the register and the copy of 10 May
        }
        // The register's first table page spoiled on the disk.
        {
            QFile file(RegisterFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(4096));
            file.write(QByteArray(16, '\xff'));
        }
        SetClockForTests(DayNumber(2024, 5, 11, 8, 30, 0));
        ScriptedDialogs dialogs;
        dialogs.Ok();
        QVERIFY(StartAndEnd());
        QVERIFY(!dialogs.Asked().empty());
        const ui::DialogRequest& question = dialogs.Asked()[0];
        QCOMPARE(question.kind, DialogKind::YesNo);
        QCOMPARE(question.title, QString("データベースの検査"));
        QCOMPARE(question.okCaption, QString("戻す"));
        QCOMPARE(question.noCaption, QString("戻さない"));
        QVERIFY(question.text.contains("Rymas-2024-05-10.sqlite"));
        QCOMPARE(DialogsOf(dialogs, DialogKind::Info), 0);
        const QStringList kept = QDir(inst_->Database()).entryList({"Rymas-damaged-*.sqlite"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // The day's copy was made of the restored register.
        QVERIFY(QFileInfo::exists(Backups() + "/Rymas-2024-05-11.sqlite"));
    }

    void aDamagedRegisterStaysClosedWhenTheUserDeclines() {
        {
            ScriptedDialogs quiet;
            QVERIFY(StartAndEnd());
        }
        {
            QFile file(RegisterFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(4096));
            file.write(QByteArray(16, '\xff'));
        }
        ScriptedDialogs dialogs;
        dialogs.No();
        QVERIFY(!StartAndEnd());  // the menu opens, the register stays closed
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        QCOMPARE(dialogs.Asked()[1].kind, DialogKind::Info);
        QVERIFY(dialogs.Asked()[1].text.contains("開きませんでした"));
        QVERIFY(QDir(inst_->Database()).entryList({"Rymas-damaged-*"}, QDir::Files).isEmpty());
    }
};

QTEST_MAIN(DailyBackupStartTest)
#include "daily_backup_start_test.moc"
