// The table editor: loading and saving comma text files, the save rules
// (never lose data, a clean file name), the row commands, the modes, the
// remembered column widths, the appended-row code question and the
// conversion test's editor step, all driven through the screen and dialog
// seams offscreen.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include <unistd.h>

#include "common/codepage.h"
#include "common/settings.h"
#include "engine/comp_test.h"
#include "common/fields.h"
#include "pdf_reader.h"
#include "engine/santei_files.h"
#include "reports/grid_edit.h"
#include "reports/pgrid_edit_f.h"
#include "reports/table_grid.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"
#include "ui/string_grid.h"

using namespace santei;
using namespace santei::reports;
using santei::ui::DialogKind;
using santei::ui::ScriptedDialogs;
using santei::ui::ScriptedScreens;
using santei::ui::StringGrid;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

void WriteLines(const QString& path, const std::vector<std::string>& lines) {
    QVERIFY(WriteCp932Lines(S(path), lines));
}

std::string Bytes(const QString& path) {
    std::string bytes;
    ReadFileBytes(S(path), bytes);
    return bytes;
}

std::vector<std::string> Lines(const QString& path) { return ReadCp932Lines(S(path)).lines; }

TPGridEditF& Form(QDialog& dialog) { return static_cast<TPGridEditF&>(dialog); }

// The editor's grid ("Sg"), or the hidden one a selection is printed from ("Sg2").
StringGrid* Sg(QWidget& form, const char* name = "Sg") {
    auto* grid = form.findChild<StringGrid*>(name);
    if (!grid) qFatal("no grid %s", name);
    return grid;
}

void Click(QDialog& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into the cell in edit mode as a user does: the first key opens the
// cell editor, Enter puts the text in.
void TypeInto(TPGridEditF& form, int col, int row, const QString& text) {
    StringGrid* grid = Sg(form);
    if (!form.EditMode()) form.EditModeSet(true);
    grid->setCurrent(col, row);
    grid->setFocus();
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid);
    QTest::keyClicks(editor, text.mid(1));
    // Replace whatever the cell held: the first key started a fresh text.
    QTest::keyClick(editor, Qt::Key_Return);
}

// Answers the conversion test's two questions.
struct Questions : CompTestQuestions {
    int asked = 0;
    bool AskContinueStop(const std::string&, const std::string&, int) override {
        ++asked;
        return true;
    }
    bool AskOkNoDefNo(const std::string&, const std::string&, int) override {
        ++asked;
        return true;
    }
};

}  // namespace

class TableEditorTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

    // A small table: a title row and three data rows.
    QString SmallTable(const QString& name = "my表.csv") {
        const QString path = Path(name);
        WriteLines(path, {"CD,名前,値", "1104,男,10", "1105,女,20", "1106,\"a, b\",30"});
        return path;
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }
    void init() { SettingsFileSet(S(Path("santei.INI"))); }
    void cleanup() { SettingsFileSet(""); }

    // ---------------------------------------------------------------- loading

    void columnsAreTheFieldsOfTheFirstLine() {
        StringGrid grid;
        grid.setColCount(45);
        // A trailing comma adds no column; an empty field keeps its column.
        TableLinesToGrid(grid, {"a,b,c,", "1,,3", " ,x"});
        QCOMPARE(grid.colCount(), 3);
        QCOMPARE(grid.rowCount(), 5);  // rows only grow
        QCOMPARE(grid.rowCells(1), QStringList({"1", "", "3"}));
        // A cell of blanks alone is emptied; a blank does not split a field.
        QCOMPARE(grid.rowCells(2), QStringList({"", "x", ""}));
    }

    void quotesAndApostrophesInTheFirstLineKeepItsColumns() {
        StringGrid grid;
        const QStringList lines{"\"a,b\",c", "1,2", "Children's,x"};
        TableLinesToGrid(grid, lines);
        QCOMPARE(grid.colCount(), 2);
        QCOMPARE(TableGridLines(grid), QStringList({"\"a,b\",c", "1,2", "Children's,x"}));
        StringGrid second;
        TableLinesToGrid(second, {"it's,b,c", "1,2,3"});
        QCOMPARE(second.colCount(), 3);
        QCOMPARE(TableGridLines(second), QStringList({"it's,b,c", "1,2,3"}));
    }

    void longerLineWidensTheGridAndKeepsItsFields() {
        StringGrid grid;
        TableLinesToGrid(grid, {"a,b", "1,2,3,4", "5,6,,,"});
        QCOMPARE(grid.colCount(), 4);
        QCOMPARE(grid.rowCells(1), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(TableGridLines(grid), QStringList({"a,b,,", "1,2,3,4", "5,6,,"}));
    }

    void savedCellsComeBackWhole() {
        const QString path = Path("quoted.csv");
        WriteLines(path, {"CD,名前", "1,\"x, y\"", "2,\"say \"\"hi\"\"\"", "3,ﾋﾞﾀﾐﾝ A", "4,   "});
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        const QString out = Path("quoted_out.csv");
        dialogs.Path(out);
        screens.Then([](QDialog& f) { Click(f, "OkBtn"); });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), out);
        // Blank, comma and quote cells are quoted; a cell of blanks is written empty.
        QCOMPARE(Lines(out), (std::vector<std::string>{"CD,名前", "1,\"x, y\"",
                                                      "2,\"say \"\"hi\"\"\"", "3,\"ﾋﾞﾀﾐﾝ A\"",
                                                      "4,"}));
        // Code page 932 with CR LF.
        QVERIFY(Bytes(out).find("\r\n") != std::string::npos);
        QCOMPARE(Bytes(out).substr(0, 5), Utf8ToCp932("CD,名"));
    }

    void missingFileKeepsTheDesignGrid() {
        ScriptedScreens screens;
        screens.Then([](QDialog& f) {
            TPGridEditF& form = Form(f);
            QCOMPARE(Sg(form)->colCount(), 45);
            QCOMPARE(Sg(form)->cell(0, 0), QString("年齢CD"));
            QVERIFY(Sg(form)->colWidth(0) >= 48);
            QVERIFY(Sg(form)->colWidth(1) >= 30);
            QCOMPARE(Sg(form)->colWidth(40), 64);
            QCOMPARE(form.WidthSection(), QString("算定表"));
            QCOMPARE(f.windowTitle(), QString("表の編集と確認"));
            Click(f, "RetBtn");
        });
        QCOMPARE(GridEditFile(Path("none.csv"), "", {}, 20, 1), QString());
    }

    void unreadableBytesAreReported() {
        const QString path = Path("broken.csv");
        QVERIFY(WriteFileAtomically(S(path), std::string("CD,x\r\n1,\x80\x80\r\n")));
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Ok();
        screens.Then([](QDialog& f) { Click(f, "RetBtn"); });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QVERIFY(dialogs.Last().text.contains("シフトJIS"));
    }

    // ---------------------------------------------------------------- saving

    void editedCellIsSavedUnderTheChosenName() {
        const QString path = SmallTable();
        const std::string before = Bytes(path);
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        const QString out = Path("my表2.csv");
        dialogs.Path(out);
        screens.Then([](QDialog& f) {
            TypeInto(Form(f), 2, 2, "25.5");
            QVERIFY(Form(f).Modified());
            Click(f, "OkBtn");
        });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), out);
        QCOMPARE(dialogs.Last().kind, DialogKind::SaveFile);
        // The save dialog starts at the file, with the filter of its extension.
        QCOMPARE(dialogs.Last().value, path);
        QVERIFY(dialogs.Last().filter.contains("*.csv"));
        QCOMPARE(Lines(out), (std::vector<std::string>{"CD,名前,値", "1104,男,10", "1105,女,25.5",
                                                      "1106,\"a, b\",30"}));
        QCOMPARE(Bytes(path), before);  // the original is untouched
    }

    void saveButtonsKeepTheEditorOpen() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("b.csv")).Path(Path("c.csv"));
        screens.Then([&](QDialog& f) {
            TypeInto(Form(f), 1, 1, "X");
            Click(f, "ToolButton2");
            QVERIFY(f.isVisible());
            QCOMPARE(f.findChild<QComboBox*>("FnameCbox")->currentText(), Path("b.csv"));
            Click(f, "ToolButton5");
            QVERIFY(f.isVisible());
            Click(f, "RetBtn");
        });
        // Left with "戻る": nothing is reported as registered.
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), QString());
        QCOMPARE(Lines(Path("b.csv"))[1], std::string("1104,X,10"));
        QCOMPARE(Lines(Path("c.csv"))[1], std::string("1104,X,10"));
    }

    void registerWithTheDialogCancelledReturnsThePreparedName() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No();
        screens.Then([](QDialog& f) { Click(f, "OkBtn"); });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), path);
    }

    void registerCancelledWithUnsavedEditsStaysOpen() {
        const QString path = SmallTable();
        const std::string before = Bytes(path);
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No();
        screens.Then([](QDialog& f) {
            TypeInto(Form(f), 1, 1, "Y");
            Click(f, "OkBtn");
            // The edit is neither lost nor reported as registered.
            QVERIFY(f.isVisible());
            QCOMPARE(Sg(Form(f))->cell(1, 1), QString("Y"));
            Click(f, "RetBtn");
        });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), QString());
        QCOMPARE(Bytes(path), before);
    }

    void typedNameIsCleanedOfSeparators() {
        QCOMPARE(TableSavePath("/tmp/x/a\\b", ".csv"), QString("/tmp/x/a_b.csv"));
        QCOMPARE(TableSavePath("/tmp/x/新表", ".csv"), QString("/tmp/x/新表.csv"));
        QCOMPARE(TableSavePath("/tmp/x/新表.txt", ".csv"), QString("/tmp/x/新表.txt"));
        QCOMPARE(TableSavePath("/tmp/x/..", ".csv"), QString());
        QCOMPARE(TableSavePath("  ", ".csv"), QString());

        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("sub\\新表"));
        screens.Then([](QDialog& f) { Click(f, "OkBtn"); });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), Path("sub_新表.csv"));
        QCOMPARE(Lines(Path("sub_新表.csv")).size(), size_t(4));
    }

    void failedSaveSaysSoAndKeepsTheGrid() {
        const QString path = SmallTable();
        const std::string before = Bytes(path);
        const QString unwritable = Path("no/such/folder/x.csv");
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(unwritable).Ok().No();
        screens.Then([&](QDialog& f) {
            TypeInto(Form(f), 1, 2, "Z");
            Click(f, "OkBtn");
            QVERIFY(f.isVisible());
            QCOMPARE(dialogs.Asked()[1].kind, DialogKind::Info);
            QCOMPARE(dialogs.Asked()[1].text, "File access error (" + unwritable + ")");
            QCOMPARE(Sg(Form(f))->cell(1, 2), QString("Z"));
            QVERIFY(Form(f).Modified());
            Click(f, "OkBtn");  // cancelled this time: still open
            QVERIFY(f.isVisible());
            Click(f, "RetBtn");
        });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), QString());
        QCOMPARE(Bytes(path), before);
        QVERIFY(!QFileInfo::exists(unwritable));
    }

    void characterShiftJisCannotHoldIsRefused() {
        const QString path = SmallTable();
        const std::string before = Bytes(path);
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(path).Ok();
        screens.Then([&](QDialog& f) {
            Sg(Form(f))->setCell(1, 3, QString::fromUtf8("😀"));
            Click(f, "OkBtn");
            QVERIFY(f.isVisible());
            QCOMPARE(dialogs.Last().kind, DialogKind::Info);
            QVERIFY(dialogs.Last().text.contains("4 行目 2 列目"));
            Click(f, "RetBtn");
        });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), QString());
        QCOMPARE(Bytes(path), before);
    }

    // ---------------------------------------------------------------- rows

    void rowCommands() {
        StringGrid grid;
        grid.setColCount(2);
        QStringList lines;
        for (int i = 0; i < 9; ++i) lines << QString("c%1,v%1").arg(i);
        TableLinesToGrid(grid, lines);
        // Insert on row 5: an empty row 6 with the provisional code, old 6 at 7.
        TableRowInsert(grid, 5);
        QCOMPARE(grid.rowCount(), 10);
        QCOMPARE(grid.rowCells(5), QStringList({"c5", "v5"}));
        QCOMPARE(grid.rowCells(6), QStringList({"仮ｺ-ﾄﾞ", ""}));
        QCOMPARE(grid.rowCells(7), QStringList({"c6", "v6"}));
        // Copy of row 2: the copy below it carries the provisional code.
        TableRowCopy(grid, 2);
        QCOMPARE(grid.rowCells(2), QStringList({"c2", "v2"}));
        QCOMPARE(grid.rowCells(3), QStringList({"仮ｺ-ﾄﾞ", "v2"}));
        QCOMPARE(grid.rowCells(4), QStringList({"c3", "v3"}));
        QCOMPARE(grid.rowCount(), 11);
        // Delete, down to the last body row, which stays.
        QVERIFY(GridRowDelete(grid, 3));
        QCOMPARE(grid.rowCells(3), QStringList({"c3", "v3"}));
        while (grid.rowCount() > 2) QVERIFY(GridRowDelete(grid, 1));
        QVERIFY(!GridRowDelete(grid, 1));
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.rowCells(0), QStringList({"c0", "v0"}));
    }

    void popupMenuWorksOnTheCurrentRowAndSelection() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("rows.csv"));
        screens.Then([](QDialog& f) {
            TPGridEditF& form = Form(f);
            StringGrid* grid = Sg(form);
            QCOMPARE(grid->row(), 3);  // the editor opens on the last row
            auto act = [&](const char* name) { f.findChild<QAction*>(name)->trigger(); };
            grid->setCurrent(1, 1);
            act("RowInsert");
            grid->setCurrent(1, 3);
            act("RowDelete");
            grid->setSelection({1, 3, 2, 3});
            act("CellsBlank");
            Click(f, "OkBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(Lines(Path("rows.csv")),
                 (std::vector<std::string>{"CD,名前,値", "1104,男,10", "仮ｺ-ﾄﾞ,,", "1106,,"}));
    }

    void rightClickedRowIsTheOneTheMenuWorksOn() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("pressed.csv"));
        screens.Then([](QDialog& f) {
            StringGrid* grid = Sg(Form(f));
            QCOMPARE(grid->row(), 3);  // the editor opens on the last row
            // What the pop-up menu's items run, after a right-click on a row.
            auto rightClickThen = [&](int row, const char* action) {
                const QPoint at = grid->cellRect(2, row).center();
                QTest::mousePress(grid->viewport(), Qt::RightButton, {}, at);
                QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, at);
                f.findChild<QAction*>(action)->trigger();
            };
            rightClickThen(1, "RowDelete");  // 1104 goes
            rightClickThen(1, "RowCopy");    // 1105 copied under itself
            Click(f, "OkBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(Lines(Path("pressed.csv")),
                 (std::vector<std::string>{"CD,名前,値", "1105,女,20", "仮ｺ-ﾄﾞ,女,20",
                                           "1106,\"a, b\",30"}));
    }

    // A right-click on a row's code works on that row, not on the current
    // one; on the title row the menu offers no row command.
    void rightClickOnACodeOrTheTitleRow() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("code_click.csv"));
        QList<bool> titleRowCommands;
        screens.Then([&](QDialog& f) {
            StringGrid* grid = Sg(Form(f));
            QCOMPARE(grid->row(), 3);
            const QPoint code = grid->cellRect(0, 1).center();
            QTest::mousePress(grid->viewport(), Qt::RightButton, {}, code);
            QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, code);
            QCOMPARE(grid->row(), 1);
            f.findChild<QAction*>("RowDelete")->trigger();  // 1104 goes, 1106 stays
            // The pop-up on the title row, looked at and closed.
            QTimer::singleShot(0, [&] {
                if (auto* menu = f.findChild<QMenu*>("GridMenu")) {
                    for (const char* name : {"RowCopy", "RowInsert", "RowDelete"})
                        titleRowCommands << f.findChild<QAction*>(name)->isEnabled();
                    menu->close();
                }
            });
            const QPoint title = grid->cellRect(1, 0).center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, title, grid->viewport()->mapToGlobal(title));
            QApplication::sendEvent(grid->viewport(), &event);
            Click(f, "OkBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(titleRowCommands, (QList<bool>{false, false, false}));
        QCOMPARE(Lines(Path("code_click.csv")),
                 (std::vector<std::string>{"CD,名前,値", "1105,女,20", "1106,\"a, b\",30"}));
    }

    void doubleClickOnTheCellBeingEditedReturnsToRowMode() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(Path("typed.csv"));
        screens.Then([](QDialog& f) {
            TPGridEditF& form = Form(f);
            StringGrid* grid = Sg(form);
            form.EditModeSet(true);
            grid->setCurrent(2, 2);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 2).center());
            auto* editor = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor && grid->editorVisible());
            QTest::keyClicks(editor, "25");
            QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center());
            QVERIFY(!form.EditMode());
            QCOMPARE(f.findChild<QToolButton*>("ToolButton6")->toolTip(),
                     QString("ダブルｸﾘｯｸで編集ﾓｰﾄﾞに変わります"));
            Click(f, "OkBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(Lines(Path("typed.csv")).at(2), std::string("1105,女,25"));
    }

    void startingADragSetsEditMode() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        screens.Then([](QDialog& f) {
            TPGridEditF& form = Form(f);
            StringGrid* grid = Sg(form);
            QVERIFY(!form.EditMode());
            QWidget* view = grid->viewport();
            const QPoint from = grid->cellRect(1, 1).center(), to = grid->cellRect(2, 3).center();
            QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            QVERIFY(!form.EditMode());  // a press alone is no drag
            QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QVERIFY(form.EditMode());
            QVERIFY(grid->editing());
            QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view, &release);
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
    }

    // ---------------------------------------------------------------- modes

    void editModeTitleClicksAndEnter() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        screens.Then([](QDialog& f) {
            TPGridEditF& form = Form(f);
            StringGrid* grid = Sg(form);
            auto* printSelection = f.findChild<QToolButton*>("ToolButton4");
            // Row selection mode at first.
            QVERIFY(!form.EditMode());
            QVERIFY(!grid->editing());
            QVERIFY(printSelection->isEnabled());
            QCOMPARE(f.findChild<QToolButton*>("ToolButton6")->toolTip(),
                     QString("ダブルｸﾘｯｸで編集ﾓｰﾄﾞに変わります"));
            // A double click switches to cell editing.
            const QRect cell = grid->cellRect(1, 1);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(form.EditMode());
            QVERIFY(grid->editing());
            QVERIFY(!printSelection->isEnabled());
            QCOMPARE(f.findChild<QToolButton*>("ToolButton6")->toolTip(),
                     QString("ダブルｸﾘｯｸで行選択ﾓｰﾄﾞに変わります"));
            // Enter goes across, then to the next row.
            grid->setCurrent(1, 1);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->col(), 2);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->col(), 1);
            QCOMPARE(grid->row(), 2);
            // A click on a column title turns Enter downwards and selects the column.
            form.TitleClick(2, 0);
            QCOMPARE(form.Direction(), 2);
            QCOMPARE(f.findChild<QPushButton*>("TateYokoBtn")->text(), QString("縦"));
            QCOMPARE(grid->selection(), (ui::GridRect{2, 1, 2, 3}));
            grid->setCurrent(2, 1);
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->row(), 2);
            // A click on a row title turns it across again.
            form.TitleClick(0, 2);
            QCOMPARE(form.Direction(), 1);
            // The direction button flips it.
            Click(f, "TateYokoBtn");
            QCOMPARE(form.Direction(), 2);
            Click(f, "ToolButton6");
            QVERIFY(!form.EditMode());
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
    }

    void printSelectionNeedsMoreThanTwoRows() {
        const QString path = Path("long.csv");
        std::vector<std::string> lines{"CD,値"};
        for (int i = 1; i <= 20; ++i)
            lines.push_back(std::to_string(1100 + i) + "," + std::to_string(i * 7));
        WriteLines(path, lines);
        const QString pdf = Path("selection.pdf");
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        screens.Then([&](QDialog& f) {
            TPGridEditF& form = Form(f);
            Sg(form)->setSelection({1, 10, 1, 11});
            form.PrintSelection();
            QCOMPARE(dialogs.Asked().size(), size_t(0));  // two rows print nothing
            Sg(form)->setSelection({1, 10, 1, 14});
            form.PrintSelection();
            QCOMPARE(dialogs.Last().kind, DialogKind::Print);
            StringGrid* copy = Sg(form, "Sg2");
            QCOMPARE(copy->rowCount(), 6);
            QCOMPARE(copy->cell(0, 0), QString("CD"));
            QCOMPARE(copy->cell(0, 1), QString("1110"));
            QCOMPARE(copy->cell(0, 5), QString("1114"));
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {}, 45, 1);
        QVERIFY(QFileInfo::exists(pdf));
        if (!PdfReader::Available()) QSKIP("poppler tools missing");
        QCOMPARE(PdfReader::Pages(pdf), 1);
        const QString text = PdfReader::Text(pdf, 1);
        QVERIFY(text.contains("long"));  // the file's base name is the title
        QVERIFY(text.contains("1110") && text.contains("1114"));
        QVERIFY(!text.contains("1109") && !text.contains("1115"));
    }

    void printAllAndCancelledPrint() {
        const QString path = SmallTable();
        const QString pdf = Path("all.pdf");
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No().Path(pdf);
        screens.Then([&](QDialog& f) {
            Click(f, "ToolButton3");
            QVERIFY(!QFileInfo::exists(pdf));  // cancelled: nothing printed
            Click(f, "ToolButton3");
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {2}, 53, 1);
        QVERIFY(QFileInfo::exists(pdf));
        if (!PdfReader::Available()) QSKIP("poppler tools missing");
        const QSizeF size = PdfReader::PageSize(pdf);
        QVERIFY(size.width() > size.height());  // landscape
        const QString text = PdfReader::Text(pdf, 1);
        QVERIFY(text.contains("1104") && text.contains("1106"));
    }

    // A print that cannot start is a message; the editor stays open with the
    // user's edit, which is then saved.
    void aFailedPrintKeepsTheEditorAndItsEdits() {
        const QString path = SmallTable();
        QStringList targets{Path("no such folder/all.pdf")};
        QTemporaryDir readOnly;
        if (::geteuid() != 0) {  // root writes into any folder
            QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            targets << readOnly.path() + "/all.pdf";
        }
        for (const QString& pdf : targets) {
            ScriptedScreens screens;
            ScriptedDialogs dialogs;
            const QString out = Path("printed_not.csv");
            dialogs.Path(pdf).Ok().Path(out);  // print, the message, the save
            screens.Then([&](QDialog& f) {
                TypeInto(Form(f), 2, 2, "777");
                Click(f, "ToolButton3");
                QCOMPARE(dialogs.Asked().size(), size_t(2));
                QCOMPARE(dialogs.Last().kind, DialogKind::Info);
                QVERIFY2(dialogs.Last().text.contains("印刷を始めることができません"),
                         qPrintable(dialogs.Last().text));
                QVERIFY(f.isVisible());
                QVERIFY(Form(f).Modified());
                Click(f, "OkBtn");
            });
            QCOMPARE(GridEditFile(path, "", {}, 53, 1), out);
            QVERIFY(!QFileInfo::exists(pdf));
            QCOMPARE(Lines(out)[2], std::string("1105,女,777"));
        }
        QFile::setPermissions(readOnly.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
    }

    void columnWidthsAreRememberedPerFile() {
        const QString path = Path("幅.csv");
        WriteLines(path, {"CD,名前,値", "1104,男性のとても長い名前の行,10"});
        {
            ScriptedScreens screens;
            screens.Then([](QDialog& f) {
                QCOMPARE(Form(f).WidthSection(), QString("CW幅"));
                // Opened the first time: the long text is not cut at the design width.
                QVERIFY(Sg(Form(f))->colWidth(1) > 100);
                QCOMPARE(Sg(Form(f))->colWidth(2), 28);
                Sg(Form(f))->setColWidth(1, 70);
                Sg(Form(f))->setColWidth(2, 133);
                Click(f, "RetBtn");
            });
            GridEditFile(path, "", {}, 20, 1);
        }
        QCOMPARE(IniReadStr("CW幅_Sg", "CommaText", ""), std::string("48,70,133"));
        ScriptedScreens screens;
        screens.Then([](QDialog& f) {
            // The widths the user set win over the fitting.
            QCOMPARE(Sg(Form(f))->colWidth(1), 70);
            QCOMPARE(Sg(Form(f))->colWidth(2), 133);
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        // Another file keeps its own widths.
        ScriptedScreens other;
        other.Then([](QDialog& f) {
            QCOMPARE(Sg(Form(f))->colWidth(2), 28);
            Click(f, "RetBtn");
        });
        GridEditFile(SmallTable("別.csv"), "", {}, 20, 1);
    }

    void openingAnotherFileReplacesTheRows() {
        const QString path = SmallTable();
        const QString shorter = Path("short.csv");
        WriteLines(shorter, {"A,B", "1,2"});
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Ok().Path(shorter).Path(Path("short2.csv"));
        screens.Then([&](QDialog& f) {
            TypeInto(Form(f), 1, 1, "Q");
            Click(f, "ToolButton1");
            // Unsaved edits are not dropped without asking.
            QCOMPARE(dialogs.Asked()[0].kind, DialogKind::YesNo);
            QCOMPARE(Form(f).WidthSection(), QString("CWshort"));
            QCOMPARE(Sg(Form(f))->rowCount(), 2);
            QCOMPARE(Sg(Form(f))->colCount(), 2);
            Click(f, "OkBtn");
        });
        QCOMPARE(GridEditFile(path, "", {}, 20, 1), Path("short2.csv"));
        QCOMPARE(Lines(Path("short2.csv")), (std::vector<std::string>{"A,B", "1,2"}));
    }

    // 555 typed without Enter, then 開く (it takes no focus): the question
    // comes first, and answered No the cell keeps 555.
    void openWithACellStillBeingTypedAsksFirst() {
        const QString path = SmallTable();
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No();
        QString kept;
        screens.Then([&](QDialog& f) {
            StringGrid* grid = Sg(Form(f));
            Form(f).EditModeSet(true);
            grid->setCurrent(2, 1);
            grid->setFocus();
            QTest::keyClicks(grid, "5");
            QWidget* editor = QApplication::focusWidget();
            QVERIFY(editor && editor != grid);
            QTest::keyClicks(editor, "55");
            Click(f, "ToolButton1");
            QCOMPARE(dialogs.Asked().size(), std::size_t(1));
            QCOMPARE(dialogs.Asked()[0].kind, DialogKind::YesNo);
            kept = grid->cell(2, 1);
            Click(f, "RetBtn");
        });
        GridEditFile(path, "", {}, 20, 1);
        QCOMPARE(kept, QString("555"));
    }

    // ---------------------------------------------------------------- new row

    void appendedRowAsksForItsCode() {
        const QString path = Path("my食事箋.csv");
        WriteLines(path, {"ｺｰﾄﾞ,ｴﾈﾙｷﾞｰ,,蛋白質,", "糖尿A,1600,,60|70,", "腎臓B,1800,,40|50,",
                          "糖尿A,1840,,65|75,"});
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Type("減塩C").Path(path);
        screens.Then([&](QDialog& f) {
            // The question came when the editor showed.
            QCOMPARE(dialogs.Asked().size(), size_t(1));
            const ui::DialogRequest& r = dialogs.Asked()[0];
            QCOMPARE(r.kind, DialogKind::Input);
            QCOMPARE(r.items, QStringList({"糖尿A", "腎臓B"}));
            QCOMPARE(r.value, QString());
            QCOMPARE(r.text, QString(TPGridEditF::kNewRowCodeMessage));
            QCOMPARE(Sg(Form(f))->cell(0, 4), QString("減塩C"));
            QCOMPARE(Sg(Form(f))->row(), 4);
            Click(f, "OkBtn");
        });
        QCOMPARE(GridEditFile(path, "仮ｺ-ﾄﾞ,2000,,70|80,", {}, 50, 1), path);
        const auto lines = Lines(path);
        QCOMPARE(lines.size(), size_t(5));
        QCOMPARE(lines[4], std::string("減塩C,2000,,70|80"));
    }

    void refusedCodeClosesWithoutSaving() {
        const QString path = Path("my食事箋.csv");
        WriteLines(path, {"ｺｰﾄﾞ,ｴﾈﾙｷﾞｰ,", "糖尿A,1600,"});
        const std::string before = Bytes(path);
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No();
        bool closedByItself = false;
        screens.Then([&](QDialog& f) {
            QCoreApplication::processEvents();
            closedByItself = !f.isVisible();
        });
        QCOMPARE(GridEditFile(path, "仮ｺ-ﾄﾞ,2000,", {}, 50, 1), QString());
        QVERIFY(closedByItself);
        QCOMPARE(dialogs.Unanswered(), 0);
        QCOMPARE(Bytes(path), before);
    }

    // ---------------------------------------------------------------- lines

    void linesWithoutAFile() {
        const QString proposed = Path("施設A_240401.CSV");
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.No().Path(proposed);
        screens.Then([&](QDialog& f) {
            TPGridEditF& form = Form(f);
            QCOMPARE(Sg(form)->rowCount(), 3);  // one row more than lines
            // The comma text rule: a blank also ends a field.
            QCOMPARE(Sg(form)->cell(1, 1), QString("男"));
            QCOMPARE(Sg(form)->cell(2, 1), QString("30"));
            QCOMPARE(form.WidthSection(), QString("算定表"));
            QCOMPARE(f.findChild<QComboBox*>("FnameCbox")->currentText(), QString("算定表"));
            // Not in any file yet: a cancelled save dialog keeps the editor open.
            Click(f, "OkBtn");
            QVERIFY(f.isVisible());
            Click(f, "OkBtn");
        });
        QCOMPARE(GridEditLines(proposed, {"年齢,性別,人数", "30 男 30,5"}, {}, 2, 1), proposed);
        // As wide as the widest line; the spare row is not written.
        QCOMPARE(Lines(proposed), (std::vector<std::string>{"年齢,性別,人数,", "30,男,30,5"}));
    }

    // ---------------------------------------------------------------- engine

    void conversionTestEditorStep() {
        const QString btext = Path("btext");
        std::filesystem::remove_all(S(btext));
        std::filesystem::copy(std::string(SANTEI_DATA_SOURCE) + "/btext", S(btext),
                              std::filesystem::copy_options::recursive);
        const IniFile ini(S(Path("santei.INI")));
        // The correction values the plans rest on, as the installation ships them.
        QVERIFY(ini.WriteStr("EsanInit", "HoseiSg", "1.0,25,60,50,50,35"));
        EngineState state;
        QVERIFY(SanteiFilesInit(state.files, S(btext), SanteiSettingsOf(ini)).ok);
        for (int slot : {kSlotDri, kSlotComposition, kSlotWeightedAverage})
            QVERIFY(SanteiLoad(state.files, slot, slot == kSlotDri ? &state.tables.EiyUnit : nullptr)
                        .fileRead);
        const QString check = QString::fromStdString(CompTestPath(state));
        Questions questions;
        GridTableEditor editor;
        ScriptedScreens screens;
        ScriptedDialogs dialogs;
        dialogs.Path(check);
        QString code;
        screens.Then([&](QDialog& f) {
            TPGridEditF& form = Form(f);
            QCOMPARE(Sg(form)->rowCount(), 79);
            QCOMPARE(Sg(form)->colCount(), 20);
            code = Sg(form)->cell(0, 1);
            // Fish and shellfish of the first code, edited in the grid.
            TypeInto(form, 8, 1, "123");
            Click(f, "OkBtn");
        });
        const CompTestResult result = CompTest(state, questions, editor, SanteiSettingsOf(ini));
        QVERIFY2(result.message.empty(), result.message.c_str());
        QCOMPARE(QString::fromStdString(result.savedPath), check);
        QVERIFY(result.applied);
        QCOMPARE(questions.asked, 2);
        const std::string row =
            RowFind(S(code), ReadCp932Lines(SanteiPath(state.files, kSlotComposition)).lines);
        QCOMPARE(QString::fromStdString(FieldAt(',', row, 7)).trimmed(), QString("123"));
    }
};

QTEST_MAIN(TableEditorTest)
#include "table_editor_test.moc"
