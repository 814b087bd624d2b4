// The base services through the dialog seam, the sound and desktop
// recorders, and the forms themselves where their geometry is the rule.
#include "common/folders.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "ui/cursors.h"
#include "ui/language.h"
#include "ui/dialog_forms.h"
#include "ui/dialog_seam.h"
#include "ui/dialogs.h"
#include "ui/file_dialogs.h"
#include "ui/help.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/settings_widgets.h"
#include "ui/sounds.h"
#include "ui/string_grid.h"
#include "ui/system_services.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

using namespace santei;
using namespace santei::ui;

namespace {
struct FatalExitCalled : std::runtime_error {
    explicit FatalExitCalled(int s) : std::runtime_error("fatal exit"), status(s) {}
    int status;
};
}  // namespace

class BaseServicesTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        FolderPathsReset();
        FolderPathsInit((dir_.path() + "/app/santei").toStdString());
        SettingsFileSet((dir_.path() + "/santei.INI").toStdString());
        HelpFolderSet(SANTEI_DATA_SOURCE "/help");
    }
    void cleanupTestCase() {
        SettingsFileSet("");
        HelpFolderSet("");
        FolderPathsReset();
    }
    void init() { SoundOn = true; }

    // ---------------------------------------------------------------- seam

    void askRegisterGoesThroughTheSeam() {
        ScriptedDialogs dialogs;
        RecordedSounds sounds;
        dialogs.Ok().No();
        QVERIFY(AskRegister("基本情報"));
        QVERIFY(!AskRegister("基本情報"));
        QVERIFY(!AskRegister("基本情報"));  // nothing scripted: answered as cancel
        QCOMPARE(dialogs.Unanswered(), 1);
        QCOMPARE(dialogs.Asked().size(), size_t(3));
        const DialogRequest& r = dialogs.Asked()[0];
        QCOMPARE(r.kind, DialogKind::YesNo);
        QCOMPARE(r.title, QString("基本情報"));
        QCOMPARE(r.text, QString(",設 定 内 容 を,  登録しますか？,"));
        QCOMPARE(r.fontSize, 11);
        QCOMPARE(r.okCaption, QString("OK"));
        QCOMPARE(r.noCaption, QString("NO"));
        QVERIFY(r.cursorOnOk && r.showNo);
        QCOMPARE(sounds.Names(), QStringList({"wOK.wav", "wNO.wav", "wNO.wav"}));
    }

    void askYesNoForms_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("cursorOnOk");
        QTest::addColumn<bool>("showNo");
        QTest::newRow("AskOkNoDefNo") << 0 << "OK" << "NO" << false << true;
        QTest::newRow("AskOkNo") << 1 << "OK" << "NO" << true << true;
        QTest::newRow("AskContinueStop") << 2 << "続行" << "中止" << true << true;
        QTest::newRow("TellOk") << 3 << "OK" << "NO" << true << false;
    }
    void askYesNoForms() {
        QFETCH(int, form);
        ScriptedDialogs dialogs;
        dialogs.Ok();
        bool (*const forms[])(const QString&, const QString&, int) = {AskOkNoDefNo, AskOkNo,
                                                                      AskContinueStop, TellOk};
        QVERIFY(forms[form]("確認", ",削除しますか？,", 14));
        const DialogRequest& r = dialogs.Last();
        QTEST(r.okCaption, "ok");
        QTEST(r.noCaption, "no");
        QTEST(r.cursorOnOk, "cursorOnOk");
        QTEST(r.showNo, "showNo");
        QCOMPARE(r.fontSize, 14);
    }

    void askInputHistoryOrder() {
        ScriptedDialogs dialogs;
        dialogs.Type("減塩食");
        QString history = "一般食,減塩食,腎食";
        QString text;
        QVERIFY(AskInput("食種", ",食種を,入力します,", history, text, "OK", "NO", true, true, false));
        QCOMPARE(history, QString("減塩食,一般食,腎食"));
        QCOMPARE(text, QString("減塩食"));
        QCOMPARE(dialogs.Last().items, QStringList({"一般食", "減塩食", "腎食"}));

        dialogs.Type(" 介護食 ");  // trimmed into the history
        QVERIFY(AskInput("", "x", history, text, "OK", "NO", true, true, false));
        QCOMPARE(history, QString("介護食,減塩食,一般食,腎食"));
        QCOMPARE(text, QString(" 介護食 "));
    }

    void askInputEmptyTextAndCancel() {
        ScriptedDialogs dialogs;
        RecordedSounds sounds;
        QString history = "一般食";
        QString text = "前";
        dialogs.Type("　 ");  // blank, OK pressed
        QVERIFY(!AskInput("", "x", history, text, "OK", "NO", true, true, false));
        QCOMPARE(text, QString("　 "));
        QCOMPARE(history, QString("一般食"));
        dialogs.Answer({.ok = false, .text = "捨てる", .enterPressed = true});
        text = "前";
        QVERIFY(!AskInput("", "x", history, text, "OK", "NO", true, true, false));
        QCOMPARE(text, QString("前"));  // NO leaves the caller's values alone
        QCOMPARE(history, QString("一般食"));
        QCOMPARE(sounds.Names(), QStringList({"wNO.wav", "wNO.wav"}));
    }

    void askCodeAndNewNameDefaults() {
        ScriptedDialogs dialogs;
        dialogs.Type("0123").Type("新しい表");
        QString history, text;
        QVERIFY(AskCode(history, text));
        QCOMPARE(dialogs.Last().title, QString("コ－ド選択"));
        QCOMPARE(dialogs.Last().text, QString(",参照したいコ－ドを選択,します。,"));
        QVERIFY(dialogs.Last().dropDown);
        QCOMPARE(history, QString("0123"));
        QVERIFY(AskNewName(history, text, "名前"));
        QCOMPARE(dialogs.Last().text, QString("新しい,名前を,   入力します,"));
        QVERIFY(!dialogs.Last().dropDown);
        QCOMPARE(history, QString("新しい表,0123"));
    }

    void askChoiceResults() {
        ScriptedDialogs dialogs;
        RecordedSounds sounds;
        dialogs.No().Choose(2).Choose(9);
        const QString items = "食品摂取基準表,食品構成換算表,食事箋,荷重平均成分表,構成換算表ﾁｪｯｸ,基本情報";
        QCOMPARE(AskChoice("マスタ－管理", items, 12, 48), -1);
        QCOMPARE(AskChoice("マスタ－管理", items, 12, 48), 2);
        QCOMPARE(AskChoice("マスタ－管理", items, 12, 48), -1);  // no such item
        QCOMPARE(dialogs.Last().items.size(), 6);
        QCOMPARE(dialogs.Last().helpTopic, 48);
        QCOMPARE(sounds.Names(), QStringList({"xBlocked2.wav", "wSubStart.WAV", "xBlocked2.wav"}));

        dialogs.Choose(1).Choose(0);
        QCOMPARE(AskChoiceMenu("選択", "新規作成,登録済み利用者", true, 0), 1);
        QCOMPARE(dialogs.Last().items,
                 QStringList({"新規作成", "登録済み利用者", "継続", "メニュ－へ戻る"}));
        QCOMPARE(dialogs.Last().fontSize, 14);
        QCOMPARE(AskChoiceMenu("選択", "新規作成", false, 0), 0);
        QCOMPARE(dialogs.Last().items, QStringList({"新規作成", "メニュ－へ戻る"}));
    }

    void commaTexts() {
        QCOMPARE(CommaItems(",設 定 内 容 を,  登録しますか？,"),
                 QStringList({"", "設 定 内 容 を", "  登録しますか？", ""}));
        QCOMPARE(CommaItems("\"a,b\",c"), QStringList({"a,b", "c"}));
        QCOMPARE(HistoryText({"減塩 食", "腎食"}), QString("\"減塩 食\",腎食"));
        QCOMPARE(HistoryItems("\"減塩 食\",腎食"), QStringList({"減塩 食", "腎食"}));
    }

    // --------------------------------------------------------------- forms

    void msgCheckHeight() {
        QCOMPARE(FontLineHeight(14, 0, 96), 19);
        QCOMPARE(MsgCheckWindowHeight(5, 19), 215);
        TPMesCheckF form({.kind = DialogKind::Check, .title = "", .text = "a,b,c,d,e",
                          .okCaption = "OK", .noCaption = "NO"});
        QCOMPARE(form.lines().size(), 5);
        QCOMPARE(FontLineHeight(0, 18, 96), 19);  // the 18 pixel panel font is 14 points
        if (form.logicalDpiY() == 96) QCOMPARE(form.height(), 215);
        QCOMPARE(form.height(), MsgCheckWindowHeight(5, FontLineHeight(0, 18, form.logicalDpiY())));
        QCOMPARE(form.width(), 405);
        QVERIFY(form.titleStrip()->isHidden());
        QCOMPARE(form.pointerTarget(), form.OkBtn);

        TPMesCheckF alone({.kind = DialogKind::Check, .title = "確認", .text = "x",
                           .okCaption = "閉じる", .noCaption = "NO", .showNo = false});
        QCOMPARE(alone.OkBtn->x(), form.OkBtn->x() + 60);
        QVERIFY(alone.NOBtn->isHidden());
        QCOMPARE(alone.OkBtn->text(), QString("閉じる"));

        TPMesCheckF onNo({.kind = DialogKind::Check, .text = "x", .okCaption = "OK",
                          .noCaption = "NO", .cursorOnOk = false});
        QCOMPARE(onNo.pointerTarget(), onNo.NOBtn);
    }

    void yesNoEnterOnBottomPanelMeansOk() {
        TYesOrNo3F form({.kind = DialogKind::YesNo, .title = "確認", .text = ",削除しますか？,",
                         .okCaption = "OK", .noCaption = "NO", .cursorOnOk = false, .fontSize = 12});
        RecordedSounds sounds;  // the pointer's sound on showing
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.pointerTarget(), form.NOBtn);
        QTest::keyClick(form.YesGrdPnL, Qt::Key_Return);
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void yesNoSlots() {
        TYesOrNo3F two({.kind = DialogKind::YesNo, .text = "x", .okCaption = "OK",
                        .noCaption = "NO", .fontSize = 12});
        two.show();
        QVERIFY(QTest::qWaitForWindowExposed(&two));
        const int w = two.YesGrdPnL->width();
        QVERIFY(qAbs(two.NOBtn->geometry().center().x() - w / 3) <= 1);
        QVERIFY(qAbs(two.OkBtn->geometry().center().x() - 2 * w / 3) <= 1);
        QVERIFY(two.NOBtn->x() < two.OkBtn->x());

        TYesOrNo3F one({.kind = DialogKind::YesNo, .text = "x", .okCaption = "OK",
                        .noCaption = "NO", .showNo = false, .fontSize = 12});
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        QCOMPARE(one.slotCount(), 1);
        one.resize(520, 300);
        QApplication::processEvents();
        QVERIFY(qAbs(one.OkBtn->geometry().center().x() - one.YesGrdPnL->width() / 2) <= 1);
        QVERIFY(one.NOBtn->isHidden());
    }

    void yesNoBorderFollowsTheLongestLine() {
        TYesOrNo3F narrow({.kind = DialogKind::YesNo, .text = ",短い,", .okCaption = "OK",
                           .noCaption = "NO", .fontSize = 11});
        QCOMPARE(narrow.longestPiece(), 4);
        QVERIFY(narrow.fitsBorderless());
        TYesOrNo3F wide({.kind = DialogKind::YesNo,
                         .text = ",とても長い説明の行がここにあって窓に収まりません,",
                         .okCaption = "OK", .noCaption = "NO", .fontSize = 14});
        QVERIFY(!wide.fitsBorderless());
        wide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wide));
        QTRY_VERIFY(wide.bordered());
        wide.titleStrip()->sizeButton()->click();  // the size button toggles
        QVERIFY(!wide.bordered());
    }

    void inputFormHistoryRules() {
        TYesInpF form({.kind = DialogKind::Input, .text = "x",
                       .items = {"一般食", "減塩食", "腎食"}, .value = "",
                       .okCaption = "OK", .noCaption = "NO"});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.InpCbx->lineEdit()->setText("減塩食");
        QTest::keyClick(form.InpCbx->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.history(), QStringList({"減塩食", "一般食", "腎食"}));
        QCOMPARE(form.text(), QString("減塩食"));
        form.InpCbx->lineEdit()->setText("   ");
        QTest::keyClick(form.InpCbx->lineEdit(), Qt::Key_Return);
        QCOMPARE(form.history().size(), 3);  // a blank entry is not kept
        form.removeEntry(1);
        QCOMPARE(form.history(), QStringList({"減塩食", "腎食"}));
        form.InpCbx->lineEdit()->setText("消す");
        form.ClearBtn->click();
        QCOMPARE(form.text(), QString());
        QCOMPARE(form.OkBtn->text(), QString("OK"));

        TYesInpF alone({.kind = DialogKind::Input, .text = "x", .okCaption = "", .noCaption = "",
                        .showNo = false});
        alone.show();
        QVERIFY(QTest::qWaitForWindowExposed(&alone));
        QCOMPARE(alone.OkBtn->text(), QString("YES"));
        QVERIFY(alone.NOBtn->isHidden());
        QCOMPARE(alone.pointerTarget(), alone.OkBtn);
    }

    void choiceFormClickAndReturn() {
        const DialogRequest request{.kind = DialogKind::Choice, .title = "マスタ－管理",
                                    .items = {"食品摂取基準表", "食事箋", "基本情報"},
                                    .fontSize = 12, .helpTopic = 0};
        TYesSelF form(request);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.HelpBtn->isHidden());
        QCOMPARE(form.pointerTarget(), static_cast<QWidget*>(form.RetBtn));
        QListWidgetItem* item = form.SeLMenue->item(1);
        QTest::mouseClick(form.SeLMenue->viewport(), Qt::LeftButton, {},
                          form.SeLMenue->visualItemRect(item).center());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.chosen(), 1);

        DialogRequest withHelp = request;
        withHelp.helpTopic = 48;
        TYesSelF back(withHelp);
        back.show();
        QVERIFY(QTest::qWaitForWindowExposed(&back));
        QVERIFY(!back.HelpBtn->isHidden());
        back.RetBtn->click();
        QCOMPARE(back.result(), int(QDialog::Rejected));
        QCOMPARE(back.chosen(), -1);
    }

    // -------------------------------------------------------------- sounds

    void soundKindsAndSwitch() {
        RecordedSounds sounds;
        SoundPlay(14);
        SoundPlay(99);
        SoundPlay(9);
        SoundPlay(20);
        QCOMPARE(sounds.Names(),
                 QStringList({"clickerx.wav", "clickerx.wav", "wSubStart.WAV", "xMinimize.wav"}));
        QVERIFY(sounds.played[0].startsWith(QString::fromStdString(Folders().SoundFolder) + "/"));
        sounds.played.clear();
        SoundOn = false;
        SoundPlay(1);
        SoundPlayNamed("PStart");
        QVERIFY(sounds.played.isEmpty());
        QToolButton button;
        SoundButtonShow(&button);  // clicks even with the switch off
        QCOMPARE(sounds.Names(), QStringList({"wclik.wav"}));
        QVERIFY(!button.isChecked());
        SoundToggle(&button);
        QVERIFY(SoundOn);
        QVERIFY(button.isChecked());
    }

    void namedSounds() {
        RecordedSounds sounds;
        SoundPlayNamed("PStart");
        SoundPlayNamed("po");
        SoundSubStart(true);
        SoundPlayNamed("nosuch");
        QCOMPARE(sounds.Names(), QStringList({"wStart.wav", "online.wav", "wSubStart.WAV"}));
        QCOMPARE(sounds.beeps, 1);
        SoundOn = false;
        SoundPlayNamed("nosuch");
        QCOMPARE(sounds.beeps, 1);
    }

    void missingWaveFileIsSilent() {
        // The real output with a sound folder that holds nothing: no crash.
        SoundFilePlay("wOK.wav");
        SoundFilePlay("nosuch.wav");
        QApplication::processEvents();
    }

    // ------------------------------------------------- folders, files, pictures

    void folderChooseRules() {
        ScriptedDialogs dialogs;
        const QString existing = dir_.path();
        dialogs.No();
        QCOMPARE(FolderChoose("フォルダ選択", "", existing), existing);
        QCOMPARE(dialogs.Last().kind, DialogKind::Folder);
        QCOMPARE(dialogs.Last().value, existing);
        dialogs.No();
        QCOMPARE(FolderChoose("t", "", existing + "/gone"), QString());
        QCOMPARE(dialogs.Last().value, QString());  // a missing initial folder is dropped
        dialogs.Path(existing + "/gone");
        QCOMPARE(FolderChoose("t", "", existing), QString());
        dialogs.Path(existing);
        QCOMPARE(FolderChoose("t", "", ""), existing);
    }

    void fileDialogs() {
        QCOMPARE(QtFileFilter("Text files (*.txt)|*.TXT"), QString("Text files (*.txt *.TXT)"));
        QCOMPARE(QtFileFilter("全てのﾌｧｲﾙ (*.*  )|*.*"), QString("全てのﾌｧｲﾙ (*)"));
        QCOMPARE(QtFileFilter(""), QString());
        const FileDialogSetup setup = FileDialogsSetup(2, "/data");
        QCOMPARE(setup.title, QString("ﾌｧｲﾙ選択"));
        QCOMPARE(setup.filter, QString("EXL files (*.exl *.EXL)"));
        ScriptedDialogs dialogs;
        dialogs.Path("/data/a.exl").No();
        QCOMPARE(FileOpenAsk(setup), QString("/data/a.exl"));
        QCOMPARE(dialogs.Last().kind, DialogKind::OpenFile);
        QCOMPARE(dialogs.Last().value, QString("/data"));
        QCOMPARE(FileSaveAsk(setup), QString());
    }

    void pictureLoad() {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString png = dir_.path() + "/red.png";
        QVERIFY(image.save(png));
        QImage target;
        QVERIFY(PictureLoad(target, png, false));
        QCOMPARE(target.size(), QSize(4, 4));
        QVERIFY(!PictureLoad(target, dir_.path() + "/none.jpg", false));
        QVERIFY(!target.isNull());  // kept without the clear flag
        QVERIFY(!PictureLoad(target, dir_.path() + "/none.jpg", true));
        QVERIFY(target.isNull());
        QFile text(dir_.path() + "/fake.jpg");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        target = image;
        QVERIFY(!PictureLoad(target, text.fileName(), false));
        QVERIFY(target.isNull());
    }

    void panelBoundsAndGridWidthsOnWidgets() {
        QWidget panel;
        IniWriteStr("ESantei3F", "HjPanel_SanteiFile", "-5,0,300,200");
        PanelBoundsLoad("ESantei3F", "HjPanel_SanteiFile", &panel);
        QCOMPARE(panel.geometry(), QRect(1, 1, 300, 200));
        panel.setGeometry(12, 30, 400, 300);
        QVERIFY(PanelBoundsSave("ESantei3F", "HjPanel_SanteiPalSet", &panel));
        QCOMPARE(QString::fromStdString(IniReadStr("ESantei3F", "HjPanel_SanteiPalSet", "")),
                 QString("12,30,400,300"));

        StringGrid grid;
        grid.setObjectName("Sg3");
        grid.setColCount(4);
        for (int c = 0; c < 4; ++c) grid.setColWidth(c, 50);
        IniWriteStr("PSeleKokyakuF_Sg3", "GdCmWidth", "10,20,30,40,50,60,");
        GridWidthsLoad("PSeleKokyakuF", &grid);
        QCOMPARE(grid.colWidth(3), 40);
        IniWriteStr("PSeleKokyakuF_Sg3", "GdCmWidth", "11,21,31,");
        GridWidthsLoad("PSeleKokyakuF", &grid);
        QCOMPARE(grid.colWidth(2), 31);
        QCOMPARE(grid.colWidth(3), 40);  // the fourth is left alone
        QVERIFY(GridWidthListSave("CW算定表", "Sg", &grid));
        QCOMPARE(QString::fromStdString(IniReadStr("CW算定表_Sg", "CommaText", "")),
                 QString("11,21,31,40"));
    }

    // ---------------------------------------------------------------- help

    void helpPages() {
        ScriptedDialogs dialogs;
        QWidget* window = HelpShow(nullptr, "12");
        QVERIFY(window);
        QVERIFY(HelpCurrentPage().endsWith("/12.html"));
        QCOMPARE(HelpShow(nullptr, "48"), window);  // one help window
        QVERIFY(HelpCurrentPage().endsWith("/48.html"));
        HelpShow(nullptr, "99");
        QVERIFY(HelpCurrentPage().endsWith("/index.html"));
        QVERIFY(!HelpShow(nullptr, "abc"));
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QVERIFY(dialogs.Last().text.contains("abc"));
        RecordedSounds sounds;
        HelpTopicJump("HLP000025");
        QVERIFY(HelpCurrentPage().endsWith("/index.html"));
        QCOMPARE(sounds.Names(), QStringList({"wclik.wav"}));
        HelpTopicJump("../4");
        QVERIFY(HelpCurrentPage().endsWith("/index.html"));
        window->close();
    }

    // Help asked from a modal screen (the master list) takes the user's
    // clicks: the clicks go through the window system, which holds back
    // input from windows that a modal window blocks.
    void helpFromAModalScreenCanBeUsed() {
        ScriptedDialogs dialogs;
        RecordedSounds sounds;
        QWidget menu;  // the main menu's help opened first, owned by the menu
        menu.show();
        QVERIFY(HelpShow(&menu, "12"));
        ScriptedScreens screens;
        bool closedByClick = false;
        QString pageAfterIndex;
        screens.Then([&](QDialog& form) {
            QCOMPARE(QApplication::activeModalWidget(), &form);
            QTest::mouseClick(form.findChild<QToolButton*>("HelpBtn"), Qt::LeftButton);
            QPointer<QWidget> help = HelpWindow();
            QVERIFY(help && help->isVisible());
            QVERIFY(HelpCurrentPage().endsWith("/48.html"));
            QVERIFY(QTest::qWaitForWindowExposed(help));
            auto click = [&](const char* name) {
                auto* button = help->findChild<QPushButton*>(name);
                QVERIFY(button);
                QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(help.data(), button->rect().center()));
            };
            click("HelpIndexBtn");
            pageAfterIndex = HelpCurrentPage();
            click("HelpCloseBtn");
            QTRY_VERIFY(!help || !help->isVisible());
            closedByClick = true;
        });
        TYesSelF form({.kind = DialogKind::Choice, .title = "マスタ－管理",
                       .items = {"食品摂取基準表", "基本情報"}, .fontSize = 12, .helpTopic = 48});
        ScreenExec(form);
        QVERIFY(closedByClick);
        QVERIFY(pageAfterIndex.endsWith("/index.html"));
        QCOMPARE(screens.Unanswered(), 0);
    }

    // Help from a screen is freed with the screen, never left behind it.
    void helpGoesWithItsScreen() {
        ScriptedDialogs dialogs;
        RecordedSounds sounds;
        QPointer<QWidget> help;
        {
            ScriptedScreens screens;
            screens.Then([&](QDialog& form) { help = HelpShow(&form, "34"); });
            QDialog screen;
            ScreenExec(screen);
            QVERIFY(help);
            QCOMPARE(help->parentWidget(), &screen);
        }
        QVERIFY(!help);
        QVERIFY(HelpShow(nullptr, "4"));  // a new one opens
        HelpWindow()->close();
    }

    void helpPagesExistForTheMainMenu() {
        for (const char* topic : {"4", "12", "48"})
            QVERIFY2(QFile::exists(QString(SANTEI_DATA_SOURCE "/help/") + topic + ".html"), topic);
    }

    // ------------------------------------------------------- desktop services

    void webOpenOfflineAndOnline() {
        ScriptedDialogs dialogs;
        RecordedDesktop desktop;
        desktop.online = false;
        WebOpen("https://example.com/");
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QCOMPARE(dialogs.Last().text, QString("残念！、ﾌﾟﾛﾊﾞｲﾀﾞ-に接続してから試してみてね。"));
        desktop.online = true;
        IniWriteStr("Support", "WebPage", "https://example.org/support");
        WebOpen();
        WebOpen("https://example.com/a");
        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened[0], QUrl("https://example.org/support"));
        QCOMPARE(desktop.opened[1], QUrl("https://example.com/a"));
    }

    void mailOpenEncodesItsParts() {
        RecordedDesktop desktop;
        IniWriteStr("Support", "MailAddress", "help@example.com");
        MailOpen("「食事摂取量算定」プログラムについて質問", "A&B=C?");
        QCOMPARE(desktop.opened.size(), 1);
        const QByteArray url = desktop.opened[0].toEncoded();
        QVERIFY2(url.startsWith("mailto:help@example.com?subject=%E3%80%8C"), url.constData());
        QVERIFY2(url.endsWith("&body=A%26B%3DC%3F"), url.constData());
    }

    void calculator() {
        ScriptedDialogs dialogs;
        RecordedDesktop desktop;
        CalculatorRun();
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QVERIFY(desktop.started.isEmpty());
        desktop.installed = {"kcalc"};
        CalculatorRun();
        QCOMPARE(desktop.started, QStringList({"/usr/bin/kcalc"}));
        QCOMPARE(dialogs.Asked().size(), size_t(1));
    }

    void fatalExitShowsTheMessageThenEnds() {
        ScriptedDialogs dialogs;
        FatalExitHandlerSet([](int status) { throw FatalExitCalled(status); });
        int status = 0;
        try {
            FatalExit();
        } catch (const FatalExitCalled& e) {
            status = e.status;
        }
        FatalExitHandlerSet(nullptr);
        QCOMPARE(status, EXIT_FAILURE);
        QCOMPARE(dialogs.Last().kind, DialogKind::Fatal);
        QCOMPARE(dialogs.Last().text,
                 QString("「食事摂取量算定」-＾＾\r\nこのプログラムは何か悪い事をしたので強制終了します"));

        // Once the start-up has set the program's caption, the message names it.
        ProgramCaptionSet("「食事摂取量算定」プログラム");
        FatalExitHandlerSet([](int status) { throw FatalExitCalled(status); });
        try {
            FatalExit();
        } catch (const FatalExitCalled&) {
        }
        FatalExitHandlerSet(nullptr);
        ProgramCaptionSet(QString());
        QCOMPARE(dialogs.Last().text,
                 QString("「「食事摂取量算定」プログラム」-＾＾\r\nこのプログラムは何か悪い事をしたので強制終了します"));
    }

    void winVersionCodes() {
        const int table[][3] = {{5, 0, 2}, {5, 1, 3}, {5, 2, 4}, {6, 0, 6}, {6, 1, 7},
                                {6, 2, 0}, {10, 0, 0}, {4, 0, 0}};
        for (const auto& row : table) QCOMPARE(WinVersionCodeOf(row[0], row[1]), row[2]);
        QCOMPARE(WinVersionCode(), 0);
    }

    // ---------------------------------------------------- pointer and cursors

    void pointerTargets() {
        const QSize size(100, 60);
        QCOMPARE(MouseTargetPoint(size, 0), QPoint(50, 15));
        QCOMPARE(MouseTargetPoint(size, 1), QPoint(50, 30));
        QCOMPARE(MouseTargetPoint(size, 2), QPoint(50, 45));
        QCOMPARE(MouseTargetPoint(size, 3), QPoint(110, 30));
        QCOMPARE(MouseTargetPoint(size, 7), QPoint(50, 0));
        // Rows of (244 - 4) / 4 = 60 pixels: the third row's middle is 30 + 2 × 60.
        QCOMPARE(MouseItemPoint(QSize(200, 244), 4, 2), QPoint(100, 150));
        QCOMPARE(MouseItemPoint(QSize(200, 244), 4, -3), QPoint(100, 30));
        QCOMPARE(MouseItemPoint(QSize(200, 244), 0, 2), QPoint(100, 122));
    }

    void mouseToControlPlaysAndFocuses() {
        RecordedSounds sounds;
        QWidget window;
        auto* button = new QPushButton("OK", &window);
        button->setGeometry(20, 20, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        MouseToControl(button, 3, 1);
        QCOMPARE(sounds.Names(), QStringList({"wquest.wav"}));
        QTRY_VERIFY(button->hasFocus());
        QPoint saved(5, 6);
        MousePosRestore(saved);  // harmless wherever the platform ignores it
    }

    // The balloon moves the pointer onto its button and puts it back.
    void msgCheckPutsThePointerBack() {
        RecordedSounds sounds;
        const QPoint start(7, 9);
        QCursor::setPos(start);
        if (QCursor::pos() != start) QSKIP("this platform does not move the pointer");
        bool moved = false;
        QTimer poll;
        QElapsedTimer clock;
        clock.start();
        connect(&poll, &QTimer::timeout, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!form) return;
            moved = moved || QCursor::pos() != start;
            if (moved || clock.elapsed() > 3000) form->accept();
        });
        poll.start(20);
        const DialogAnswer answer =
            RunRealDialog({.kind = DialogKind::Check, .title = "確認", .text = ",保存しました,",
                           .okCaption = "OK", .noCaption = "NO", .showNo = false});
        QVERIFY(answer.ok);
        QVERIFY(moved);  // it went onto OK ...
        QCOMPARE(QCursor::pos(), start);  // ... and came back
    }

    void cursorsFallBackToTheStandardOnes() {
        QCOMPARE(CursorFileOfKind(6), QString("StdP.cur"));
        QCOMPARE(CursorFileOfKind(8), QString("NinJin.cur"));
        QCOMPARE(CursorFileOfKind(0), QString());
        CursorsInstall(6);  // no cursor files in this SystmFolder
        QVERIFY(!ProgramCursors().wait && !ProgramCursors().arrow);
        QCOMPARE(WaitCursor().shape(), Qt::WaitCursor);
        CursorsRestore();
    }

    // Qt's own dialogs and buttons speak Japanese whatever the locale.
    void qtsOwnTextsAreJapanese() {
        QVERIFY2(JapaneseLanguageInstall(), "Qt's translations (qt6-translations-l10n) are not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("キャンセル"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QString("保存"));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QCOMPARE(QLocale().decimalPoint(), QString("."));
    }

    // A wait shows the wait cursor over the program; a question asked during
    // it (a pause) shows the arrow; nested waits end with the last one.
    void waitCursorShowsOverAWaitAndYieldsToAQuestion() {
        QVERIFY(!QApplication::overrideCursor());
        const int before = WaitCursorShownCount();
        {
            WaitCursorScope outer;
            QVERIFY(WaitCursorShowing());
            QCOMPARE(QApplication::overrideCursor()->shape(), WaitCursor().shape());
            {
                WaitCursorScope inner;
                WaitCursorPause asked;
                QVERIFY(!WaitCursorShowing());
                QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            }
            QVERIFY(WaitCursorShowing());
            QCOMPARE(QApplication::overrideCursor()->shape(), WaitCursor().shape());
        }
        QCOMPARE(WaitCursorShownCount(), before + 2);
        QVERIFY(!QApplication::overrideCursor());
        {
            WaitCursorPause notWaiting;  // no wait: nothing changes
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    // The shipped cursor files: the wait and drag cursors, and the arrow of
    // kind 6 on every window of the program until the menu closes.
    void shippedCursorsServeTheProgramWindows() {
        const QString systm = QString::fromStdString(Folders().SystmFolder);
        QVERIFY(QDir().mkpath(systm));
        const QStringList files = {"hakari.cur", "nigiru.cur", "StdP.cur"};
        for (const QString& name : files)
            QVERIFY2(QFile::copy(SANTEI_DATA_SOURCE "/TolvikData/Systm/" + name, systm + "/" + name),
                     qPrintable(name));
        for (int kind = 1; kind <= 8; ++kind)
            QVERIFY2(QFile::exists(SANTEI_DATA_SOURCE "/TolvikData/Systm/" + CursorFileOfKind(kind)),
                     qPrintable(CursorFileOfKind(kind)));

        QWidget before;  // a window already open
        before.show();
        CursorsInstall(6);
        QVERIFY(ProgramCursors().wait && ProgramCursors().drag && ProgramCursors().arrow);
        QCOMPARE(ProgramCursors().arrow->hotSpot(), QPoint(1, 1));  // the tip of the arrow
        QCOMPARE(WaitCursor().hotSpot(), QPoint(16, 16));
        QCOMPARE(WaitCursor().shape(), Qt::BitmapCursor);
        QCOMPARE(before.cursor().shape(), Qt::BitmapCursor);

        QWidget window;
        auto* edit = new QLineEdit(&window);
        window.show();
        QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(window.cursor().hotSpot(), QPoint(1, 1));
        QCOMPARE(edit->cursor().shape(), Qt::IBeamCursor);  // text fields keep theirs
        {
            WaitCursorScope busy;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->hotSpot(), QPoint(16, 16));
        }
        QVERIFY(!QApplication::overrideCursor());

        CursorsRestore();
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(before.cursor().shape(), Qt::ArrowCursor);
        QWidget after;
        after.show();
        QCOMPARE(after.cursor().shape(), Qt::ArrowCursor);
        for (const QString& name : files) QFile::remove(systm + "/" + name);
    }
};

QTEST_MAIN(BaseServicesTest)
#include "base_services_test.moc"
