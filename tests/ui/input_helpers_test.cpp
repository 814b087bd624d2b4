// Field colours, Enter and arrow navigation, number fields, check lists.
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/input_helpers.h"
#include "ui/pointer.h"
#include "ui/sounds.h"
#include "ui/text_files_ui.h"

using namespace santei::ui;

class InputHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void numberFieldKeys();
    void enterMovesAndShiftGoesBack();
    void focusColoursAndLabel();
    void comboNavigation();
    void emptyComboOpensOnceWithTheFocusColour();
    void promptConfinesThePointerWhenAsked();
    void checkListBits();
    void memoFiles();
    void noReadingsWithoutReverseConversion();
};

namespace {
struct Form {
    QWidget window;
    QLabel* label;
    QLineEdit* a;
    QLineEdit* b;
    QComboBox* combo;
    QLineEdit* c;
    FieldNavigator navigator;
    Form() {
        auto* layout = new QVBoxLayout(&window);
        label = new QLabel("身長", &window);
        a = new QLineEdit(&window);
        label->setBuddy(a);
        b = new QLineEdit(&window);
        combo = new QComboBox(&window);
        combo->addItems({"低い", "ふつう"});
        c = new QLineEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{label, a, b, combo, c}) layout->addWidget(w);
        SetNumberField(a);
        navigator.InstallOn(&window);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
};
}  // namespace

void InputHelpersTest::numberFieldKeys() {
    QLineEdit number, text;
    SetNumberField(&number);
    struct Case {
        QChar key;
        bool number, kept;
    };
    const Case cases[] = {
        {'a', true, false}, {'-', true, true}, {'.', true, true}, {'7', true, true},
        {'\b', true, true}, {QChar(0x3042), true, false}, {'a', false, true},
    };
    for (const Case& c : cases) {
        QChar key = c.key;
        EditKeyPressNav(c.number ? &number : &text, key);
        QCOMPARE(!key.isNull(), c.kept);
    }
    // Typed through the navigator: letters never reach a number field.
    Form form;
    form.a->setFocus();
    QTest::keyClicks(form.a, "1a7.-x");
    QCOMPARE(form.a->text(), QStringLiteral("17.-"));
    QTest::keyClicks(form.b, "ab");
    QCOMPARE(form.b->text(), QStringLiteral("ab"));
}

void InputHelpersTest::enterMovesAndShiftGoesBack() {
    Form form;
    form.a->setFocus();
    QTRY_VERIFY(form.a->hasFocus());
    QTest::keyClick(form.a, Qt::Key_Return);
    QTRY_VERIFY(form.b->hasFocus());
    QTest::keyClick(form.b, Qt::Key_Down);
    QTRY_VERIFY(form.combo->hasFocus());
    QTest::keyClick(form.combo, Qt::Key_Up);
    QTRY_VERIFY(form.b->hasFocus());
    // Shift held at the previous key-down: Enter goes backwards.
    QChar key('\r');
    int shiftKey = Qt::Key_Shift;
    EditKeyDownNav(form.b, shiftKey, true);
    QVERIFY(LastNavigationBackward());
    EditKeyPressNav(form.b, key);
    QVERIFY(key.isNull());
    QTRY_VERIFY(form.a->hasFocus());
    int down = Qt::Key_Down;
    QVERIFY(EditKeyDownNav(form.a, down, false));
    QCOMPARE(down, 0);
    QTRY_VERIFY(form.b->hasFocus());
    int left = Qt::Key_Left;
    QVERIFY(!EditKeyDownNav(form.b, left, false));
    QCOMPARE(left, int(Qt::Key_Left));
}

