// The start-up and the main menu on the offscreen platform, each test on a
// temporary installation, every dialog answered through the seam.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

#include "app/big_menu_button.h"
#include "app/esan_menu_f.h"
#include "app/master_menu.h"
#include "app/seam_answers.h"
#include "app/startup.h"
#include "screens/shared/santei_plugs.h"
#include "screens/group/esan_inp_g_f.h"
#include "screens/person/esan_inp_k_f.h"
#include "app_fixture.h"
#include "startup_fixture.h"
#include "common/codepage.h"
#include "common/fields.h"
#include "common/folders.h"
#include "common/settings.h"
#include "engine/basic_defaults.h"
#include "engine/comp_test.h"
#include "register/td_m1.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/server_settings_form.h"
#include "ui/sounds.h"
#include "ui/system_services.h"

using namespace santei;
using namespace santei::app;
using santei::ui::DialogKind;
using santei::ui::ScriptedDialogs;

namespace {

// The table editor as the master list calls it: records the files.
class RecordingEditor : public TableEditor {
public:
    // Keeps the path and changes nothing on disk. The empty result means that nothing was saved,
    // the same answer InPlaceEditor gives when it has no edit, so a test reads afterwards which
    // files were asked for and in what order.
    std::string GridEditFile(const GridEditRequest& request) override {
        paths.push_back(request.path);
        return {};
    }
    std::vector<std::string> paths;
};

// The table editor with the user's edit of the file it opens, saved in place.
class InPlaceEditor : public TableEditor {
public:
    // Plays a user who opens the file, changes it and saves it under its own name. The lines are
    // read as code page 932, handed to edit by reference and written back to the same path;
    // returning that path tells the caller that the file was saved.
    std::string GridEditFile(const GridEditRequest& request) override {
        // Calling an empty std::function throws, so this test comes first. It also leaves the file
        // untouched, which lets one editor object serve steps with an edit and steps without.
        if (!edit) return {};
        TextFileRead file = ReadCp932Lines(request.path);
        edit(file.lines);
        WriteCp932Lines(request.path, file.lines);
        return request.path;
    }
    std::function<void(std::vector<std::string>&)> edit;  // empty: nothing saved
};

// The line of the conversion test's result file that begins with the code.
std::string CheckLine(const EngineState& state, const std::string& code) {
    // The search is tied to position 0 and includes the comma, so "2112" finds "2112,..." but
    // neither "21120,..." nor a 2112 further along a line. The loop keeps the temporary read
    // result alive until it ends, and the line is returned as a copy, so a later run may overwrite
    // the file.
    for (const std::string& line : ReadCp932Lines(CompTestPath(state)).lines)
        if (line.rfind(code + ",", 0) == 0) return line;
    // No such line gives an empty string, so callers check for that before they compare two
    // results.
    return {};
}

// Answers the conversion test's questions without a dialog. With goOn left false the test is
// stopped at its question; asked counts how often that question came.
struct ScriptedQuestions : CompTestQuestions {
    bool goOn = false;
    int asked = 0;
    bool AskContinueStop(const std::string&, const std::string&, int) override {
        ++asked;
        return goOn;
    }
    // Declines without counting, so asked stands for the continue-or-stop question alone.
    bool AskOkNoDefNo(const std::string&, const std::string&, int) override { return false; }
};

// Opens the settings file anew at each call, so it sees what has reached the disk and not what a
// running menu holds in memory. A missing key gives a text no test expects, which makes the failed
// comparison readable.
std::string IniValue(const Installation& inst, const char* section, const char* key) {
    return IniFile(inst.Ini().toStdString()).Read(section, key).value_or("<missing>");
}

}  // namespace

