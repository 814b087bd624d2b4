// "算定票印刷" of the target calculation screen: the sheet printed to a PDF
// file holds what the screen shows at that moment, for a person and for a
// group; a cancelled print dialog changes nothing.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "../../reports/pdf_reader.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/width.h"
#include "engine/group_calc.h"
#include "engine/group_table.h"
#include "engine/santei_course.h"
#include "engine/santei_files.h"
#include "engine/target_calc.h"
#include "screens/calculation/esantei3_f.h"
#include "ui/dialog_seam.h"
#include "ui/string_grid.h"
#include "../shared/widget_find.h"
#include "../shared/installed_tables.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;

// Drives the real calculation form against a fresh engine state and reads the printed PDF back as
// words or plain text. A test fills a record, hands it to the form through FmInit, changes or
// calculates something, and then clicks PrintBtn while scripted dialogs answer in place of a
// person. The state, the temporary directory, the settings path and the clock are shared through
// init, which has to run before a form is built. Forms are locals of the tests, so they are gone
// before the next init replaces the state they refer to.
class ESantei3PrintTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<EngineState> state_;

    EngineState& State() { return *state_; }

    TShoyouryuM Man() {
        TShoyouryuM r;
        State().ShoyouInit(r);
        PersonHeader& h = r.Knj;
        h.Name = "山田　太郎";
        h.Sex = kMale;
        h.SexText = StageName(kMale);
        h.Kyoudo = 1;
        h.KyoudoText = ActivityName(1);
        h.Tosi = 40;
        h.Bday = static_cast<std::int32_t>(BirthdayFromAge(40));
        h.Sinchou = 170;
        h.Taijyu = 65;
        h.Fukui = 84;
        // Standard weight and BMI are derived from the same 170 and 65 as the fields above, so the
        // record agrees with itself.
        const TaiiResult body = BodyCalc(170, 65);
        h.HTaijyu = static_cast<float>(body.standardWeight);
        h.BMI = static_cast<float>(body.bmi);
        return r;
    }

    // Prints through the screen's button into the file; its words, or none.
    std::vector<PdfReader::Word> Print(TESantei3F& form, const QString& pdf, int pages = 1) {
        ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        QTest::mouseClick(Child<QPushButton>(form, "PrintBtn"), Qt::LeftButton);
        // An empty result stands for failure: the click must have raised exactly one dialog, and
        // that a print dialog.
        if (dialogs.Asked().size() != 1 || dialogs.Asked()[0].kind != DialogKind::Print) return {};
        // A wrong page count also gives no words, so a caller's check for non-empty words covers
        // the number of pages too.
        if (PdfReader::Pages(pdf) != pages) return {};
        return PdfReader::Words(pdf, 1);
    }

    // Compares whole words, not parts of them: "30名" is not found inside "130名".
    static bool Has(const std::vector<PdfReader::Word>& words, const QString& text) {
        for (const auto& w : words)
            if (w.text == text) return true;
        return false;
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        SettingsFileSet(dir_->filePath("santei.INI").toStdString());
        QStandardPaths::setTestModeEnabled(true);
        state_ = std::make_unique<EngineState>();
        QVERIFY(InstalledTablesLoad(State(), dir_->filePath("btext")));
        State().SanteiKind = 1;
        State().defaults.shortName = "みどり病院栄養科";
        // The fixed day makes the printed date predictable: 2024 is year 6 of Reiwa, hence
        // 令和6年5月1日 in the person test.
        SetClockForTests(DayNumber(2024, 5, 1));
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        SetClockForTests(-1);
        SettingsFileSet("");
    }

    void personSheetHoldsWhatTheScreenShows() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        TESantei3F form(State(), {});
        form.FmInit(Man());
        form.show();
        ScriptedDialogs dialogs;
        // Both answers are queued before the menu call and the start click, which would otherwise
        // have nobody to answer their dialogs. Print later makes its own script and counts only
        // the print dialog there.
        dialogs.Ok().No();
        form.PMenu2_Call(kCourseExpert);
        QTest::mouseClick(Child<QPushButton>(form, "Santei_StartBn"), Qt::LeftButton);
        // Edits made after the calculation are printed as they stand.
        Child<QLineEdit>(form, "EngEdit")->setText("2345");
        Child<QPlainTextEdit>(form, "BMemo")->setPlainText("朝食抜きが多い\n間食は夜");
        const QString proteinTarget =
            Child<StringGrid>(form, "SgEiy0")->cell(5, 1).trimmed();
        // Taken from the widgets before printing, so the sheet is compared with the screen and not
        // with numbers fixed in the test.
        const QString grainRatio = Child<QLineEdit>(form, "Led1")->text().trimmed();
        QVERIFY(!proteinTarget.isEmpty() && !grainRatio.isEmpty());

        const auto words = Print(form, dir_->filePath("man.pdf"));
        QVERIFY2(!words.empty(), "one page");
        QVERIFY(Has(words, "あなたの食事摂取基準量"));
        // The name holds a full-width space between its parts, so the family name is looked up as
        // a word of its own.
        QVERIFY(Has(words, "山田"));
        QVERIFY(Has(words, "2345kcal"));
        // Form KC folds full-width digits and signs into their plain forms, so a cell showing ２ is
        // looked up as 2.
        QVERIFY(Has(words, proteinTarget.normalized(QString::NormalizationForm_KC)));
        QVERIFY(Has(words, grainRatio));
        QVERIFY(Has(words, "朝食抜きが多い"));
        QVERIFY(Has(words, "間食は夜"));
        QVERIFY(Has(words, "みどり病院栄養科"));
        QVERIFY(Has(words, "令和6年5月1日"));
        // The PFC chart's labels are printed as text of the sheet's small size.
        for (const char* stem : {"P:", "F:", "C:"}) {
            // The percentage itself is left open; a word such as "P:15%" would match the stem
            // "P:".
            const auto label = std::find_if(words.begin(), words.end(), [&](const auto& w) {
                return w.text.startsWith(stem) && w.text.endsWith('%');
            });
            QVERIFY2(label != words.end(), stem);
            QVERIFY2(label->bottom - label->top >= 7, qPrintable(label->text));
        }
        // The screen copied its fields into the record before printing.
        QCOMPARE(State().ShoyouM.Sg.HShr_s[0], std::string("2345"));
    }

    void groupSheetCountsThePersonsOfTheRows() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const std::vector<GroupRow> rows{{"1", "40", "男", "普通", "170", "65", "10"},
                                         {"2", "40", "女", "普通", "158", "52", "30"}};
        State().SanteiKind = 2;
        TShoyouryuM group;
        State().ShoyouInit(group);
        group.Knj.Name = "さくら苑";
        // The grid starts with an empty row ahead of the persons, while the rows for GroupCalc
        // have none; the persons are the same in both.
        group.Sg.JinM = JinMFromGrid({{}, {"1", "40", "男", "普通", "170", "65", "10"},
                                      {"2", "40", "女", "普通", "158", "52", "30"}});
        TESantei3F form(State(), {});
        form.GroupSet(true);
        form.FmInit(group);
        form.show();
        const GroupCalcResult result = GroupCalc(State(), rows, kMethodCurrentWeight);
        QVERIFY(result.error.empty());
        // GroupCalc is called directly and not through the form's button, so the open form is told
        // of the result here.
        State().calcNotice.Changed(kCalcResult);

        const auto words = Print(form, dir_->filePath("group.pdf"), 2);
        QVERIFY2(!words.empty(), "the sheet and the group's table");
        QVERIFY(Has(words, "グル-プの食事摂取基準量"));
        QVERIFY(Has(words, "さくら苑"));
        // 40 is 10 men plus 30 women, all of level 普通. Groups without persons are still printed,
        // with a zero.
        for (const char* t : {"40名", "男=10", "女=30", "妊娠初期=0", "授乳期=0", "低い=0", "普通=40",
                              "高い=0"})
            QVERIFY2(Has(words, QString::fromUtf8(t)), t);
        // The averages over the 40 persons: 40-year-olds average 40 years.
        const QString text = PdfReader::Text(dir_->filePath("group.pdf"), 1);
        // Averages are weighted by head count: height (170×10 + 158×30) / 40 = 161.0, weight
        // (65×10 + 52×30) / 40 = 55.25, printed as 55.2.
        const QRegularExpression averages(R"(年齢\s+40\s+身.\s+161\.0\s*cm\s+体重\s+55\.2\s*Kg)");
        QVERIFY2(averages.match(text).hasMatch(), qPrintable(text));
        // The second page holds the group's table as the screen shows it.
        const QString table = PdfReader::Text(dir_->filePath("group.pdf"), 2);
        QVERIFY2(QRegularExpression(R"(2\s+40\s+女\s+普通\s+158\s+52\s+30)").match(table).hasMatch(),
                 qPrintable(table));
    }

    // Group A (30 residents) calculated, then group B opened and printed
    // without a calculation: the sheet counts B's own table.
    void aGroupSheetCountsItsOwnTableWithoutACalculation() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        State().SanteiKind = 2;
        const GroupCalcResult a = GroupCalc(State(), {{"1", "80", "女", "低い", "", "", "18"},
                                                      {"2", "82", "男", "低い", "", "", "12"}},
                                            kMethodNationalAverage);
        // Makes sure that group A really counted 18 + 12 = 30, or the later search for "30名" would
        // prove nothing.
        QCOMPARE(a.totalPersons, 30);
        TShoyouryuM group;
        State().ShoyouInit(group);
        group.Knj.Name = "ひまわり組";
        group.Sg.JinM = JinMFromGrid({{}, {"1", "5", "男", "普通", "", "", "8"},
                                      {"2", "5", "女", "普通", "", "", "9"}});
        TESantei3F form(State(), {});
        form.GroupSet(true);
        form.FmInit(group);
        form.show();
        const auto words = Print(form, dir_->filePath("group_b.pdf"), 2);
        QVERIFY2(!words.empty(), "the sheet and the group's table");
        QVERIFY(Has(words, "ひまわり組"));
        for (const char* t : {"17名", "男=8", "女=9", "普通=17"})
            QVERIFY2(Has(words, QString::fromUtf8(t)), t);
        // 30 is group A's total; finding it would mean the sheet took the last calculation instead
        // of B's 8 + 9 = 17.
        QVERIFY(!Has(words, "30名"));
        const QString text = PdfReader::Text(dir_->filePath("group_b.pdf"), 1);
        // Both rows of B are aged 5, while A would average (80×18 + 82×12) / 30 = 80.8. The
        // closing space in the pattern keeps 5 from matching the start of 50.
        QVERIFY2(QRegularExpression(R"(年齢\s+5\s)").match(text).hasMatch(), qPrintable(text));
    }

    void cancelledPrintLeavesTheRecordAsItWas() {
        TESantei3F form(State(), {});
        form.FmInit(Man());
        form.show();
        Child<QLineEdit>(form, "EngEdit")->setText("2345");
        // Copied after the edit, while 2345 stands only in the field; a print that goes through
        // would carry it into the record.
        const TShoyouryuM before = State().ShoyouM;
        ScriptedDialogs dialogs;
        dialogs.No();
        QTest::mouseClick(Child<QPushButton>(form, "PrintBtn"), Qt::LeftButton);
        // Shows that the click did reach the dialog, so the unchanged record comes from the
        // refusal and not from a dead button.
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QVERIFY(State().ShoyouM == before);
        QVERIFY(QDir(dir_->path()).entryList({"*.pdf"}, QDir::Files).isEmpty());
    }
};

// Runs the private slots in turn, with init and cleanup around each test. The moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ESantei3PrintTest)
#include "esantei3_print_test.moc"
