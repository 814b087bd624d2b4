// The meal survey sheet: the boxes by the switch, the targets on and off, the
// tray style, the conditions kept only by the save button, clearing, the
// memo file, the help buttons and printing in both orientations with the
// header back afterwards.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QFileInfo>

#include "../../reports/pdf_reader.h"
#include "common/codepage.h"
#include "common/folders.h"
#include "common/settings.h"
#include "reports/help_dfn.h"
#include "screens/survey/ry_list0_f.h"
#include "screens/survey/tray_fm.h"
#include "ui/dfn_topics.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/string_grid.h"
#include "../shared/widget_find.h"
#include "../../common/cp932_file.h"
#include "../../common/program_folders.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;

namespace {

StringGrid* Box(QWidget& form, int k) { return Child<StringGrid>(form, QString("CtGrid%1").arg(k)); }

QStringList Row(StringGrid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.colCount(); ++c) cells << grid.cell(c, row);
    return cells;
}

// Types into the current cell as a user does: the first key opens the
// cell's editor, the rest go to the editor; Enter ends.
void Type(StringGrid& grid, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, grid.viewport(), Qt::Key_unknown, text.left(1), Qt::NoModifier);
    auto* editor = grid.findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    editor->insert(text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
}

const char* const kBalance2000 = "2000,5～7,5～6,3～5,2～3,0～2,7.5,2900";

// A woman of 58 as the person frame hands her on.
PersonHeader Person() {
    PersonHeader p;
    p.Name = "佐々木　恵子";
    p.Tosi = 58;
    p.Sex = 1;
    p.SexText = "女性";
    p.Kyoudo = 1;
    p.KyoudoText = "普通";
    p.Sinchou = 156.5f;
    p.Taijyu = 61.2f;
    p.MTaijyu = 57;
    return p;
}

}  // namespace

class SurveySheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString btext_;

    static void Show(QWidget& form) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QApplication::processEvents();
    }

