// The calculation sheet printed to PDF files and read back: one landscape
// page, the texts of a person and of a group where the page puts them, notes
// and names cut at their boxes, and failures that leave no file behind.
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <set>

#include "common/dates.h"
#include "engine/engine_state.h"
#include "pdf_reader.h"
#include "print_folder.h"
#include "reports/calc_sheet.h"
#include "reports/print_canvas.h"
#include "ui/dialog_seam.h"

using namespace santei;
using namespace santei::reports;

namespace {

// PDF lengths are in points, 72 to the inch, so a centimetre is about 28.35 points.
constexpr double kPointsPerCm = 72 / 2.54;

// A nutrient grid like the display frame's: a title row, rows of nutrients.
PrintGrid NutrientGrid() {
    const char* titles[] = {"栄養素", "推定平均", "推奨量", "目安量", "上限量", "目標量"};
    const char* names[] = {"たんぱく質", "脂質", "飽和脂肪酸", "炭水化物", "食物繊維", "ﾋﾞﾀﾐﾝA"};
    // Six columns and 35 rows: the title row and 34 nutrients. Cells are addressed column first,
    // then row.
    PrintGrid grid(6, 35);
    grid.setFixed(1, 1);
    const int widths[] = {96, 60, 60, 60, 60, 64};
    for (int c = 0; c < 6; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setCell(c, 0, titles[c]);
    }
    for (int r = 1; r < 35; ++r) {
        // Rows 1 to 6 take the real names and later ones a numbered name. Targets are ten times
        // the row number, so the last row, 34, holds the "340g" that shows the grid was printed to
        // its end.
        grid.setCell(0, r, r <= 6 ? names[r - 1] : QString("栄養素%1").arg(r));
        grid.setCell(5, r, QString("%1g").arg(r * 10));
    }
    return grid;
}

// Twelve food groups under a title row. Each target is row * 20 + 3, so 穀類 in row 9 has 9 * 20 + 3
// = 183, the number the person's test looks for.
PrintGrid FoodGroupGrid() {
    PrintGrid grid(2, 13);
    grid.setFixed(1, 1);
    grid.setColWidth(0, 86);
    grid.setColWidth(1, 64);
    grid.setCell(0, 0, "食品群");
    grid.setCell(1, 0, "目標  g");
    const char* names[] = {"魚介類", "肉類", "卵類", "大豆製品", "乳類", "緑黄色野菜",
                           "その他野菜", "果実類", "穀類", "いも類", "砂糖類", "油脂類"};
    for (int r = 1; r <= 12; ++r) {
        grid.setCell(0, r, names[r - 1]);
        grid.setCell(1, r, QString::number(r * 20 + 3));
    }
    return grid;
}

// Takes the place of the balance picture. It draws no text, so it adds no words to those read back
// from the page.
void Picture(QPainter& painter, const QRect& square) { painter.fillRect(square, Qt::yellow); }

// A group table as the group grid holds it: the title row, then the rows.
PrintGrid GroupTable(const std::vector<std::array<QString, 7>>& rows) {
    const char* titles[] = {"No", "年齢", "性", "活動", "身長", "体重", "人数"};
    // One row more than the data for the titles, so data row r lands in grid row r + 1; with no
    // rows the title row stands alone.
    PrintGrid grid(7, static_cast<int>(rows.size()) + 1);
    grid.setFixed(0, 1);
    for (int c = 0; c < 7; ++c) {
        grid.setColWidth(c, c == 0 ? 36 : 56);
        grid.setCell(c, 0, titles[c]);
        for (std::size_t r = 0; r < rows.size(); ++r) grid.setCell(c, int(r) + 1, rows[r][c]);
    }
    return grid;
}

// The person most tests start from. The expected texts and positions are written out in the tests,
// so a value changed here must be changed there too: sex 0 prints as 男, activity 1 as 普通.
CalcSheet Man() {
    CalcSheet s;
    s.name = "山田 太郎";
    s.nutrients = NutrientGrid();
    // Replaces the numbered name in row 7 with one too long for its column. The ending おわり is
    // there to show whether the name was cut.
    s.nutrients.setCell(0, 7, "食塩相当量(ﾅﾄﾘｳﾑ換算)の名前がとても長い栄養素おわり");
    s.sex = 0;
    s.age = 40;
    s.activity = 1;
    s.height = 170;
    s.weight = 65;
    s.targetWeight = 63;
    s.standardWeight = 63.6;
    s.waist = 84;
    s.bmi = 22.5;
    // The leading space is deliberate input: the page must still read "2650kcal" as one word.
    s.energy = " 2650";
    s.foodGroups = FoodGroupGrid();
    s.balanceDraw = Picture;
    s.ratios = {"45.0", "25.0", "42.1"};
    s.grainPercent = 45;
    s.fatPercent = 25;
    s.lifestyleNotes = "朝食抜き,夕食遅め";
    s.recordNotes = "体重を毎朝記録";
    s.dietitian = "佐藤 花子";
    s.owner = "みどり病院栄養科";
    return s;
}

// Built on Man(), so the person's own values, such as the target weight, are still filled in. The
// group test can then show that the group flag keeps them off the page, not that they were
// missing.
CalcSheet Residents() {
    CalcSheet s = Man();
    s.group = true;
    s.name = "さくら苑";
    s.age = 85;  // the last computed row
    s.persons = 30;
    // Men, women, the three stages of pregnancy and nursing, in the order they are printed. 12 +
    // 18 = 30 agrees with persons, as do the activity counts 20 + 10 and the table's 12 + 8 + 10.
    s.stagePersons = {12, 18, 0, 0, 0, 0};
    s.activityPersons = {20, 10, 0};
    s.averageAge = 78;
    s.averageHeight = 154.3;
    s.averageWeight = 51.2;
    s.groupTable = GroupTable({{"1", "85", "女", "低い", "", "", "12"},
                               {"2", "82", "男", "低い", "", "", "8"},
                               {"3", "78", "女", "普通", "150.2", "48.5", "10"}});
    return s;
}

using Words = std::vector<PdfReader::Word>;

// The first word equal to `text`, or starting with it when `prefix`.
const PdfReader::Word* Find(const Words& words, const QString& text, bool prefix = false) {
    // The result points into `words`, so the list must be kept in a variable for as long as the
    // pointer is used. Without a match the result is null, which callers check before they read a
    // position.
    for (const auto& w : words)
        if (prefix ? w.text.startsWith(text) : w.text == text) return &w;
    return nullptr;
}

// Printer pixels of the last document as points on its page.
double PtX(int px) { return (px + Metrics().offsetXPx) * 72.0 / Metrics().dpiX; }
// Layout pixels leave out the offset, while the PDF's words are measured from the page's edge, so
// it is added before scaling. With an offset of 100 at 600 dpi, pixel 500 lies at 600 * 72 / 600 =
// 72 points, one inch in.
double PtY(int px) { return (px + Metrics().offsetYPx) * 72.0 / Metrics().dpiY; }

}  // namespace