// Qt Test runs the private slots as tests: initTestCase() once, then init() and cleanup() around
// each test. Every test thus starts on a fresh installation, writes the settings it needs, calls
// Start() on a new startup and ends it before the installation is removed. The methods above the
// slots are helpers and are not run as tests.
class StartupMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> inst_;
    // Recorder for the sounds asked for during one test. It is made in init() and dropped in
    // cleanup(), so names from one test cannot satisfy a check in the next.
    std::unique_ptr<ui::RecordedSounds> sounds_;

    // The startup works on the installation of the running test. Settings a test wants to be read
    // must be in the file before Start() is called on the result.
    std::unique_ptr<SanteiStartup> NewStartup() { return StartupOn(*inst_); }
    // Starts, closes the menu as the user does, ends.
    static void CloseAndFinish(SanteiStartup& startup) {
        // The menu is closed before Finish(), the order a user causes. There must be a menu, so
        // this is for starts that returned Started; after other outcomes a test calls Finish()
        // alone.
        startup.MainMenu()->close();
        startup.Finish();
    }
    template <class T>
    static T* Child(SanteiStartup& s, const char* name) {
        T* w = s.MainMenu()->findChild<T*>(name);
        // findChild gives null for a wrong name and also for a right name with another widget
        // type. The helper throws because QVERIFY leaves a function with a plain return, which
        // does not compile where a pointer has to be returned.
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    template <class T>
    static T* Child(QWidget& form, const char* name) {
        // The same search for a form made without a startup; the type of the first argument picks
        // the overload.
        T* w = form.findChild<T*>(name);
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }

    // The settings file chooses a server that nothing answers for.
    void UnreachableServerChosen() {
        // Has to run before Start(). The host is a path inside the temporary folder that nobody
        // creates, and PostgreSQL clients take a host beginning with a slash as a socket folder,
        // so the attempt fails without any network. No port is written, which is why the form
        // later shows 5432.
        IniFile ini(inst_->Ini().toStdString());
        ini.WriteStr("D_M1", "Engine", "PostgreSQL");
        ini.WriteStr("D_M1", "Host", (inst_->root.path() + "/no-server-here").toStdString());
        ini.WriteStr("D_M1", "DatabaseName", "santei");
        ini.WriteStr("D_M1", "User", "eiyou");
        ini.WriteStr("D_M1", "TlsMode", "disable");
    }

private slots:
    void initTestCase() {
        // Without this handler a fatal exit would end the test process. Throwing instead brings
        // control back to the test, where it can be caught and the message examined; in a test
        // that does not expect it, the exception shows up as an error.
        ui::FatalExitHandlerSet([](int) { throw std::runtime_error("fatal exit"); });
    }
    void init() {
        inst_ = std::make_unique<Installation>();
        QVERIFY(inst_->Make());
        // Points the data folder into the temporary installation before a startup exists. The
        // variable belongs to the whole process and is not taken back in cleanup(); the next
        // init() overwrites it.
        qputenv("XDG_DATA_HOME", inst_->DataHome().toUtf8());
        sounds_ = std::make_unique<ui::RecordedSounds>();
    }
    void serverPasswordIsAskedInAHiddenFieldAndNotKept() {
        ScriptedDialogs dialogs;
        // Scripted answers are used up in the order they are queued: the first password request
        // gets "kome-2024", the second the empty answer, which must come back as an empty string.
        dialogs.Type("kome-2024").Type("", false);
        app::SeamFolderAsker asker;
        QCOMPARE(asker.askPassword("データベースサーバーのパスワード", ",eiyou@db:5432/kenshin の,"),
                 std::string("kome-2024"));
        QCOMPARE(asker.askPassword("データベースサーバーのパスワード", ","), std::string());
        QCOMPARE(dialogs.Asked().size(), std::size_t(2));
        QCOMPARE(dialogs.Asked()[0].kind, ui::DialogKind::Password);
        // The seam keeps each request for later reading, so a password placed among its items
        // would stay in memory there. An empty list shows that the request carried none.
        QVERIFY(dialogs.Asked()[0].items.isEmpty());
    }
    void cleanup() {
        sounds_.reset();
        // The folder paths and the settings file are set for the whole process, not per startup.
        // They are reset between tests so that the next one does not work with paths into a folder
        // that is gone; the installation itself goes last.
        FolderPathsReset();
        SettingsFileSet("");
        inst_.reset();
    }

    void startOpensTheMenuWithItsControls() {
        ScriptedDialogs dialogs;
        // The script of dialogs is made before the startup, so it is already in place for whatever
        // Start() might ask. The later check for zero requests covers the complete start for that
        // reason.
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        QCOMPARE(dialogs.Asked().size(), size_t(0));
        TESanMenuF* menu = s->MainMenu();
        QVERIFY(menu && menu->isVisible());
        // The caption mixes full-width and half-width kana, and the comparison goes character by
        // character. Tidying the widths on either side would break it.
        QCOMPARE(menu->windowTitle(), QString("食事摂取基準 算定プﾟﾛｸﾞﾗﾑ"));
        QCOMPARE(QCoreApplication::applicationName(), QString("SorviPj 2.0"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QString("食事摂取量算定"));
        QVERIFY(s->Lock().Held());
        // The calculation screen reaches the screens built beside it.
        QVERIFY(ui::SanteiPlugsOfProgram().surveySheet);
        QVERIFY(ui::SanteiPlugsOfProgram().foodBalance);
        QVERIFY(QFileInfo::exists(inst_->Runtime() + "/Velkora_Mutex"));
        // The register opens in DBSJ beside the program folder.
        QVERIFY(s->DataModule()->connected());
        // Both sides are made canonical because the program may spell the folder with dots or
        // through a link; the same folder then compares equal however it was written.
        QCOMPARE(QDir(QString::fromStdString(s->DataModule()->DBaseDir())).canonicalPath(),
                 QDir(inst_->Database()).canonicalPath());
        // The tables of slots 1, 2 and 4 are loaded, the record initialised.
        QVERIFY(!s->State().files.Slot(kSlotDri).lines.empty());
        QVERIFY(!s->State().files.Slot(kSlotComposition).lines.empty());
        QVERIFY(!s->State().files.Slot(kSlotWeightedAverage).lines.empty());
        QVERIFY(!s->State().tables.EiyUnit[1].empty());

        const struct {
            const char* name;
            int tag;
            const char* caption;
            const char* hint;
        } buttons[] = {
            {"SBtn1", 0, "個　 人", "個人の栄養所要量を算定します。"},
            {"ShineSpeedButton1", 1, "グル－プ", "グル－プの栄養所要量を算定します"},
            {"ShineSpeedButton2", 2, "終　了", "終了します。"},
            {"ProKBtn", 3, "マスタ－", "プログラム運用上の\r\n各種デ－タの設定を\r\nします。"},
        };
        // Each row is checked against the live button. The tag is the row's number and also picks
        // the one button, tag 3, whose tip gets an extra sentence while the professional switch is
        // off.
        for (const auto& b : buttons) {
            auto* button = Child<BigMenuButton>(*s, b.name);
            QCOMPARE(button->text(), QString(b.caption));
            // the greyed master button says what it needs
            const QString needsPro = b.tag == 3 ? "\r\n（下の「プロ仕様」にチェックを入れると使えます。）" : "";
            QCOMPARE(button->toolTip(), QString(b.hint) + needsPro);
            QCOMPARE(button->property("tag").toInt(), b.tag);
        }
        // "SupeshaCk" and "SoundOnFlg" absent: no professional use, sound on.
        QVERIFY(!Child<QCheckBox>(*s, "SupeshaListCkBox")->isChecked());
        QVERIFY(!Child<BigMenuButton>(*s, "ProKBtn")->isEnabled());
        QVERIFY(!Child<QToolButton>(*s, "DBaseDirChagBtn")->isVisible());
        QVERIFY(ui::SoundOn);
        QCOMPARE(Child<QToolButton>(*s, "DBaseDirChagBtn")->toolTip(),
                 QString("デ－タベ-スの場所を　\r\n指定します。"));
        // Nothing clips at the design size.
        QVERIFY(menu->minimumSizeHint().width() <= TESanMenuF::kDesignWidth);
        QVERIFY(menu->minimumSizeHint().height() <= TESanMenuF::kDesignHeight);
        // Set once the window exists: never smaller than the buttons need.
        QCOMPARE(menu->minimumSize(), menu->minimumSizeHint().expandedTo(QSize(560, 420)));
        // The built-in picture, decoded while the menu was built.
        QCOMPARE(menu->Image1().size(), QSize(632, 459));
        // The tool pictures are drawn when asked, sharp at twice the pixels,
        // fainter when the button is disabled.
        const QIcon icon = Child<QToolButton>(*s, "TBtn1")->icon();
        // The size is given in device-independent units and the second argument is the screen's
        // pixel ratio: 22 units at ratio 2.0 must give 44 real pixels, and the pixmap must carry
        // the ratio so that it is still drawn 22 units wide.
        const QPixmap plain = icon.pixmap(QSize(22, 22), 1.0);
        const QPixmap sharp = icon.pixmap(QSize(22, 22), 2.0);
        const QPixmap faint = icon.pixmap(QSize(22, 22), 1.0, QIcon::Disabled);
        QCOMPARE(plain.size(), QSize(22, 22));
        QCOMPARE(sharp.size(), QSize(44, 44));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Takes the highest alpha of all pixels. A tool picture may be largely transparent, so an
        // average would say little about how strong its strokes are.
        auto strongest = [](const QPixmap& p) {
            const QImage image = p.toImage();
            int alpha = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) alpha = std::max(alpha, qAlpha(image.pixel(x, y)));
            return alpha;
        };
        // Alpha runs from 0 to 255. The two limits, above 200 for normal and below 120 for
        // disabled, leave a wide gap so that small drawing differences do not matter; the lower
        // bound of 0 excludes a disabled picture that is simply blank.
        QVERIFY(strongest(plain) > 200);
        QVERIFY(strongest(faint) < 120 && strongest(faint) > 0);
        // The fatal-exit message names the program's caption.
        bool ended = false;
        // The handler set in initTestCase() throws, so FatalExit() ends here and not in the end of
        // the process. The call stands after Start() because the message quotes the display name
        // that was checked above.
        try {
            ui::FatalExit();
        } catch (const std::runtime_error&) {
            ended = true;
        }
        QVERIFY(ended);
        QVERIFY(dialogs.Last().text.startsWith("「「食事摂取量算定」プログラム」-＾＾\r\n"));
        CloseAndFinish(*s);
        // Finish() gives up the lock, so the file that was there after Start() must be gone.
        QVERIFY(!QFileInfo::exists(inst_->Runtime() + "/Velkora_Mutex"));
    }

    void secondStartEndsAtOnceSilently() {
        QLockFile first(inst_->Runtime() + "/Velkora_Mutex");
        // The test itself plays the first program by holding the lock file. A wait of 0 means one
        // attempt without delay.
        QVERIFY(first.tryLock(0));
        ScriptedDialogs dialogs;
        auto s = NewStartup();
        const StartOutcome outcome = s->Start();
        QCOMPARE(outcome, StartOutcome::AlreadyRunning);
        // A second start is an ordinary end and gives exit code 0, while a missing table gives
        // another code than 0.
        QCOMPARE(StartExitCode(outcome), 0);
        QVERIFY(s->MainMenu() == nullptr);
        QVERIFY(s->DataModule() == nullptr);
        QCOMPARE(dialogs.Asked().size(), size_t(0));
        // Finish() must also work after a start that made neither a menu nor a data module.
        s->Finish();
        QVERIFY(first.isLocked());  // the first program keeps its lock
    }

    // The lock belongs to one holder at a time; a file left behind by a
    // program that is gone is taken over, and the holder removes it at the end.
    void oneLockHolderAtATime() {
        const QString path = inst_->Runtime() + "/Velkora_Mutex";
        {
            QFile left(path);
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("4242\n");
        }
        // Two holders in one process stand for two programs. The block above has closed the
        // leftover file, so its content is on disk before the first attempt.
        SingleInstance first(inst_->Runtime()), second(inst_->Runtime());
        QVERIFY(first.Acquire());
        // A holder that asks again is told yes, and the requests are not counted: after two
        // acquisitions a single Release() is enough to remove the file and let the other holder
        // in.
        QVERIFY(first.Acquire());
        QVERIFY(!second.Acquire());
        first.Release();
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(second.Acquire());
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!first.Acquire());
        second.Release();
        QVERIFY(first.Acquire());
        // A runtime folder where no file can be made does not stop the program.
        SingleInstance nowhere(inst_->Runtime() + "/missing/folder");
        // The result of Acquire() means "may go on", not "has the lock". It is false when somebody
        // else holds the lock and true when no lock file could be made; Held() tells the two kinds
        // of true apart.
        QVERIFY(nowhere.Acquire());
        QVERIFY(!nowhere.Held());
    }

    void missingChosenTableStopsBeforeAnyWindow() {
        // The settings still choose this table while its file is gone, so the start has to notice
        // the gap by itself.
        QVERIFY(QFile::remove(inst_->Dri()));
        ScriptedDialogs dialogs;
        dialogs.Ok();
        auto s = NewStartup();
        const StartOutcome outcome = s->Start();
        QCOMPARE(outcome, StartOutcome::TableMissing);
        QVERIFY(StartExitCode(outcome) != 0);
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QVERIFY(dialogs.Last().text.startsWith("運用上の重大なファイル\n"));
        QVERIFY(dialogs.Last().text.contains("my食事摂取基準.csv"));
        QVERIFY(dialogs.Last().text.endsWith("有りません、プログラムを中止します。"));
        QVERIFY(s->MainMenu() == nullptr);
        // Checks visibility and not the number of widgets, since hidden top-level widgets are no
        // harm here.
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
        // Ended before the single-instance step.
        QVERIFY(!QFileInfo::exists(inst_->Runtime() + "/Velkora_Mutex"));
    }

    void proSwitchEnablesMasterAndDatabaseButtonsAndSurvivesRestart() {
        {
            // The first startup lives in its own block. It has to be finished and gone before the
            // second one starts, otherwise the lock would still be held and the second would end
            // as AlreadyRunning.
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            // The click goes to a point near the left edge, on the box itself. The default is the
            // widget's centre, and a check box that is wider than its label does not react there.
            QTest::mouseClick(Child<QCheckBox>(*s, "SupeshaListCkBox"), Qt::LeftButton,
                              {}, QPoint(8, 8));
            QVERIFY(s->State().ProSpecOn);
            QVERIFY(s->MainMenu()->ProSwitched());
            QVERIFY(Child<BigMenuButton>(*s, "ProKBtn")->isEnabled());
            QVERIFY(!Child<BigMenuButton>(*s, "ProKBtn")->toolTip().contains("プロ仕様"));
            QVERIFY(Child<QToolButton>(*s, "DBaseDirChagBtn")->isVisible());
            CloseAndFinish(*s);
        }
        QCOMPARE(IniValue(*inst_, "MainMenu", "SupeshaCk"), std::string("1"));
        {
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            QVERIFY(s->State().ProSpecOn);
            QVERIFY(Child<QCheckBox>(*s, "SupeshaListCkBox")->isChecked());
            QVERIFY(!s->MainMenu()->ProSwitched());  // set by a click only
            QVERIFY(Child<BigMenuButton>(*s, "ProKBtn")->isEnabled());
            QVERIFY(Child<QToolButton>(*s, "DBaseDirChagBtn")->isVisible());
            // Unticking takes both away again.
            QTest::mouseClick(Child<QCheckBox>(*s, "SupeshaListCkBox"), Qt::LeftButton,
                              {}, QPoint(8, 8));
            QVERIFY(!Child<BigMenuButton>(*s, "ProKBtn")->isEnabled());
            QVERIFY(!Child<QToolButton>(*s, "DBaseDirChagBtn")->isVisible());
            CloseAndFinish(*s);
        }
        // Switching off is stored as "0"; the key is not removed.
        QCOMPARE(IniValue(*inst_, "MainMenu", "SupeshaCk"), std::string("0"));
    }

    void cancellingTheMasterListDoesNothing() {
        // Writing the switch beforehand enables the master button from the start. A disabled
        // button would swallow the click below and no list would appear.
        IniFile(inst_->Ini().toStdString()).WriteBool("MainMenu", "SupeshaCk", true);
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        RecordingEditor editor;
        ScriptedQuestions questions;
        // The menu exists only after Start(), so the pieces are handed over here and before the
        // click. The menu gets pointers, so both objects must be alive whenever a master item
        // runs.
        s->MainMenu()->SetMasterPieces(&editor, &questions);
        // A copy of the whole record, compared at the end to show that a cancelled list leaves the
        // calculation data alone.
        const TShoyouryuM before = s->State().ShoyouM;
        ScriptedDialogs dialogs;
        dialogs.Answer({.ok = false, .index = -1});
        QTest::mouseClick(Child<BigMenuButton>(*s, "ProKBtn"), Qt::LeftButton);
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        const ui::DialogRequest& r = dialogs.Last();
        QCOMPARE(r.kind, DialogKind::Choice);
        QCOMPARE(r.title, QString("マスタ－管理"));
        QCOMPARE(r.items, QStringList({"食品摂取基準表", "食品構成換算表", "食事箋", "荷重平均成分表",
                                       "構成換算表ﾁｪｯｸ", "基本情報"}));
        QCOMPARE(r.fontSize, 12);
        QCOMPARE(r.helpTopic, 48);
        QCOMPARE(dialogs.Unanswered(), 0);
        // From here on, each thing a chosen item could have done is ruled out: no file opened, no
        // question asked, no result file written, no record changed.
        QVERIFY(editor.paths.empty());
        QCOMPARE(questions.asked, 0);
        QVERIFY(!QFileInfo::exists(inst_->Btext() + "/食品群換算Check.csv"));
        QVERIFY(before == s->State().ShoyouM);
        CloseAndFinish(*s);
    }

    void masterItemsReachTheirActions() {
        // The conversion test plans from the stored correction values.
        IniFile(inst_->Ini().toStdString()).WriteStr("EsanInit", "HoseiSg", "1.0,25,60,50,50,35");
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        RecordingEditor editor;
        ScriptedQuestions questions;
        // Calls the master list's actions directly, without the menu's button, so neither the
        // professional switch nor an answer to the list is needed. The pieces work on the state of
        // the running startup.
        MasterMenuPieces pieces{s->State(), editor, questions};
        // Items 0..3: the table editor on the slot's chosen file.
        for (int index = 0; index < 4; ++index) {
            // A new script per turn starts its count at zero, so the check below speaks for this
            // one item.
            ScriptedDialogs dialogs;
            MenuSel(index, pieces);
            QCOMPARE(editor.paths.size(), size_t(index + 1));
            // List items count from 0 and table slots from 1: item 0 opens slot 1 and item 3 opens
            // slot 4.
            QCOMPARE(editor.paths.back(), SanteiPath(s->State().files, index + 1));
            QCOMPARE(dialogs.Asked().size(), size_t(0));
        }
        // Item 4: the conversion test; stopped at its question, nothing is written.
        MenuSel(4, pieces);
        QCOMPARE(questions.asked, 1);
        QVERIFY(!QFileInfo::exists(inst_->Btext() + "/食品群換算Check.csv"));
        // Going on writes the result and opens it in the editor.
        questions.goOn = true;
        {
            ScriptedDialogs dialogs;
            MenuSel(4, pieces);
            QCOMPARE(dialogs.Asked().size(), size_t(0));
        }
        QVERIFY(QFileInfo::exists(inst_->Btext() + "/食品群換算Check.csv"));
        QCOMPARE(editor.paths.back(), CompTestPath(s->State()));
        // Item 5: the basic data settings open modally; leaving with "戻る" asks nothing.
        {
            ScriptedDialogs dialogs;
            ui::ScriptedScreens screens;
            // The step is queued first and runs while the modal form is open, inside the MenuSel
            // call below. Clicking BitBtn1 leaves the form so that the call can return.
            screens.Then([](QDialog& form) {
                QTest::mouseClick(form.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
            });
            MenuSel(5, pieces);
            QCOMPARE(screens.Shown(), QStringList{"TESanKihonF"});
            QCOMPARE(screens.Pending(), 0);
            QCOMPARE(dialogs.Asked().size(), size_t(0));
        }
        CloseAndFinish(*s);
    }

    void conversionTestAfterAnEditWorksOnTheEditedTable() {
        IniFile(inst_->Ini().toStdString()).WriteStr("EsanInit", "HoseiSg", "1.0,25,60,50,50,35");
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // The editor starts without an edit, so when the first conversion test opens its result
        // file there, the file stays as it was written.
        InPlaceEditor editor;
        ScriptedQuestions questions;
        questions.goOn = true;
        MasterMenuPieces pieces{s->State(), editor, questions};
        ScriptedDialogs dialogs;
        MenuSel(4, pieces);
        // The line is kept as a copy because the second run writes the same result file again.
        const std::string before = CheckLine(s->State(), "2112");
        QVERIFY(!before.empty());

        // "食品構成換算表": much more fish in the row of men of 30 to 49.
        editor.edit = [](std::vector<std::string>& lines) {
            for (std::string& line : lines)
                if (line.rfind("2112,", 0) == 0) {
                    std::vector<std::string> f = CsvLineSplit(line);
                    f[7] = "600";
                    line = CsvJoin(f);
                }
        };
        MenuSel(1, pieces);
        // Looks at the lines held in memory, not at the file. The editor has changed the file, and
        // the item must bring the slot up to date as well, or the next conversion test would work
        // on the old row.
        const std::vector<std::string>& held = s->State().files.Slot(kSlotComposition).lines;
        QVERIFY(std::find_if(held.begin(), held.end(), [](const std::string& l) {
                    return l.rfind("2112,", 0) == 0 && CsvLineSplit(l)[7] == "600";
                }) != held.end());

        // The edit has to go before the next run. The result file also has a line beginning with
        // "2112,", and the editor opens that file too, so the edit would write 600 into it and the
        // two lines would differ even if the calculation had ignored the new table.
        editor.edit = nullptr;
        MenuSel(4, pieces);
        const std::string after = CheckLine(s->State(), "2112");
        QVERIFY(!after.empty());
        // On failure the line itself is printed, which shows what the second run produced.
        QVERIFY2(after != before, after.c_str());
        QCOMPARE(dialogs.Asked().size(), size_t(0));
        CloseAndFinish(*s);
    }

    void masterItemsOpenTheTableEditor() {
        IniFile(inst_->Ini().toStdString()).WriteBool("MainMenu", "SupeshaCk", true);
        // No pieces are handed to the menu here, so the click reaches the program's own table
        // editor, a real form named PGridEditF, instead of a recorder.
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // "食事箋" from the master list: the editor on the slot's chosen file.
        ScriptedDialogs dialogs;
        // Choice 2 is the third entry of the list, "食事箋", and leads to slot 3, whose path is
        // compared below.
        dialogs.Choose(2);
        ui::ScriptedScreens screens;
        QString shown;
        screens.Then([&](QDialog& form) {
            // The text is read while the form is open and copied out, because the form need not
            // exist any more once the click has returned.
            shown = form.findChild<QComboBox*>("FnameCbox")->currentText();
            QTest::mouseClick(form.findChild<QPushButton*>("RetBtn"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<BigMenuButton>(*s, "ProKBtn"), Qt::LeftButton);
        QCOMPARE(screens.Shown(), QStringList({"PGridEditF"}));
        QCOMPARE(shown, QString::fromStdString(SanteiPath(s->State().files, 3)));
        QCOMPARE(screens.Unanswered(), 0);
        QCOMPARE(dialogs.Unanswered(), 0);
        CloseAndFinish(*s);
    }

    void backgroundMovedToTheDataPictureFolderIsFoundThere() {
        IniFile(inst_->Ini().toStdString())
            .WriteStr("MainMenu", "BackJpg", "/no/longer/here/menu_sakura.png");
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // The stored folder does not exist, so the file name alone can lead to the picture:
        // menu_sakura.png is looked for in the installation's picture folder.
        const QString expected = inst_->Pictures() + "/menu_sakura.png";
        QCOMPARE(QFileInfo(s->MainMenu()->BackJpg()).canonicalFilePath(),
                 QFileInfo(expected).canonicalFilePath());
        // QImage counts two pictures as different when their pixel formats differ, even with the
        // same colours. The expected picture is therefore converted to the format the menu holds.
        QCOMPARE(s->MainMenu()->Image1(), QImage(expected).convertToFormat(s->MainMenu()->Image1().format()));
        CloseAndFinish(*s);
        // The setting itself is left as it was.
        QCOMPARE(IniValue(*inst_, "MainMenu", "BackJpg"),
                 std::string("/no/longer/here/menu_sakura.png"));
    }

    void unreadableBackgroundIsForgotten() {
        const QString broken = inst_->Pictures() + "/broken.png";
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        // Closed before the start so that the bytes are on disk. The file exists and has a
        // picture's ending, so the failure can come from decoding alone.
        f.close();
        IniFile(inst_->Ini().toStdString()).WriteStr("MainMenu", "BackJpg", broken.toStdString());
        ScriptedDialogs dialogs;
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        QVERIFY(s->MainMenu()->BackJpg().isEmpty());
        QVERIFY(s->MainMenu()->Image1().isNull());  // the plain colour shows
        QCOMPARE(dialogs.Asked().size(), size_t(0));  // nothing is reported
        CloseAndFinish(*s);
    }

    void choosingABackgroundStoresIt() {
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        const QString picture = inst_->Pictures() + "/menu_sakura.png";
        {
            ScriptedDialogs dialogs;
            dialogs.Path(picture);
            QTest::mouseClick(Child<QToolButton>(*s, "TBtn0"), Qt::LeftButton);
            QCOMPARE(dialogs.Last().kind, DialogKind::OpenFile);
            // The file dialog must open in the installation's picture folder; the paths are made
            // canonical before they are compared.
            QCOMPARE(QDir(dialogs.Last().value).canonicalPath(), QDir(inst_->Pictures()).canonicalPath());
        }
        QCOMPARE(s->MainMenu()->BackJpg(), picture);
        // The choice is already in the settings file while the menu is still open, so it does not
        // depend on an orderly close.
        QCOMPARE(IniValue(*inst_, "MainMenu", "BackJpg"), picture.toStdString());
        // A file that is no picture is refused with a message and not stored.
        const QString text = inst_->Pictures() + "/notes.png";
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        {
            ScriptedDialogs dialogs;
            // Two answers are queued: the path for the file dialog and OK for the message that
            // refuses the file.
            dialogs.Path(text).Ok();
            QTest::mouseClick(Child<QToolButton>(*s, "TBtn0"), Qt::LeftButton);
            QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        }
        // After a refusal the earlier choice must survive in all three places: the menu's path,
        // the picture in memory and the settings file.
        QCOMPARE(s->MainMenu()->BackJpg(), picture);
        QVERIFY(!s->MainMenu()->Image1().isNull());
        QCOMPARE(IniValue(*inst_, "MainMenu", "BackJpg"), picture.toStdString());
        CloseAndFinish(*s);
    }

    void closingWritesTheSwitchesAndTheDatabaseFolderAndTheNextStartRestoresThem() {
        const QString other = inst_->root.path() + "/register2";
        QVERIFY(QDir().mkpath(other));
        {
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            // The professional switch comes first because the button for the database folder is
            // hidden until it is on.
            QTest::mouseClick(Child<QCheckBox>(*s, "SupeshaListCkBox"), Qt::LeftButton, {},
                              QPoint(8, 8));
            QTest::mouseClick(Child<QToolButton>(*s, "SoundBtn"), Qt::LeftButton);
            QVERIFY(!ui::SoundOn);
            ScriptedDialogs dialogs;
            dialogs.Path(other).Ok();  // the new folder, and yes to a new register there
            QTest::mouseClick(Child<QToolButton>(*s, "DBaseDirChagBtn"), Qt::LeftButton);
            QCOMPARE(dialogs.Asked().size(), size_t(2));
            QCOMPARE(dialogs.Asked()[0].kind, DialogKind::Folder);
            QCOMPARE(dialogs.Asked()[0].title, QString("ﾃﾞﾚｸﾄﾘ-の指定"));
            QCOMPARE(dialogs.Last().kind, DialogKind::YesNo);
            QVERIFY(dialogs.Last().text.contains(other));
            // The cursor does not start on OK, so pressing Enter without reading does not create a
            // register in a wrongly chosen folder.
            QVERIFY(!dialogs.Last().cursorOnOk);
            QCOMPARE(QString::fromStdString(s->DataModule()->DBaseDir()), other);
            // "終　了" closes the menu, silently now that the sound is off.
            QSignalSpy closed(s->MainMenu(), &TESanMenuF::Closed);
            QTest::mouseClick(Child<BigMenuButton>(*s, "ShineSpeedButton2"), Qt::LeftButton);
            QCOMPARE(closed.count(), 1);
            QVERIFY(!s->MainMenu()->isVisible());
            QVERIFY(!sounds_->Names().contains(ui::SoundKindFile(0)));
            // The button has closed the menu already, so Finish() is called alone and not through
            // CloseAndFinish().
            s->Finish();
        }
        QCOMPARE(IniValue(*inst_, "MainMenu", "SupeshaCk"), std::string("1"));
        QCOMPARE(IniValue(*inst_, "ESanMenuF", "SoundOnFlg"), std::string("0"));
        QCOMPARE(IniValue(*inst_, "D_M1", "AppDBASEDir"), other.toStdString());
        // SoundOn is shared by the whole process and is still off from the first part. Turning it
        // on makes the check below meaningful: false can then come only from the stored "0" read
        // by the second start.
        ui::SoundOn = true;
        {
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            QVERIFY(s->State().ProSpecOn);
            QVERIFY(!ui::SoundOn);
            QCOMPARE(QString::fromStdString(s->DataModule()->DBaseDir()), other);
            CloseAndFinish(*s);
        }
    }

    void cancellingTheDatabaseFolderKeepsTheConnection() {
        IniFile(inst_->Ini().toStdString()).WriteBool("MainMenu", "SupeshaCk", true);
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // Both values are taken as copies before the click. The folder and the database file are
        // compared separately, so a reconnection to another file in the same folder would be
        // noticed too.
        const std::string before = s->DataModule()->DBaseDir();
        const std::string file = s->DataModule()->databaseFile();
        ScriptedDialogs dialogs;
        dialogs.No();
        QTest::mouseClick(Child<QToolButton>(*s, "DBaseDirChagBtn"), Qt::LeftButton);
        // One request means that the cancelled folder dialog ended the matter and no question
        // about a new register followed.
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(s->DataModule()->DBaseDir(), before);
        QCOMPARE(s->DataModule()->databaseFile(), file);
        CloseAndFinish(*s);
    }

    // A remembered folder without a register (a share not mounted): the user
    // is asked, says no, and the menu opens with the register closed; the
    // folder gets no register and the stored folder stays as it was.
    void rememberedFolderWithoutRegisterIsNotFilled() {
        const QString empty = inst_->root.path() + "/mnt/share";
        QVERIFY(QDir().mkpath(empty));
        IniFile(inst_->Ini().toStdString()).WriteStr("D_M1", "AppDBASEDir", empty.toStdString());
        ScriptedDialogs dialogs;
        dialogs.No();
        {
            // The startup ends inside the block, so the checks after it also cover what closing
            // the menu writes.
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            QVERIFY(!s->DataModule()->connected());
            QVERIFY(s->MainMenu()->isVisible());
            CloseAndFinish(*s);
        }
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        // The order matters: first the question whether to create a register, then, after the
        // refusal, the message that there is none.
        QCOMPARE(dialogs.Asked()[0].kind, DialogKind::YesNo);
        QVERIFY(dialogs.Asked()[0].text.contains(empty));
        QCOMPARE(dialogs.Asked()[1].kind, DialogKind::Info);
        QVERIFY(dialogs.Asked()[1].text.contains(empty + " にはデータベースがありません。"));
        QVERIFY(QDir(empty).isEmpty());
        QCOMPARE(IniValue(*inst_, "D_M1", "AppDBASEDir"), empty.toStdString());
    }

    // A server that cannot be reached at the start: its settings form shows
    // why; what the user typed there is shown again after the next failure;
    // choosing the folder instead opens the shipped register and the menu.
    void unreachableServerAtTheStartOpensItsSettingsForm() {
        UnreachableServerChosen();
        ScriptedDialogs dialogs;
        // The items stand in the order engine, host, port, database name, user, TLS mode. The host
        // is again a path that does not exist, so the first answer leads to a second failure.
        QStringList typed{"PostgreSQL", inst_->root.path() + "/still-nothing", "6543", "santei",
                          "kango", "disable"};
        dialogs.Answer({.ok = true, .items = typed});
        QStringList folder = typed;
        // The second answer keeps the typed values and changes the engine alone, as a user does
        // who gives up on the server and picks the folder.
        folder[ui::kServerEngineItem] = "SQLite";
        dialogs.Answer({.ok = true, .items = folder});
        {
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            QVERIFY(s->MainMenu()->isVisible());
            QVERIFY(s->DataModule()->connected());
            QVERIFY(!s->DataModule()->onServer());
            // No folder was stored in this test, so choosing the folder leads to the DBSJ beside
            // the program.
            QCOMPARE(QString::fromStdString(s->DataModule()->DBaseDir()), inst_->Database());
            CloseAndFinish(*s);
        }
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        const ui::DialogRequest& first = dialogs.Asked()[0];
        QCOMPARE(first.kind, DialogKind::ServerSettings);
        QCOMPARE(first.title, QString("データベースサーバーの設定"));
        QVERIFY(first.text.contains("接続できません"));
        QCOMPARE(first.items[ui::kServerUserItem], QString("eiyou"));
        QCOMPARE(first.items[ui::kServerPortItem], QString("5432"));
        const ui::DialogRequest& second = dialogs.Asked()[1];
        // The part before the password's place must equal the typed list, which shows that the
        // second form starts from the user's entries and not from the settings file.
        QCOMPARE(second.items.mid(0, ui::kServerPasswordItem), typed);
        // value() gives an empty string for a position beyond the end, so the check holds for a
        // list without a password item as well as for one whose item is empty.
        QCOMPARE(second.items.value(ui::kServerPasswordItem), QString());  // never handed to a form
        // The typed port in the message shows that the second attempt really used the new values.
        QVERIFY(second.text.contains("6543"));
        QCOMPARE(IniValue(*inst_, "D_M1", "Engine"), std::string("SQLite"));
        // The server's settings stay as they were: they never connected.
        QCOMPARE(IniValue(*inst_, "D_M1", "User"), std::string("eiyou"));
        for (const auto& line : dialogs.Asked())
            QVERIFY(line.kind != DialogKind::Info);
    }

    // Cancelling the form starts without the register and says why once more.
    void cancelledServerFormOpensTheMenuWithTheRegisterClosed() {
        UnreachableServerChosen();
        ScriptedDialogs dialogs;
        // The first answer cancels the settings form, the second closes the message that follows.
        dialogs.No().Ok();
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        QVERIFY(s->MainMenu()->isVisible());
        QVERIFY(!s->DataModule()->connected());
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        QCOMPARE(dialogs.Asked()[0].kind, DialogKind::ServerSettings);
        QCOMPARE(dialogs.Asked()[1].kind, DialogKind::Info);
        QVERIFY(dialogs.Asked()[1].text.contains("接続できません"));
        CloseAndFinish(*s);
        // Cancelling is no decision for the folder: the engine stays as the user had stored it.
        QCOMPARE(IniValue(*inst_, "D_M1", "Engine"), std::string("PostgreSQL"));
    }

    // The form itself: it shows the settings, gives back what was typed, and
    // greys the server's fields while the folder is chosen.
    void serverSettingsFormGivesBackWhatWasTyped() {
        ui::DialogRequest request{.kind = DialogKind::ServerSettings,
                                  .title = "データベースサーバーの設定",
                                  .text = "データベースサーバー db:5432 に接続できません。",
                                  .items = {"PostgreSQL", "db", "5432", "santei", "eiyou", "require"}};
        request.items << "kome-2024";  // a password handed in is never shown
        ui::ServerSettingsForm form(request, nullptr);
        // The password is taken out again, which leaves the six items the form is expected to give
        // back, followed by an empty seventh for the password field.
        request.items.removeLast();
        QCOMPARE(form.values(), request.items + QStringList{""});
        auto* password = Child<QLineEdit>(form, "PasswordEdit");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, "mugi-2025");
        QCOMPARE(form.values()[ui::kServerPasswordItem], QString("mugi-2025"));
        QVERIFY(Child<QLabel>(form, "ServerMessage")->text().contains("接続できません"));
        auto* host = Child<QLineEdit>(form, "HostEdit");
        host->clear();
        // The blanks around the name are typed on purpose. values() must give back
        // "db2.example.lan" without them.
        QTest::keyClicks(host, " db2.example.lan ");
        auto* port = Child<QSpinBox>(form, "PortEdit");
        port->setValue(6543);
        QCOMPARE(form.values()[ui::kServerHostItem], QString("db2.example.lan"));
        QCOMPARE(form.values()[ui::kServerPortItem], QString("6543"));
        QCOMPARE(form.values()[ui::kServerTlsItem], QString("require"));
        // click() works on the button directly, so the form need not be shown for it.
        Child<QRadioButton>(form, "FolderEngineRadio")->click();
        QVERIFY(!host->isEnabled());
        QCOMPARE(form.values()[ui::kServerEngineItem], QString("SQLite"));
        // What was typed is still there when the server is chosen again.
        Child<QRadioButton>(form, "ServerEngineRadio")->click();
        QVERIFY(host->isEnabled());
        QCOMPARE(form.values()[ui::kServerHostItem], QString("db2.example.lan"));
        // A mode the program does not know is shown as it stands, not replaced.
        request.items[ui::kServerTlsItem] = "sometimes";
        ui::ServerSettingsForm odd(request, nullptr);
        // The second form is built from the request with the changed item, and the unknown text
        // must come back unchanged; otherwise accepting the form would silently alter a setting.
        QCOMPARE(odd.values()[ui::kServerTlsItem], QString("sometimes"));
    }

    // The shipped, empty DBSJ beside the program gets its register silently.
    void shippedDatabaseFolderOpensWithoutAQuestion() {
        ScriptedDialogs dialogs;
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        QVERIFY(s->DataModule()->connected());
        QCOMPARE(QString::fromStdString(s->DataModule()->DBaseDir()), inst_->Database());
        // This folder is as empty as the remembered one in
        // rememberedFolderWithoutRegisterIsNotFilled(), yet nothing is asked. What counts is
        // whether the folder is the program's own or one stored in the settings.
        QCOMPARE(dialogs.Asked().size(), size_t(0));
        CloseAndFinish(*s);
    }

    // A settings file that is there but cannot be read (here a folder in its
    // place, which binds root too) is told once and never written over.
    void unreadableSettingsFileIsToldOnceAndKept() {
        // The result of the removal is not checked; the line below fails if a file is still in the
        // way, because a folder cannot be made in its place.
        QFile::remove(inst_->Ini());
        QVERIFY(QDir().mkpath(inst_->Ini()));
        ScriptedDialogs dialogs;
        {
            auto s = NewStartup();
            QCOMPARE(s->Start(), StartOutcome::Started);
            // The click changes a setting, so both the click and the closing have something they
            // might try to write.
            QTest::mouseClick(Child<QToolButton>(*s, "SoundBtn"), Qt::LeftButton);
            CloseAndFinish(*s);
        }
        // Counts the messages about the settings file alone, so another dialog during the run does
        // not disturb the number.
        QStringList told;
        for (const auto& request : dialogs.Asked())
            if (request.kind == DialogKind::Info && request.text.contains("設定ファイルを読めません"))
                told << request.text;
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].contains("," + inst_->Ini() + ","));
        QVERIFY(QFileInfo(inst_->Ini()).isDir());
        // An empty folder shows that nothing was written inside it in place of the file.
        QVERIFY(QDir(inst_->Ini()).isEmpty());
        // cleanup() does not touch this flag, so it is set on again after the click on the sound
        // button.
        ui::SoundOn = true;
    }

    void individualAndGroupOpenTheirScreensBuiltOnFirstUse() {
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // The menu starts light: the input screens are built when first asked for.
        QVERIFY(s->MainMenu()->InpKForm() == nullptr);
        QVERIFY(s->MainMenu()->InpGForm() == nullptr);
        ScriptedDialogs dialogs;
        ui::ScriptedScreens screens;
        // Each time the choice of person comes first; "メニュ－へ戻る" ends it.
        dialogs.Choose(2).Choose(2).Choose(2);
        // The step does nothing to the form itself; it lets the event loop run for 20
        // milliseconds, so the choice of person can appear and end the form.
        for (int i = 0; i < 3; ++i) screens.Then([](QDialog&) { QTest::qWait(20); });
        QTest::mouseClick(Child<BigMenuButton>(*s, "SBtn1"), Qt::LeftButton);
        ui::TESanInpKF* form = s->MainMenu()->InpKForm();
        QVERIFY(form != nullptr);
        QCOMPARE(form->result(), int(ui::TESanInpKF::kAbortResult));
        QTest::mouseClick(Child<BigMenuButton>(*s, "SBtn1"), Qt::LeftButton);
        // The same pointer shows that the second visit reuses the form. The group form must still
        // be absent, since building one screen must not build the other.
        QCOMPARE(s->MainMenu()->InpKForm(), form);
        QVERIFY(s->MainMenu()->InpGForm() == nullptr);
        QTest::mouseClick(Child<BigMenuButton>(*s, "ShineSpeedButton1"), Qt::LeftButton);
        QVERIFY(s->MainMenu()->InpGForm() != nullptr);
        QCOMPARE(s->MainMenu()->InpGForm()->result(), int(ui::TESanInpGF::kAbortResult));
        QCOMPARE(s->State().SanteiKind, 2);
        QCOMPARE(screens.Shown(), QStringList({"TESanInpKF", "TESanInpKF", "TESanInpGF"}));
        QCOMPARE(dialogs.Asked().size(), size_t(3));
        QCOMPARE(dialogs.Asked()[0].title, QString("利用者の選択"));
        QCOMPARE(dialogs.Asked()[2].title, QString("利用者の選択"));
        QVERIFY(s->MainMenu()->isVisible());
        QVERIFY(sounds_->Names().contains(ui::SoundKindFile(1)));
        QVERIFY(!sounds_->Names().contains(ui::SoundKindFile(0)));
        QTest::mouseClick(Child<BigMenuButton>(*s, "ShineSpeedButton2"), Qt::LeftButton);
        QVERIFY(sounds_->Names().contains(ui::SoundKindFile(0)));
        QVERIFY(!s->MainMenu()->isVisible());
        s->Finish();
    }

    // "ご挨拶": the viewer made at the start shows the greeting of the
    // shipped file, without the tree.
    void greetingOpensTheViewer() {
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        ui::ScriptedScreens screens;
        QString title, text;
        // Starts as true so that the final check fails if the step never ran.
        bool treeShown = true;
        screens.Then([&](QDialog& viewer) {
            title = viewer.findChild<QLabel*>("EdMLabel")->text();
            text = viewer.findChild<QTextEdit*>("Redit")->toPlainText();
            // A widget counts as visible only while its window is shown, so this has to be asked
            // inside the step and not after the viewer has closed.
            treeShown = viewer.findChild<QWidget*>("TvSide")->isVisible();
        });
        QTest::mouseClick(Child<QToolButton>(*s, "Ap_IniMsjBtn"), Qt::LeftButton);
        QCOMPARE(screens.Shown(), QStringList{"THelpDfnF"});
        QCOMPARE(title, QString("ご挨拶"));
        QVERIFY(text.startsWith("食事摂取基準量算定プログラムへようこそ"));
        QVERIFY(!treeShown);
        CloseAndFinish(*s);
    }

    void basicDataDefaultsAreReadIntoMemory() {
        // A map stands in for the settings file, with "section/key" as its key. The lambda holds
        // it by reference, so values added further down are seen through the same settings object.
        std::map<std::string, std::string> stored;
        SanteiSettings settings;
        settings.readStr = [&stored](const std::string& section, const std::string& key,
                                     const std::string& fallback) {
            auto it = stored.find(section + "/" + key);
            return it == stored.end() || it->second.empty() ? fallback : it->second;
        };
        BasicDefaults d;
        BasicDefaultsRead(d, settings);  // nothing stored: zeros and no names
        // The parentheses are needed because the preprocessor splits macro arguments at commas
        // within angle brackets and braces, but not within parentheses.
        QCOMPARE(d.hosei, (std::array<double, 6>{}));
        QCOMPARE(d.haibun, (std::array<std::int16_t, 4>{}));
        QCOMPARE(d.dietitianName, std::string());
        QCOMPARE(d.shortName, std::string());
        // Column 0 of the meal ratios is the row title; short rows and bad cells give 0.
        stored["EsanInit/HoseiSg"] = "1.2,25,60,45,x";
        stored["EsanInit/AYHbSg"] = "食事配分比,30,35,35,99999";
        stored["EsanInit/ByouItem"] = "高血圧,糖尿病";
        stored["EsanInit/栄養士"] = "山田　桜";
        BasicDefaultsRead(d, settings);
        // Five cells are stored for six places: "x" is no number and gives 0, and the missing
        // sixth gives 0 as well.
        QCOMPARE(d.hosei, (std::array<double, 6>{1.2, 25, 60, 45, 0, 0}));
        // The title cell is skipped, so 30 comes first. 99999 does not fit into 16 bits, whose
        // largest value is 32767, and becomes 0 instead of a wrapped number.
        QCOMPARE(d.haibun, (std::array<std::int16_t, 4>{30, 35, 35, 0}));
        QCOMPARE(d.byouItems, std::string("高血圧,糖尿病"));
        QCOMPARE(d.dietitianName, std::string("山田　桜"));
        // A new record takes them (SgInit).
        EngineState state;
        // The defaults must be in the state before ShoyouInit() runs, because the new record takes
        // them from there.
        state.defaults = d;
        state.ShoyouInit(state.ShoyouM);
        QCOMPARE(state.ShoyouM.Sg.Haibun[1], std::int16_t(35));
    }

    void startReadsTheBasicDataDefaultsIntoMemory() {
        const IniFile ini(inst_->Ini().toStdString());
        // The write is checked, so a file that could not be written fails here and not later as a
        // wrong default.
        QVERIFY(ini.Write("EsanInit", "HoseiSg", "1.2,25,60,45,50,35"));
        QVERIFY(ini.Write("EsanInit", "栄養士", "山田　桜"));
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        QCOMPARE(s->State().defaults.hosei, (std::array<double, 6>{1.2, 25, 60, 45, 50, 35}));
        QCOMPARE(s->State().defaults.dietitianName, std::string("山田　桜"));
        CloseAndFinish(*s);
    }

    void mailButtonAsksAboutTheProgram() {
        auto s = NewStartup();
        QCOMPARE(s->Start(), StartOutcome::Started);
        // Takes the place of the desktop for the length of the test, so no mail program opens and
        // the address can be read afterwards.
        ui::RecordedDesktop desktop;
        QTest::mouseClick(Child<QToolButton>(*s, "TBtn4"), Qt::LeftButton);
        QCOMPARE(desktop.opened.size(), 1);
        // The subject is percent-encoded in the address, so it is decoded before the Japanese text
        // is searched for.
        QVERIFY(QUrl::fromPercentEncoding(desktop.opened[0].toEncoded())
                    .contains("「食事摂取量算定」プログラムについて質問"));
        CloseAndFinish(*s);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Test mode moves Qt's standard folders away from the user's own. It is switched on before any
    // test can ask for such a folder.
    QStandardPaths::setTestModeEnabled(true);
    StartupMenuTest test;
    // qExec gives the number of failed tests, so the exit code is 0 exactly when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "startup_menu_test.moc"