void InputHelpersTest::focusColoursAndLabel() {
    Form form;
    EditEnterStyle(form.a);
    QCOMPARE(form.a->palette().color(QPalette::Base), BgrColor(kNumberFocusColour));
    QVERIFY(form.label->font().bold());
    QCOMPARE(form.label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EditEnterStyle(form.b);
    QCOMPARE(form.b->palette().color(QPalette::Base), BgrColor(HighlightColour));
    EditExitStyle(form.a, form.b);
    QCOMPARE(form.a->palette().color(QPalette::Base), BgrColor(kFieldIdleColour));
    QVERIFY(!form.label->font().bold());
    QCOMPARE(form.label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void InputHelpersTest::comboNavigation() {
    Form form;
    RecordedSounds sounds;
    form.combo->setFocus();
    QTRY_VERIFY(form.combo->hasFocus());
    int key = Qt::Key_Return;
    QCOMPARE(ComboKeyDownNav(form.combo, key), 1);
    QCOMPARE(key, 0);
    QTRY_VERIFY(form.c->hasFocus());
    form.combo->setFocus();
    key = Qt::Key_Up;
    QCOMPARE(ComboKeyDownNav(form.combo, key), 2);
    QTRY_VERIFY(form.b->hasFocus());
    key = Qt::Key_Left;
    QCOMPARE(ComboKeyDownNav(form.combo, key), 0);
}

void InputHelpersTest::emptyComboOpensOnceWithTheFocusColour() {
    Form form;
    RecordedSounds sounds;
    form.combo->setCurrentIndex(-1);  // nothing chosen yet
    form.b->setFocus();
    QTRY_VERIFY(form.b->hasFocus());
    // Entering the empty combo opens its list, in the focus colour.
    QTest::keyClick(form.b, Qt::Key_Down);
    QTRY_VERIFY(form.combo->view()->isVisible());
    QCOMPARE(form.combo->palette().color(QPalette::Base), BgrColor(HighlightColour));
    // The user closes the list without choosing: it stays closed, and the
    // combo keeps the focus and its colour.
    form.combo->hidePopup();
    QTRY_VERIFY(form.combo->hasFocus());
    // (The window active again, as on a desktop; a window coming back does
    // not enter the field anew either.)
    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QTest::qWait(50);
    QVERIFY(!form.combo->view()->isVisible());
    QVERIFY(form.combo->hasFocus());
    QCOMPARE(form.combo->palette().color(QPalette::Base), BgrColor(HighlightColour));
    // Leaving it is the exit that makes it idle.
    QTest::keyClick(form.combo, Qt::Key_Down);
    QTRY_VERIFY(form.c->hasFocus());
    QCOMPARE(form.combo->palette().color(QPalette::Base), BgrColor(kFieldIdleColour));
}

void InputHelpersTest::promptConfinesThePointerWhenAsked() {
    QWidget window;
    window.resize(400, 300);
    auto* prompt = new QLabel(QStringLiteral("氏名を入力して下さい"), &window);
    prompt->setGeometry(50, 50, 200, 30);
    window.show();
    PromptTextShow(prompt, true, true, false, false);
    QCOMPARE(MouseClipControl(), nullptr);
    PromptTextShow(prompt, true, true, true, false);
    QCOMPARE(MouseClipControl(), prompt);
    // A move that leaves the prompt is put back inside it.
    const QPoint outside = window.mapToGlobal(QPoint(380, 280));
    QCursor::setPos(outside);
    if (QCursor::pos() != outside) QSKIP("this platform does not move the pointer");
    QMouseEvent move(QEvent::MouseMove, QPointF(380, 280), QPointF(outside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QVERIFY(QRect(prompt->mapToGlobal(QPoint(0, 0)), prompt->size()).contains(QCursor::pos()));
    // Idle releases it.
    PromptTextShow(prompt, true, false, true, false);
    QCOMPARE(MouseClipControl(), nullptr);
    QCursor::setPos(outside);
    QApplication::sendEvent(&window, &move);
    QCOMPARE(QCursor::pos(), outside);
}

void InputHelpersTest::checkListBits() {
    QListWidget list;
    for (int i = 0; i < 6; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("項目%1").arg(i), &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list.item(0)->setCheckState(Qt::Checked);
    list.item(3)->setCheckState(Qt::Checked);
    QCOMPARE(CheckListToBits(&list), 9);
    QStringList lines{"old"};
    CheckListCheckedItems(&list, lines, false);
    QCOMPARE(lines, (QStringList{"old", "項目0", "項目3"}));
    CheckListCheckedItems(&list, lines, true);
    QCOMPARE(lines, (QStringList{"項目0", "項目3"}));
    list.item(5)->setCheckState(Qt::Checked);
    CheckListFromBits(&list, 9);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(list.item(i)->checkState(), (i == 0 || i == 3) ? Qt::Checked : Qt::Unchecked);
    CheckListClear(&list);
    QCOMPARE(CheckListToBits(&list), 0);
}

void InputHelpersTest::memoFiles() {
    QTemporaryDir dir;
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("朝食は7時\n昼食は12時"));
    const QString path = dir.filePath("memo.txt");
    QVERIFY(MemoSaveText(memo, path));
    QPlainTextEdit loaded;
    loaded.setPlainText("old");
    QCOMPARE(MemoLoadText(loaded, path), 2);
    QCOMPARE(loaded.toPlainText(), memo.toPlainText());
    QCOMPARE(MemoLoadText(loaded, dir.filePath("none.txt")), 0);
    QCOMPARE(loaded.toPlainText(), memo.toPlainText());
    QVERIFY(!MemoSaveText(memo, QString()));
    MemoScrollToEnd(&loaded);
    QCOMPARE(loaded.textCursor().blockNumber(), 1);
    QCOMPARE(loaded.textCursor().position(), int(loaded.toPlainText().size()));
}

void InputHelpersTest::noReadingsWithoutReverseConversion() {
    QLineEdit name;
    name.setText(QStringLiteral("山田太郎"));
    QComboBox yomi;
    yomi.setObjectName("KYomi");
    yomi.addItem(QStringLiteral("ﾔﾏﾀﾞ"));
    QStringList lines{"x"};
    QVERIFY(!ImeReadings(&name, lines, false));
    QVERIFY(lines.isEmpty());
    QVERIFY(!NameReadingsFill(&name, &yomi));
    QCOMPARE(yomi.count(), 1);
}

QTEST_MAIN(InputHelpersTest)
#include "input_helpers_test.moc"