// Prints sheets through the real print path with scripted dialogs and checks the words read back
// from the PDF. The tests share one temporary folder, the printer, its metrics and the current
// layout, so expected positions must be worked out after the sheet they belong to has been
// printed. Each printed sheet has its own file name, so no test reads another's output. A slot
// ending in _data fills the rows for the test of the same name.
class CalcSheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Pdf(const QString& name) const { return dir_.filePath(name); }

    // Prints the sheet through the print dialog into the file of the given
    // number of pages and reads the first page's words.
    Words Print(const CalcSheet& sheet, const QString& name, int pages = 1) {
        const QString pdf = Pdf(name);
        ui::ScriptedDialogs dialogs;
        // The answer is queued before the dialog opens; it sends the output to this file.
        dialogs.Path(pdf);
        // Every failure here comes back as an empty list: printing refused, a wrong number of
        // pages, a page that isn't landscape. Callers must check for words before they check that
        // a text is absent, because in an empty list nothing is ever found.
        if (!CalcSheetPrintAsk([&] { return sheet; })) return {};
        if (PdfReader::Pages(pdf) != pages) return {};
        const QSizeF size = PdfReader::PageSize(pdf);
        if (!(size.width() > size.height())) return {};
        // Only the first page is read; a test of the group's table reads the later pages from the
        // same file itself.
        return PdfReader::Words(pdf, 1);
    }

