// The string grid's cell editor and mouse: what the user types is never lost
// and is what the screens read; double clicks, presses of any button and
// drags reach the grid; red marks stay on their row or column.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "grid_fill.h"
#include "ui/string_grid.h"

using namespace santei::ui;

namespace {

// A shown grid of `cols` x `rows` with one fixed row and column, in edit
// mode; cell (c, r) holds "c-r".
void Fill(StringGrid& grid, int cols, int rows) {
    santei::ui::testing::FillCells(grid, cols, rows);
    grid.resize(300, 200);
    grid.show();
    grid.setEditing(true);
}

// Types into the current cell as a user does: the first key opens the
// editor, the rest go to it. The editor is left open.
QLineEdit* TypeOpen(StringGrid& grid, const QString& text) {
    grid.setFocus();
    QTest::keyClicks(&grid, text.left(1));
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    if (!editor || !grid.editorVisible()) return nullptr;
    QTest::keyClicks(editor, text.mid(1));
    return editor;
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               const QPoint& pos) {
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class StringGridTest : public QObject {
    Q_OBJECT
private slots:
    void scrollingCommitsWhatIsTyped();
    void hidingTheGridCommitsWhatIsTyped();
    void readingTakesTheTypingAndWritingReplacesIt();
    void doubleClickOnTheCellBeingEditedReachesTheGrid();
    void anyButtonMakesThePressedCellCurrent();
    void dragIsAnnouncedOnceWhenThePointerMovesFarEnough();
};

void StringGridTest::scrollingCommitsWhatIsTyped() {
    StringGrid grid;
    Fill(grid, 3, 60);
    grid.setCurrent(1, 2);
    QVERIFY(TypeOpen(grid, "750"));
    // Scrolled until the cell leaves the view, and back.
    grid.verticalScrollBar()->setValue(30);
    grid.verticalScrollBar()->setValue(0);
    QCOMPARE(grid.cell(1, 2), QStringLiteral("750"));
    QVERIFY(!grid.editorVisible());
    // Scrolling that keeps the cell in view keeps the editor on it.
    grid.setCurrent(1, 8);
    QLineEdit* editor = TypeOpen(grid, "12");
    QVERIFY(editor);
    grid.verticalScrollBar()->setValue(1);
    QVERIFY(grid.editorVisible());
    QCOMPARE(editor->geometry(), grid.cellRect(1, 8));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(grid.cell(1, 8), QStringLiteral("12"));
}

void StringGridTest::hidingTheGridCommitsWhatIsTyped() {
    // A page of a tab control that the user leaves while typing.
    QWidget page;
    StringGrid grid(&page);
    page.show();
    Fill(grid, 3, 10);
    grid.setCurrent(2, 3);
    QVERIFY(TypeOpen(grid, "250"));
    page.hide();
    QCOMPARE(grid.cell(2, 3), QStringLiteral("250"));
    QVERIFY(!grid.editorVisible());
}

void StringGridTest::readingTakesTheTypingAndWritingReplacesIt() {
    StringGrid grid;
    Fill(grid, 4, 10);
    grid.setCurrent(2, 3);
    QVERIFY(TypeOpen(grid, "250"));
    QCOMPARE(grid.cell(2, 3), QStringLiteral("250"));
    QCOMPARE(grid.rowCells(3), QStringList({"0-3", "1-3", "250", "3-3"}));
    QCOMPARE(grid.colCells(2).at(3), QStringLiteral("250"));
    QVERIFY(grid.editorVisible());  // reading leaves the user typing
    // The program's own value wins over the typing, now and at the next move.
    for (auto write : {+[](StringGrid& g) { g.setCell(2, 3, "370"); },
                       +[](StringGrid& g) { g.setRowCells(3, {"0-3", "1-3", "370"}); },
                       +[](StringGrid& g) {
                           QStringList cells = g.colCells(2);
                           cells[3] = "370";
                           g.setColCells(2, cells);
                       }}) {
        grid.setCell(2, 3, "2-3");
        grid.setCurrent(2, 3);
        QVERIFY(TypeOpen(grid, "250"));
        write(grid);
        QVERIFY(!grid.editorVisible());
        grid.setCurrent(1, 1);
        QCOMPARE(grid.cell(2, 3), QStringLiteral("370"));
    }
    // A write into another cell leaves the editor alone.
    grid.setCurrent(2, 3);
    QVERIFY(TypeOpen(grid, "5"));
    grid.setCell(1, 3, "x");
    QVERIFY(grid.editorVisible());
}

void StringGridTest::doubleClickOnTheCellBeingEditedReachesTheGrid() {
    StringGrid grid;
    Fill(grid, 4, 10);
    grid.setCurrent(2, 3);
    // A click on the current cell opens its editor under the pointer ...
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(2, 3).center());
    QVERIFY(grid.editorVisible());
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    QTest::keyClicks(editor, "9");
    // ... so the second click of a double click lands on the editor.
    QSignalSpy doubled(&grid, &StringGrid::cellDoubleClicked);
    QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center());
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0), (QVariantList{2, 3}));
    QVERIFY(!grid.editorVisible());
    QCOMPARE(grid.cell(2, 3), QStringLiteral("9"));
}

void StringGridTest::anyButtonMakesThePressedCellCurrent() {
    StringGrid grid;
    Fill(grid, 4, 10);
    grid.setEditing(false);
    grid.setRowSelect(true);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        grid.setCurrent(1, 5);
        QTest::mousePress(grid.viewport(), button, {}, grid.cellRect(2, 1).center());
        QTest::mouseRelease(grid.viewport(), button, {}, grid.cellRect(2, 1).center());
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.col(), 2);
        QCOMPARE(grid.selection(), (GridRect{1, 1, 3, 1}));
    }
    // Inside a selection of rows the pressed row becomes current and the
    // selection stays (for the commands on the selection).
    grid.setSelection({1, 2, 3, 4});
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, grid.cellRect(3, 3).center());
    QCOMPARE(grid.row(), 3);
    QCOMPARE(grid.col(), 3);
    QCOMPARE(grid.selection(), (GridRect{1, 2, 3, 4}));
    // A row's fixed cell (its code) makes its row current, in the same
    // column; the title row makes nothing current.
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, grid.cellRect(0, 4).center());
    QCOMPARE(grid.row(), 4);
    QCOMPARE(grid.col(), 3);
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, grid.cellRect(2, 0).center());
    QCOMPARE(grid.row(), 4);
}

void StringGridTest::dragIsAnnouncedOnceWhenThePointerMovesFarEnough() {
    StringGrid grid;
    Fill(grid, 4, 10);
    QSignalSpy drags(&grid, &StringGrid::dragStarted);
    const QPoint start = grid.cellRect(1, 2).center();
    SendMouse(grid.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(grid.viewport(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(1, 0));
    QCOMPARE(drags.count(), 0);
    const QPoint far = grid.cellRect(2, 4).center();
    SendMouse(grid.viewport(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, far);
    SendMouse(grid.viewport(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, far + QPoint(3, 3));
    QCOMPARE(drags.count(), 1);
    SendMouse(grid.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, far);
    // A drag that ends on the cell it started from opens no editor.
    grid.setCurrent(1, 2);
    SendMouse(grid.viewport(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    SendMouse(grid.viewport(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(0, 30));
    SendMouse(grid.viewport(), QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start);
    SendMouse(grid.viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start);
    QCOMPARE(drags.count(), 2);
    QVERIFY(!grid.editorVisible());
}

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