private slots:
    void initTestCase() {
        btext_ = ProgramFoldersMake(dir_.path());
        WriteCp932(btext_ + "/Velkora.Dfn",
                   "<chapter>食事バランスガイド\r\n"
                   "<chapter>食事バランスを考える\r\n献立の考え方\r\n"
                   "<chapter>主食（ごはん・パン・麺）\r\n主食の説明\r\n"
                   "<chapter>乳製品\r\n乳製品の説明\r\n"
                   "<chapter>イラストの見方\r\nコマの説明\r\n");
    }
    void cleanupTestCase() {
        reports::HelpDfnFree();
        ProgramFoldersForget();
    }
    void init() {
        SettingsFileFresh(dir_.path());
        QFile::remove(TRy_List0F::Memo1Path());
    }
    void cleanup() { SettingsFileSet(""); }

    // 5～7 gives seven staple cells on "高" and five on "低"; a lower end of 0
    // keeps one cell; the cells fill the box.
    void boxesFollowTheSwitch() {
        EngineState state;
        state.BaransuText = kBalance2000;
        TRy_List0F form(state);
        Show(form);
        auto* minMax = Child<QPushButton>(form, "MinMaxBtn");
        QCOMPARE(minMax->text(), QString("高"));
        const int expectedHigh[] = {7, 6, 5, 3, 2};
        for (int k = 1; k <= 5; ++k) QCOMPARE(Box(form, k)->colCount(), expectedHigh[k - 1]);
        Click(form, "MinMaxBtn");
        QCOMPARE(minMax->text(), QString("低"));
        const int expectedLow[] = {5, 5, 3, 2, 1};
        for (int k = 1; k <= 5; ++k) QCOMPARE(Box(form, k)->colCount(), expectedLow[k - 1]);
        for (int k = 1; k <= 5; ++k) {
            StringGrid& box = *Box(form, k);
            const int n = box.colCount(), w = box.colWidth(0), design = box.viewport()->width();
            QCOMPARE(w, (design - (n + 1)) / n);
            QVERIFY(n * (w + 1) + 1 <= design);
            QCOMPARE(box.cell(n - 1, 0), QString::number(n));
        }
        Click(form, "MinMaxBtn");
        QCOMPARE(Box(form, 1)->colCount(), 7);
    }

    // A short text leaves the missing categories as they were.
    void aShortTextKeepsTheMissingBoxes() {
        EngineState state;
        state.BaransuText = "1800,4～5";
        TRy_List0F form(state);
        Show(form);
        QCOMPARE(Box(form, 1)->colCount(), 5);
        for (int k = 2; k <= 5; ++k) QCOMPARE(Box(form, k)->colCount(), 20);
        auto& targets = *Child<StringGrid>(form, "Ms_Grd2");
        QCOMPARE(Row(targets, 2), QStringList({"1800", "4～5", "", "", "", ""}));
    }

    void targetsOffAndOn() {
        EngineState state;
        state.BaransuText = kBalance2000;
        TRy_List0F form(state);
        Show(form);
        auto& targets = *Child<StringGrid>(form, "Ms_Grd2");
        QCOMPARE(Row(targets, 0), QStringList({"エネルギ－", "主食", "副菜", "主菜", "乳製品", "果実"}));
        QCOMPARE(Row(targets, 2), QStringList({"2000", "5～7", "5～6", "3～5", "2～3", "0～2"}));
        Click(form, "CkBox5");
        QCOMPARE(Row(targets, 1), QStringList({"Kcal", "(SV)", "(SV)", "(SV)", "(SV)", "(SV)"}));
        QCOMPARE(Row(targets, 2), QStringList({"", "", "", "", "", ""}));
        Click(form, "CkBox5");
        QCOMPARE(Row(targets, 2), QStringList({"2000", "5～7", "5～6", "3～5", "2～3", "0～2"}));
        QCOMPARE(state.BaransuText, std::string(kBalance2000));
    }

    void trayStyleReplacesTheTable() {
        EngineState state;
        state.BaransuText = kBalance2000;
        TRy_List0F form(state);
        Show(form);
        QVERIFY(Child<QWidget>(form, "Sg")->isVisible());
        Click(form, "CkBox4");
        QApplication::processEvents();
        QVERIFY(!Child<QWidget>(form, "Sg")->isVisible());
        QVERIFY(!Child<QWidget>(form, "ToolPnL")->isVisible());
        QVERIFY(!Child<QWidget>(form, "Sg_ClearBtn")->isVisible());
        auto* trays = Child<QWidget>(form, "OBonPnL");
        QVERIFY(trays->isVisible());
        QCOMPARE(Child<QLabel>(form, "TrayComment")->text(), QString(kTrayComment));
        // Two trays above, the dinner tray and the snacks below, each half.
        auto* breakfast = Child<TTrayFm>(form, "TrayFm1");
        auto* dinner = Child<TTrayFm>(form, "TrayFm3");
        QCOMPARE(breakfast->Title(), QString("朝食"));
        QCOMPARE(Child<TTrayFm>(form, "TrayFm2")->Title(), QString("昼食"));
        QVERIFY(qAbs(breakfast->width() * 2 - trays->width()) <= 12);
        QVERIFY(qAbs(dinner->width() * 2 - trays->width()) <= 12);
        QVERIFY(dinner->geometry().top() >= breakfast->geometry().bottom());
        QVERIFY(qAbs(breakfast->height() - dinner->height()) <= 2);
        Click(form, "CkBox4");
        QVERIFY(Child<QWidget>(form, "Sg")->isVisible());
        QVERIFY(Child<QWidget>(form, "ToolPnL")->isVisible());
    }

    void personAndDateFollowTheirConditions() {
        EngineState state;
        state.KnjShare = Person();
        const PersonHeader before = state.KnjShare;
        TRy_List0F form(state);
        Show(form);
        QCOMPARE(Child<QLabel>(form, "KjfValue0")->text(), QString("佐々木　恵子"));
        QCOMPARE(Child<QLabel>(form, "KjfValue1")->text(), QString("58才"));
        QCOMPARE(Child<QLabel>(form, "KjfValue4")->text(), QString("156.5cm"));
        QVERIFY(!Child<QLabel>(form, "NowDay")->text().isEmpty());
        Click(form, "CkBox2");
        Click(form, "CkBox3");
        QCOMPARE(Child<QLabel>(form, "KjfValue0")->text(), QString());
        QCOMPARE(Child<QLabel>(form, "NowDay")->text(), QString());
        Click(form, "CkBox2");
        QCOMPARE(Child<QLabel>(form, "KjfValue0")->text(), QString("佐々木　恵子"));
        QVERIFY(state.KnjShare == before);
    }

    void clearUnticksAllFiveConditions() {
        EngineState state;
        state.BaransuText = kBalance2000;
        state.KnjShare = Person();
        TRy_List0F form(state);
        Show(form);
        Click(form, "CkBox4");
        Click(form, "JClearBtn");
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!Child<QCheckBox>(form, QString("CkBox%1").arg(i))->isChecked());
        QCOMPARE(Child<QLabel>(form, "KjfValue0")->text(), QString());
        QCOMPARE(Child<StringGrid>(form, "Ms_Grd2")->cell(1, 2), QString());
        QVERIFY(Child<QWidget>(form, "Sg")->isVisible());
    }

    // Only the save button keeps the conditions, the switch, the font size
    // and the sheet memo; "お盆" and "目標量" are never kept.
    void theSaveButtonKeepsConditionsAndMemo() {
        EngineState state;
        {
            TRy_List0F form(state);
            Show(form);
            Click(form, "CkBox1");
            Click(form, "CkBox4");
            Click(form, "MinMaxBtn");
            Child<QSpinBox>(form, "SpinEdit1")->setValue(13);
            Child<QPlainTextEdit>(form, "Memo1")->setPlainText("水分もしっかり\n間食は記録");
        }
        {
            TRy_List0F form(state);
            QVERIFY(Child<QCheckBox>(form, "CkBox1")->isChecked());  // nothing was saved
            QCOMPARE(Child<QPlainTextEdit>(form, "Memo1")->toPlainText(), QString());
            Show(form);
            Click(form, "CkBox1");
            Click(form, "CkBox3");
            Click(form, "CkBox4");
            Click(form, "CkBox5");
            Click(form, "MinMaxBtn");
            Child<QSpinBox>(form, "SpinEdit1")->setValue(13);
            Child<QPlainTextEdit>(form, "Memo0")->setPlainText("今日の献立");
            Child<QPlainTextEdit>(form, "Memo1")->setPlainText("水分もしっかり\n間食は記録");
            Click(form, "PsaveBtn");
        }
        TRy_List0F form(state);
        QVERIFY(!Child<QCheckBox>(form, "CkBox1")->isChecked());
        QVERIFY(Child<QCheckBox>(form, "CkBox2")->isChecked());
        QVERIFY(!Child<QCheckBox>(form, "CkBox3")->isChecked());
        QVERIFY(!Child<QCheckBox>(form, "CkBox4")->isChecked());
        QVERIFY(Child<QCheckBox>(form, "CkBox5")->isChecked());
        QCOMPARE(Child<QPushButton>(form, "MinMaxBtn")->text(), QString("低"));
        QCOMPARE(Child<QSpinBox>(form, "SpinEdit1")->value(), 13);
        QCOMPARE(Child<QPlainTextEdit>(form, "Memo0")->font().pointSize(), 13);
        QCOMPARE(Child<QPlainTextEdit>(form, "Memo1")->font().pointSize(), 13);
        QCOMPARE(Child<QPlainTextEdit>(form, "Memo0")->toPlainText(), QString());
        QCOMPARE(Child<QPlainTextEdit>(form, "Memo1")->toPlainText(),
                 QString("水分もしっかり\n間食は記録"));
        QCOMPARE(IniReadBool("Ry_List0F", "MinMaxSW", true), false);
        Click(form, "Memo1ClearBtn");
        QCOMPARE(Child<QPlainTextEdit>(form, "Memo1")->toPlainText(), QString());
    }

    // "𠮷野家 😀 ok" would be stored as "?野家 ? ok": 保存 asks first; No
    // writes nothing, Yes writes what the code page keeps.
    void aMemoThatWouldLoseCharactersIsAskedAbout() {
        EngineState state;
        TRy_List0F form(state);
        Show(form);
        Child<QPlainTextEdit>(form, "Memo1")->setPlainText(QString::fromUtf8("𠮷野家 😀 ok"));
        ScriptedDialogs dialogs;
        dialogs.No();
        Click(form, "PsaveBtn");
        QCOMPARE(dialogs.Asked().size(), std::size_t(1));
        QVERIFY(dialogs.Last().text.contains("シフトJIS"));
        QVERIFY(!QFile::exists(TRy_List0F::Memo1Path()));
        dialogs.Ok();  // 保存 anyway
        Click(form, "PsaveBtn");
        QVERIFY(QFile::exists(TRy_List0F::Memo1Path()));
    }

    void theTableSumsAndClearsAfterTheQuestion() {
        EngineState state;
        TRy_List0F form(state);
        Show(form);
        auto& sg = *Child<StringGrid>(form, "Sg");
        QCOMPARE(sg.rowCount(), 22);
        QCOMPARE(sg.colCount(), 7);
        QCOMPARE(Row(sg, 0), QStringList({"朝夕", "料理", "主食", "副菜", "主菜", "乳製", "果物"}));
        QCOMPARE(sg.cell(0, 21), QString("計"));
        QCOMPARE(sg.col(), 1);
        QCOMPARE(sg.row(), 1);
        QVERIFY(sg.editing());
        // Typing servings and Enter moving across.
        sg.setCurrent(2, 1);
        Type(sg, "2");
        QCOMPARE(sg.col(), 3);
        sg.setCurrent(2, 7);
        Type(sg, "1.5");
        QCOMPARE(sg.cell(2, 21), QString("3.5"));
        // A half as a client writes it, full-width digits, and a cell that
        // cannot be read: the sum is 5 and marked, never 13 or 16.
        sg.setCurrent(2, 13);
        Type(sg, "1/2");
        sg.setCurrent(2, 14);
        Type(sg, "１");
        QCOMPARE(sg.cell(2, 21), QString("5"));
        sg.setCurrent(2, 15);
        Type(sg, "1,5");
        QCOMPARE(sg.cell(2, 21), QString("5?"));
        sg.setCurrent(1, 1);
        Type(sg, "ごはん");
        QCOMPARE(sg.cell(1, 1), QString("ごはん"));
        {
            ScriptedDialogs dialogs;
            dialogs.No();
            Click(form, "Sg_ClearBtn");
            QCOMPARE(dialogs.Last().title, QString("食事調査表"));
            QCOMPARE(sg.cell(1, 1), QString("ごはん"));
        }
        ScriptedDialogs dialogs;
        dialogs.Ok();
        Click(form, "Sg_ClearBtn");
        QCOMPARE(sg.cell(1, 1), QString());
        QCOMPARE(sg.cell(2, 21), QString());
        QCOMPARE(sg.cell(0, 1), QString("主食"));
        // A double click turns to row selection and back.
        sg.setCurrent(2, 3);
        QTest::mouseDClick(sg.viewport(), Qt::LeftButton, {}, sg.cellRect(2, 3).center());
        QVERIFY(!sg.editing());
        QTest::mouseDClick(sg.viewport(), Qt::LeftButton, {}, sg.cellRect(2, 3).center());
        QVERIFY(sg.editing());
    }

    void helpButtonsOpenTheirTopics() {
        EngineState state;
        TRy_List0F form(state);
        Show(form);
        QStringList titles;
        ScriptedScreens screens;
        auto record = [&](QDialog& viewer) { titles << Child<QLabel>(viewer, "EdMLabel")->text(); };
        screens.Then(record).Then(record).Then(record).Then(record);
        Click(form, "KomaBtn1");
        Click(form, "KomaBtn4");
        Click(form, "HelpBBtn");
        Click(form, "KondateBtn");
        QCOMPARE(titles, QStringList({"主食（ごはん・パン・麺）", "乳製品", "イラストの見方",
                                      "食事バランスを考える"}));
    }

    void theStopButtonEndsWithoutOk() {
        EngineState state;
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            QCOMPARE(form.objectName(), QString("TRy_List0F"));
            QTest::mouseClick(Child<QPushButton>(form, "NOBtn"), Qt::LeftButton);
        });
        QVERIFY(!ChousaSeet_Call(state));
        QCOMPARE(screens.Shown(), QStringList({"TRy_List0F"}));
    }

    // Landscape when "縦書き" is off, portrait when on; the header and the
    // status panels are gone from the picture and back afterwards.
    void printingTurnsThePageAndRestoresTheHeader() {
        if (!PdfReader::Available()) QSKIP("poppler tools missing");
        for (bool portrait : {false, true}) {
            EngineState state;
            state.BaransuText = kBalance2000;
            TRy_List0F form(state);
            Show(form);
            if (!portrait) Click(form, "CkBox1");
            const QSize before = form.size();
            const QString pdf = dir_.path() + (portrait ? "/portrait.pdf" : "/landscape.pdf");
            ScriptedDialogs dialogs;
            dialogs.Path(pdf);
            QVERIFY(form.PrnBtnClick());
            // The sheet's own document: its title and its proposed file name.
            QVERIFY(QFileInfo(dialogs.Asked().at(0).value).fileName().startsWith("食事調査票_"));
            QVERIFY(PdfReader::Run("pdfinfo", {pdf}).contains(QRegularExpression("Title:\\s+食事調査票")));
            // Drawn, not pictured: its texts are text on the page, and the
            // on-screen switches ("高", "Ｂ") are not there; the target
            // caption says which bound is shown.
            const auto words = PdfReader::Words(pdf, 1);
            auto has = [&](const QString& text) {
                return std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.text == text; });
            };
            QStringList all;
            for (const auto& w : words) all << w.text;
            QVERIFY2(has("Kcal"), qPrintable(all.join(' ')));
            QVERIFY(has("2000"));
            QVERIFY(has("標(上限)"));
            QVERIFY(!has("高"));
            QVERIFY(!has("Ｂ") && !has("B"));
            QVERIFY(Child<QWidget>(form, "MinMaxBtn")->isVisible());
            QVERIFY(Child<QWidget>(form, "HelpBBtn")->isVisible());
            const QSizeF page = PdfReader::PageSize(pdf);
            QCOMPARE(page.width() > page.height(), !portrait);
            QVERIFY(Child<QWidget>(form, "HedPnL")->isVisible());
            QCOMPARE(form.size(), before);
            QCOMPARE(Child<QLabel>(form, "StatusPanel")->width(), 360);
            QCOMPARE(Child<QLabel>(form, "StatusText")->width(), 300);
            // The picture has none of the header's blue.
            const QString png = dir_.path() + (portrait ? "/portrait" : "/landscape");
            PdfReader::Run("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, png});
            const QImage image(png + ".png");
            QVERIFY(!image.isNull());
            // The header is a band across the window: no row of the top
            // quarter is even a quarter blue (the sheet's own blue line and
            // cells are far smaller).
            for (int y = 0; y < image.height() / 4; ++y) {
                int blue = 0;
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.blue() > 150 && c.red() < 100 && c.green() < 120) ++blue;
                }
                QVERIFY2(blue < image.width() / 4, qPrintable(QString::number(y)));
            }
        }
    }

    void aCancelledPrintPrintsNothingAndRestores() {
        EngineState state;
        TRy_List0F form(state);
        Show(form);
        const QSize before = form.size();
        ScriptedDialogs dialogs;
        dialogs.No();
        QVERIFY(!form.PrnBtnClick());
        QVERIFY(Child<QWidget>(form, "HedPnL")->isVisible());
        QCOMPARE(form.size(), before);
    }
};

QTEST_MAIN(SurveySheetTest)
#include "ry_list0_f_test.moc"