private slots:
    void initTestCase() {
        QVERIFY(santei::testing::PrintFolderReady(dir_));
        // The sheet prints today's date, so the day is fixed. 2024 is the sixth year of Reiwa,
        // which began in 2019, and the tests expect 令和6年5月1日.
        SetClockForTests(DayNumber(2024, 5, 1));
    }
    void cleanupTestCase() { SetClockForTests(-1); }

    void personSheetHasItsTextsInPlace() {
        // The page is read back with outside tools; where they aren't installed the test is
        // skipped rather than failed.
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const Words words = Print(Man(), "man.pdf");
        QVERIFY2(!words.empty(), "one landscape page");
        const PageLayout& l = CurrentLayout();
        const QRect& H = l.header;
        // Three points are about a millimetre, enough for rounding between pixels and points but
        // too little to hide a misplaced text.
        const double tolerance = 3;  // points

        const auto* title = Find(words, "あなたの食事摂取基準量");
        QVERIFY(title);
        QVERIFY(qAbs(title->left - PtX(H.left() + Cm(1))) < tolerance);
        // The header's middle column starts 8.5 cm in: the stage and the height line both begin
        // here, and the activity 3.2 cm further right.
        const double L = PtX(H.left() + Cm(8.5));
        const auto* stage = Find(words, "男");
        QVERIFY(stage);
        QVERIFY(qAbs(stage->left - L) < tolerance);
        QVERIFY(Find(words, "40才"));
        const auto* activity = Find(words, "活動強度:普通");
        QVERIFY(activity);
        QVERIFY(qAbs(activity->left - PtX(H.left() + Cm(8.5 + 3.2))) < tolerance);
        QVERIFY(Find(words, "84.0cm"));
        QVERIFY(Find(words, "BMI[22.5]"));
        // (Poppler reads some ideographs back as radicals: 身長 may come as 身⻑.)
        const auto* height = Find(words, "身", true);
        QVERIFY(height);
        QVERIFY(qAbs(height->left - L) < tolerance);
        // Eight points are almost 3 mm, so this is a line of its own and not a rounding
        // difference.
        QVERIFY(height->top > stage->top + 8);  // the body line under the stage
        for (const char* t : {"170.0", "65.0", "目標体重", "63.0", "標準体重", "63.6"})
            QVERIFY2(Find(words, t), t);
        // The words are split at spaces, so "山田 太郎" comes back as two and only the family name is
        // looked up.
        const auto* name = Find(words, "山田");
        QVERIFY(name);
        QVERIFY(qAbs(name->left - PtX(H.left() + Cm(3))) < tolerance);
        QVERIFY(name->top > title->top);
        QVERIFY(Find(words, "様"));
        // The date and the author end at the band's right.
        const double right = PtX(RightOf(H) - Cm(0.2));
        // the era by default, never a two-digit year
        const auto* date = Find(words, "令和6年5月1日");
        QVERIFY(date);
        // The text is aligned to the right, so its right edge is the fixed one; the left edge
        // moves with the length of the date.
        QVERIFY(qAbs(date->right - right) < tolerance);
        // the dietitian's name as entered, "佐藤 花子", ending at the right
        const auto* author = Find(words, "作成者:佐藤");
        const auto* authorEnd = Find(words, "花子");
        QVERIFY(author && authorEnd);
        QVERIFY(qAbs(authorEnd->right - right) < tolerance);
        // The name's two parts must share a line: only the second reaches the right edge, and a
        // break between them would otherwise go unnoticed.
        QVERIFY(qAbs(authorEnd->top - author->top) < tolerance);
        // This label belongs to the professional sheet, and a sheet shows one of the two.
        QVERIFY(!Find(words, "算定者:", true));

        // The boxes' captions 1 cm inside their left edges, 0.4 cm above them.
        const int X = l.body.left(), Y = l.body.top() + Cm(0.5);
        // `left` and `top` are the box's corner in printer pixels. The word's middle is compared
        // because its top and bottom depend on the font's height.
        const auto captionAt = [&](const char* text, int left, int top) {
            const auto* w = Find(words, QString::fromUtf8(text));
            if (!w) return false;
            const double middle = (w->top + w->bottom) / 2;
            return qAbs(w->left - PtX(left + Cm(1))) < tolerance &&
                   qAbs(middle - PtY(top - Cm(0.4))) < 4;
        };
        QVERIFY(captionAt("栄養目標量", X, Y));
        QVERIFY(captionAt("食品群目標量", X + Cm(15), Y));
        QVERIFY(captionAt("栄養バランス", X + Cm(15), Y + Cm(10.8)));
        QVERIFY(captionAt("生活習慣", X + Cm(20), Y));
        // The lifestyle box takes the upper third of the column less 0.4 cm, and the record box
        // begins 0.8 cm below it. This repeats the sheet's own arithmetic, as
        // longNotesWrapWithinTheirBoxes does, so all three must change together.
        const int lifestyleBottom = Y + (BottomOf(l.body) - Y) / 3 - Cm(0.4);
        QVERIFY(Find(words, "記録", true));
        // captionAt compares whole words, so the caption found by its beginning is handed on in
        // full. The check above must come first, since the pointer is used here.
        QVERIFY(captionAt(qPrintable(Find(words, "記録", true)->text), X + Cm(20),
                          lifestyleBottom + Cm(0.8)));
        const auto* energy = Find(words, "エネルギ-", true);
        QVERIFY(energy);
        QVERIFY(qAbs(energy->left - PtX(X + Cm(4))) < tolerance);
        QVERIFY(Find(words, "2650kcal"));

        // The grids inside their boxes: the nutrients left, the food groups right.
        const auto* protein = Find(words, "たんぱく質");
        QVERIFY(protein);
        QVERIFY(protein->left > PtX(X) && protein->right < PtX(X + Cm(15)));
        // The target of row 34, the last one: the grid is printed whole, not cut at the box's
        // bottom.
        QVERIFY(Find(words, "340g"));
        // A name longer than its column is made smaller and cut, never
        // printed over the grid's border.
        const auto* salt = Find(words, "食塩相当量", true);
        QVERIFY(salt);
        QVERIFY(salt->left > PtX(X + Cm(0.6)));
        QVERIFY(!salt->text.endsWith("おわり"));
        const auto* grain = Find(words, "穀類");
        QVERIFY(grain);
        QVERIFY(grain->left > PtX(X + Cm(15)) && grain->right < PtX(X + Cm(20)));
        // The food group box ends 10 cm down, clear of the balance box that starts at 10.8 cm.
        QVERIFY(grain->bottom < PtY(Y + Cm(10)));
        QVERIFY(Find(words, "183"));

        // The three ratios with their references, inside the balance box.
        for (const char* t : {"穀類EG比", "脂肪EG比", "動蛋比"}) {
            const auto* w = Find(words, QString::fromUtf8(t));
            QVERIFY2(w, t);
            QVERIFY(w->left > PtX(X + Cm(15)) && w->top > PtY(Y + Cm(10.8)));
            QVERIFY(w->bottom < PtY(BottomOf(l.body)));
        }
        QVERIFY(Find(words, "(45.0)"));
        QVERIFY(Find(words, "(25.0)"));
        // The animal protein reference for age 40; the references stand in parentheses, the ratio
        // 42.1 without them.
        QVERIFY(Find(words, "(40~45)"));
        QVERIFY(Find(words, "42.1"));

        // The notes in their boxes, the footer and the owner below the record box.
        const auto* breakfast = Find(words, "朝食抜き");
        QVERIFY(breakfast);
        QVERIFY(breakfast->left > PtX(X + Cm(20)));
        // The comma in the notes starts a new line, so the two habits come back as separate words
        // without it.
        QVERIFY(Find(words, "夕食遅め"));
        const auto* record = Find(words, "体重を毎朝記録");
        QVERIFY(record);
        QVERIFY(record->top > breakfast->bottom);
        QVERIFY(Find(words, "*健康人を対象にしたデ-タを元に算定しています。", true));
        const auto* advice = Find(words, "このリストご持参で", true);
        QVERIFY(advice);
        QVERIFY(advice->top > PtY(BottomOf(l.body)));
        const auto* owner = Find(words, "みどり病院栄養科");
        QVERIFY(owner);
        // The owner ends 0.2 + 0.5 = 0.7 cm inside the body's right edge.
        QVERIFY(qAbs(owner->right - PtX(RightOf(l.body) - Cm(0.2) - Cm(0.5))) < tolerance);
        // The middle is compared, because the top of the word's box may still reach above the
        // body's bottom edge.
        QVERIFY((owner->top + owner->bottom) / 2 > PtY(BottomOf(l.body)));
    }

    // The targets are numbers: they end at the column's right, as the other
    // columns do ("90g" and "100g" are the targets of rows 9 and 10).
    void targetsAreRightAligned() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const Words words = Print(Man(), "targets.pdf");
        const auto* shorter = Find(words, "90g");
        const auto* longer = Find(words, "100g");
        QVERIFY(shorter && longer);
        QVERIFY2(qAbs(shorter->right - longer->right) < 1, "right edges differ");
        // Equal right edges alone would also fit two texts of the same width; the three digits
        // must start further left than the two.
        QVERIFY(longer->left < shorter->left - 1);
    }

    // A target weight or waist never entered prints blank, not "0.0".
    void measurementsNeverEnteredPrintBlank() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        CalcSheet sheet = Man();
        // Zero is how the sheet holds a measurement that was never entered.
        sheet.targetWeight = 0;
        sheet.waist = 0;
        const Words words = Print(sheet, "unmeasured.pdf");
        QVERIFY(!words.empty());
        QVERIFY(!Find(words, "0.0"));
        // The unit is printed against the number and read as one word, so the whole-word search
        // for "0.0" above wouldn't find a waist of "0.0cm".
        QVERIFY(!Find(words, "0.0cm"));
        // Only the value is left out; its caption stays on the page.
        QVERIFY(Find(words, "目標体重"));
    }

    // A new installation has no names: the sheet prints no author line and
    // no owner, rather than stand-ins.
    void aSheetWithoutNamesPrintsNoneInTheirPlace() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        CalcSheet sheet = Man();
        sheet.dietitian.clear();
        sheet.owner.clear();
        const Words words = Print(sheet, "nameless.pdf");
        QVERIFY(!words.empty());
        // Searched by beginning, so a label with anything after it is found too, as is a line of
        // underscores to write on.
        for (const char* absent : {"作成者", "算定者", "______"})
            QVERIFY2(!Find(words, absent, true), absent);
        // A whole-word search: captions such as 栄養目標量 begin with these characters and are rightly
        // on the page.
        QVERIFY(!Find(words, "栄養"));
        // The date shares the right side of the header with the author and must not vanish with
        // the name.
        QVERIFY(Find(words, "令和6年5月1日"));
    }

    void professionalSheetIsSignedAndHasNoFooter() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        const Words plain = Print(Man(), "plain.pdf");
        CalcSheet sheet = Man();
        sheet.proSpec = true;
        const Words pro = Print(sheet, "pro.pdf");
        QVERIFY(!plain.empty() && !pro.empty());
        QVERIFY(Find(pro, "算定者:佐藤"));
        QVERIFY(!Find(pro, "作成者:", true));
        QVERIFY(!Find(pro, "*健康人を対象にしたデ-タを元に算定しています。", true));
        QVERIFY(!Find(pro, "このリストご持参で", true));
        // The boxes reach 0.8 cm further down: the owner's line follows them.
        const auto* ownerPlain = Find(plain, "みどり病院栄養科");
        const auto* ownerPro = Find(pro, "みどり病院栄養科");
        QVERIFY(ownerPlain && ownerPro);
        // 0.8 cm is about 22.7 points. The two owner lines have the same text, so the difference
        // of their tops is purely the shift of the boxes.
        QVERIFY(qAbs(ownerPro->top - ownerPlain->top - 0.8 * kPointsPerCm) < 1);
    }

    // 18 and 19 stand on either side of the change of range; 3 and 70 show that it holds further
    // out.
    void animalProteinReferenceFollowsTheAge_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("range");
        QTest::newRow("3") << 3 << "45~50";
        QTest::newRow("18") << 18 << "45~50";
        QTest::newRow("19") << 19 << "40~45";
        QTest::newRow("70") << 70 << "40~45";
    }
    void animalProteinReferenceFollowsTheAge() {
        QFETCH(int, age);
        QFETCH(QString, range);
        QCOMPARE(AnimalProteinRange(age), range);
    }

    void groupSheetCountsItsPersons() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        // Two pages: the sheet itself and the group's table after it.
        const Words words = Print(Residents(), "group.pdf", 2);
        QVERIFY2(!words.empty(), "one landscape page");
        const QRect& H = CurrentLayout().header;
        const double L = PtX(H.left() + Cm(8.5));
        QVERIFY(Find(words, "グル-プの食事摂取基準量"));
        QVERIFY(!Find(words, "あなたの食事摂取基準量"));
        const auto* total = Find(words, "合計");
        QVERIFY(total);
        QVERIFY(qAbs(total->left - L) < 3);
        QVERIFY(Find(words, "30名"));
        // Stages without persons are printed as zero, not left out.
        for (const char* t : {"男=12", "女=18", "妊娠初期=0", "妊娠中期=0", "妊娠後期=0", "授乳期=0"}) {
            const auto* w = Find(words, QString::fromUtf8(t));
            QVERIFY2(w, t);
            QVERIFY2(qAbs(w->top - total->top) < 1, t);  // one line
        }
        // A whole-word search, so the person's form with the level attached, 活動強度:普通, doesn't
        // match.
        const auto* activity = Find(words, "活動強度");
        QVERIFY(activity);
        QVERIFY(qAbs(activity->left - L) < 3);
        // More than ten points below the totals, so the activity counts start a new line.
        QVERIFY(activity->top > total->top + 10);
        for (const char* t : {"低い=20", "普通=10", "高い=0"}) {
            const auto* w = Find(words, QString::fromUtf8(t));
            QVERIFY2(w, t);
            QVERIFY2(qAbs(w->top - activity->top) < 1, t);
        }
        const auto* average = Find(words, "平均");
        QVERIFY(average);
        QVERIFY(qAbs(average->left - L) < 3);
        for (const char* t : {"年齢", "78", "154.3", "51.2"}) QVERIFY2(Find(words, t), t);
        QVERIFY(Find(words, "さくら苑"));
        // A person's header texts are not there.
        QVERIFY(!Find(words, "活動強度:普通"));
        // Residents() still carries the target weight of Man(), so the group flag is what keeps it
        // out.
        QVERIFY(!Find(words, "目標体重"));
        // The animal protein reference of the last row's age.
        QVERIFY(Find(words, "(40~45)"));
    }

    void theGroupsTableFollowsOnItsOwnPages() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        // Print reads only the first page, but it leaves the file in place, and the next line
        // reads page 2 from it.
        QVERIFY(!Print(Residents(), "group_table.pdf", 2).empty());
        const Words page2 = PdfReader::Words(Pdf("group_table.pdf"), 2);
        QVERIFY(Find(page2, "グル-プの人員構成"));
        QVERIFY(Find(page2, "さくら苑"));
        QVERIFY(Find(page2, "30名"));
        for (const char* t : {"No", "年齢", "性", "活動", "人数", "85", "82", "78", "150.2", "48.5",
                              "12", "8", "10", "普通"})
            QVERIFY2(Find(page2, QString::fromUtf8(t)), t);
        // A person's sheet has no such page, whatever the table holds.
        CalcSheet person = Man();
        // The table alone must not add a page: with `group` unset the sheet stays at one.
        person.groupTable = Residents().groupTable;
        QVERIFY(!Print(person, "person_with_table.pdf", 1).empty());

        // A facility's 150 rows: blocks side by side over as many pages as
        // they need, each row once, under the title row every time.
        CalcSheet big = Residents();
        std::vector<std::array<QString, 7>> rows;
        // The persons column holds r * 7 + 1000, so 1007 to 2050, each different. Row numbers end
        // at 150 and ages at 18 + 69 = 87, so a number of 1007 or more can only come from that
        // column.
        for (int r = 1; r <= 150; ++r)
            rows.push_back({QString::number(r), QString::number(18 + r % 70), r % 2 ? "男" : "女",
                            "普通", "", "", QString::number(r * 7 + 1000)});
        big.groupTable = GroupTable(rows);
        const QString pdf = Pdf("group_big.pdf");
        // Print wants an exact number of pages, which here depends on how many rows fit, so the
        // dialog is scripted by hand.
        ui::ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        QVERIFY(CalcSheetPrintAsk([&] { return big; }));
        const int pages = PdfReader::Pages(pdf);
        // The first page is the sheet, so the table itself takes two to four.
        QVERIFY2(pages >= 3 && pages <= 5, qPrintable(QString::number(pages)));
        std::map<QString, int> seen;
        for (int p = 2; p <= pages; ++p) {
            const Words words = PdfReader::Words(pdf, p);
            int titles = 0;
            for (const auto& w : words) {
                // Each block repeats the title row and a page holds at most two blocks, so
                // counting this title counts the blocks.
                if (w.text == "人数") ++titles;
                // toInt() gives 0 for text that isn't a number, so names and titles drop out by
                // themselves.
                if (w.text.toInt() >= 1007) ++seen[w.text];  // the persons column
            }
            QVERIFY(titles >= 1 && titles <= 2);
        }
        // 150 different numbers, each seen once: no row is lost or printed twice where one block
        // ends and the next begins.
        QCOMPARE(int(seen.size()), 150);
        for (const auto& [text, count] : seen) QVERIFY2(count == 1, qPrintable(text));
    }

    void groupTableBlocksShareOutTheRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("perBlock");
        QTest::addColumn<QString>("blocks");  // page.column:first+count ...
        QTest::newRow("fits one block") << 3 << 30 << "0.0:1+3";
        QTest::newRow("exactly one block") << 30 << 30 << "0.0:1+30";
        QTest::newRow("second block") << 31 << 30 << "0.0:1+30 0.1:31+1";
        // 61 rows at 30 a block make blocks of 30, 30 and 1. The first two fill columns 0 and 1 of
        // page 0, and the third opens page 1.
        QTest::newRow("third block on a new page") << 61 << 30 << "0.0:1+30 0.1:31+30 1.0:61+1";
        QTest::newRow("no rows") << 0 << 30 << "";
        // A block that can hold no row must give an empty list, not a division by zero or an
        // endless run of empty blocks.
        QTest::newRow("no room") << 5 << 0 << "";
    }
    void groupTableBlocksShareOutTheRows() {
        QFETCH(int, rows);
        QFETCH(int, perBlock);
        QFETCH(QString, blocks);
        QStringList got;
        // The last argument is the number of blocks side by side on a page.
        for (const GroupTableBlock& b : GroupTableBlocks(rows, perBlock, 2))
            got << QString("%1.%2:%3+%4").arg(b.page).arg(b.column).arg(b.firstRow).arg(b.rowCount);
        QCOMPARE(got.join(' '), blocks);
    }

    void theGroupTableStopsAtItsLastRowWithAnAge() {
        // Row 3 is the last with an age. The empty row 2 stays because it comes before it, while
        // row 4 goes although it has persons: its age is a single space, which counts as empty.
        PrintGrid grid = GroupTable({{"1", "40", "男", "普通", "", "", "3"},
                                     {"2", "", "", "", "", "", ""},
                                     {"3", "60", "女", "低い", "", "", "4"},
                                     {"4", " ", "男", "", "", "", "9"},
                                     {"5", "", "", "", "", "", ""}});
        const PrintGrid table = CalcSheetGroupTable(grid);
        QCOMPARE(table.rowCount(), 4);  // the title row and rows 1..3
        // Column 6 is the number of persons, so the third group kept its own row behind the empty
        // one.
        QCOMPARE(table.cell(6, 3), QString("4"));
        QCOMPARE(table.cell(0, 0), QString("No"));
        // Without any age nothing is left, not even the title row, so there is no table to print.
        QCOMPARE(CalcSheetGroupTable(GroupTable({{"1", "", "", "", "", "", ""}})).rowCount(), 0);
    }

    void aLargeFacilitysCountsLeaveRoomForTheDateAndTheAuthor() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        CalcSheet sheet = Residents();
        sheet.proSpec = true;
        sheet.persons = 12345;
        // The stages add up to 12345 and so do the activities, 4115 + 7230 + 1000. Numbers this
        // wide make the header lines about as long as a facility would need.
        sheet.stagePersons = {6012, 6021, 102, 98, 57, 55};
        sheet.activityPersons = {4115, 7230, 1000};
        const Words words = Print(sheet, "large_group.pdf", 2);
        QVERIFY(!words.empty());
        const auto* date = Find(words, "令和", true);
        const auto* author = Find(words, "算定者:佐藤");
        QVERIFY(date && author);
        QVERIFY(Find(words, "12345名"));
        QVERIFY(Find(words, "花子"));  // the whole name
        for (const char* t : {"授乳期=55", "高い=1000"}) QVERIFY2(Find(words, t), t);
        for (const auto& w : words) {
            // Compared by address, which leaves out exactly the two words found above; 花子 is the
            // second half of the author's name and belongs beside it.
            if (&w == date || &w == author || w.text == "花子") continue;
            // Nothing on the date's or the author's line runs into them.
            for (const auto* right : {date, author})
                if (w.bottom > right->top && w.top < right->bottom && w.right > right->left - 1)
                    QFAIL(qPrintable(w.text + " touches " + right->text));
        }
    }

    void longNotesWrapWithinTheirBoxes() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        CalcSheet sheet = Man();
        QStringList lines;
        // Sixty lines are more than either box can hold, which the check on `fit` below makes sure
        // of.
        for (int i = 1; i <= 60; ++i) lines << QString("記録%1行目").arg(i);
        // The second line is far wider than the box and has no space in it, so it must be broken
        // between characters. Its ending shows whether the last piece was printed.
        lines[1] = QString("記録2はとても") + QString("あ").repeated(80) + "おしまい";
        sheet.lifestyleNotes = lines.join(',');
        sheet.recordNotes = lines.join(',');
        const Words words = Print(sheet, "long_notes.pdf");
        QVERIFY(!words.empty());
        const PageLayout& l = CurrentLayout();
        const int X = l.body.left(), Y = l.body.top() + Cm(0.5), Z = BottomOf(l.body);
        const int lifestyleBottom = Y + (Z - Y) / 3 - Cm(0.4);
        const QRect lifestyle = RectLTRB(X + Cm(20), Y, RightOf(l.body) - Cm(0.2), lifestyleBottom);
        const QRect record = RectLTRB(X + Cm(20), lifestyleBottom + Cm(0.8),
                                      RightOf(l.body) - Cm(0.2), Z);
        // The height of one line at size 9, measured with a full-height character.
        const int lineHeight = PrintTextSize("国", 9).height();
        for (const QRect& box : {lifestyle, record}) {
            const int fit = MemoLinesFit(box.height(), l.linePitch, Cm(0.2), lineHeight);
            // Fewer than four lines would leave no room for the wrapped line and one after it;
            // sixty or more would mean nothing is cut and the test proves nothing.
            QVERIFY(fit >= 4 && fit < 60);
            QVERIFY(fit <= box.height() / l.linePitch);
            std::set<int> printedLines;
            for (const auto& w : words) {
                // Only the top decides whether a word belongs to the box, so one that starts
                // inside and hangs out below is kept and fails the check on its bottom.
                if (w.top < PtY(box.top()) || w.top > PtY(BottomOf(box))) continue;
                // The owner stands just under the record box at the same side, and the top of its
                // word may still count as inside, so it is left out by its text.
                if (w.left < PtX(box.left()) || w.text == sheet.owner) continue;
                // Words on one line have nearly the same top; rounded to whole points they count
                // as one line in the set.
                printedLines.insert(qRound(w.top));
                QVERIFY2(w.bottom < PtY(BottomOf(box)), qPrintable(w.text));
                QVERIFY2(w.right < PtX(RightOf(box)), qPrintable(w.text));
            }
            // Every line the box has room for is used.
            QCOMPARE(int(printedLines.size()), fit);
        }
        // The long line wraps within its box, down to its last word, and
        // pushes the following lines down; those past the last that fits
        // are not printed.
        QStringList boxText;
        for (const auto& w : words)
            if (w.left >= PtX(lifestyle.left()) && w.top > PtY(lifestyle.top()) &&
                w.bottom < PtY(BottomOf(lifestyle)))
                boxText << w.text;
        // Joined without spaces, the pieces of the wrapped line become the original text again, so
        // any character lost at a break would show.
        const QString joined = boxText.join("");
        QVERIFY2(joined.contains(QString("記録2はとても") + QString("あ").repeated(80) + "おしまい"),
                 qPrintable(joined));
        // The line after the long one is still printed, so the wrapping pushed it down without
        // dropping it.
        QVERIFY(joined.contains("記録3行目"));
        QVERIFY(!Find(words, "記録60行目"));
    }

    void memoLinesNeverReachPastTheBottom_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<int>("count");
        // height / pitch lines, unless the last of them would reach past the bottom.
        QTest::newRow("room for all") << 1200 << 111 << 90 << 10;
        // 1110 / 111 gives ten lines, but the tenth would start at 9 * 111 + 47 = 1046 and end at
        // 1154, past the bottom. The ninth ends at 1043. Without the 47 the tenth would end at
        // 1107 and seem to fit.
        QTest::newRow("last one too low") << 1110 << 111 << 108 << 9;
        // One line from 47 to 147 just fits into 150.
        QTest::newRow("one line") << 150 << 111 << 100 << 1;
        QTest::newRow("not even one") << 100 << 111 << 100 << 0;
        // A pitch of zero must give no lines rather than a division by zero.
        QTest::newRow("no pitch") << 1000 << 0 << 100 << 0;
    }
    void memoLinesNeverReachPastTheBottom() {
        QFETCH(int, height);
        QFETCH(int, pitch);
        QFETCH(int, lineHeight);
        QFETCH(int, count);
        // The third argument is the space above the first line, which the test of the long notes
        // passes as Cm(0.2).
        QCOMPARE(MemoLinesFit(height, pitch, 47, lineHeight), count);
    }

    void longNamesAreCutBeforeTheNextText() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        CalcSheet sheet = Man();
        // No space in the name, so it is read back as one word and its length can be compared.
        sheet.name = "寿限無寿限無五劫の擦り切れ海砂利水魚";
        sheet.proSpec = true;
        sheet.dietitian = QString("栄養士") + QString("名").repeated(60);
        sheet.owner = QString("病院") + QString("略").repeated(120);
        // The same long names on a plain sheet, because only that one has the footer the owner's
        // name could run into.
        CalcSheet plain = sheet;
        plain.proSpec = false;
        const Words words = Print(sheet, "long_names.pdf");
        QVERIFY(!words.empty());
        const QRect& H = CurrentLayout().header;
        const auto* name = Find(words, "寿限無", true);
        QVERIFY(name);
        // Shorter than what was entered: the name was really cut, not merely printed smaller.
        QVERIFY(name->text.size() < sheet.name.size());
        const auto* honorific = Find(words, "様");
        QVERIFY(honorific);
        // The honorific follows the name, so if it ends before 8.5 cm the two together stay clear
        // of the stage and height texts that start there.
        QVERIFY(honorific->right < PtX(H.left() + Cm(8.5)));
        // The author's name stops before the activity line ends.
        const auto* author = Find(words, "算定者:", true);
        const auto* bmi = Find(words, "BMI[22.5]");
        QVERIFY(author && bmi);
        QVERIFY(author->left > bmi->right);
        // The cut name still ends at the right edge, so it is shortened first and then aligned.
        QVERIFY(qAbs(author->right - PtX(RightOf(H) - Cm(0.2))) < 3);
        // The owner's name stops before the footer's lines.
        const Words plainWords = Print(plain, "long_owner.pdf");
        const auto* owner = Find(plainWords, "病院", true);
        const auto* footer = Find(plainWords, "*健康人を対象", true);
        QVERIFY(owner && footer);
        QVERIFY(owner->left > footer->right);
    }

    void emptySheetPrintsItsFrame() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        // No grids, no picture, no notes: boxes and captions alone.
        CalcSheet sheet;
        const Words words = Print(sheet, "empty.pdf");
        QVERIFY(!words.empty());
        // The captions belong to the frame and don't depend on there being anything in the boxes.
        QVERIFY(Find(words, "栄養目標量"));
        QVERIFY(Find(words, "記録", true));
    }

    void cancelledDialogBuildsAndPrintsNothing() {
        const QString pdf = Pdf("cancelled.pdf");
        ui::ScriptedDialogs dialogs;
        dialogs.No();
        bool built = false;
        // The sheet is passed as a function so that it is built only once the dialog is accepted;
        // `built` shows whether it was called.
        QVERIFY(!CalcSheetPrintAsk([&] {
            built = true;
            return Man();
        }));
        QVERIFY(!built);
        QVERIFY(!QFile::exists(pdf));
        // The printer is shared by all documents. If the sheet's landscape setting stayed behind,
        // the next document would be turned as well.
        QCOMPARE(ThePrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void failedPrintLeavesNoFileAndSaysSo() {
        // A folder that is not there: nothing starts.
        {
            ui::ScriptedDialogs dialogs;
            // Two answers in order: the path for the print dialog, then OK for the message about
            // the failure.
            dialogs.Path(Pdf("gone/sheet.pdf")).Ok();
            QVERIFY(!CalcSheetPrintAsk(Man));
            QCOMPARE(dialogs.Last().kind, ui::DialogKind::Info);
            QVERIFY(dialogs.Last().text.contains("印刷を始めることができません"));
            QVERIFY(!QFile::exists(Pdf("gone/sheet.pdf")));
        }
        // A name taken by a folder: the page is drawn, but can't become that file.
        QDir(dir_.path()).mkpath("taken/inside");
        const QString taken = Pdf("taken");
        ui::ScriptedDialogs dialogs;
        // Drawing succeeds this time and only the last step, giving the file its name, fails, so
        // the message differs from the one above and names the target.
        dialogs.Path(taken).Ok();
        QVERIFY(!CalcSheetPrintAsk(Man));
        QCOMPARE(dialogs.Last().kind, ui::DialogKind::Info);
        QVERIFY(dialogs.Last().text.contains("保存できませんでした"));
        QVERIFY(dialogs.Last().text.contains("taken"));
        // The folder that held the name must survive the failed attempt.
        QVERIFY(QFileInfo(taken).isDir());
        // A document still marked as active after the failure would stand in the way of the next
        // print.
        QVERIFY(!PrintDocActive());
        // No half-written file is left beside it.
        const QStringList left = QDir(dir_.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QCOMPARE(ThePrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(CalcSheetTest)
#include "calc_sheet_test.moc"
