// The memo editor: OK hands the edited lines back and 戻る keeps the caller's;
// a memo saved is read back byte for byte; a file that can't be read or
// written gets a message and the memo keeps its text; the font size is kept
// in the settings file; printing puts every line on paper.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "common/codepage.h"
#include "common/settings.h"
#include "pdf_reader.h"
#include "reports/memo_edit.h"
#include "reports/pfedit_f.h"
#include "ui/dialog_seam.h"
#include "ui/screen_seam.h"

using namespace santei;
using namespace santei::reports;
using santei::ui::DialogKind;
using santei::ui::ScriptedDialogs;
using santei::ui::ScriptedScreens;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

TPFEditF& Form(QDialog& dialog) { return static_cast<TPFEditF&>(dialog); }

QPlainTextEdit* Memo(QDialog& form) { return form.findChild<QPlainTextEdit*>("Memo1"); }

void Click(QDialog& form, const char* name) {
    auto* button = form.findChild<QPushButton*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string Bytes(const QString& path) {
    std::string bytes;
    ReadFileBytes(S(path), bytes);
    return bytes;
}

}  // namespace

class MemoEditorTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.path() + "/" + name; }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }
    void init() { SettingsFileSet(S(Path("santei.INI"))); }
    void cleanup() { SettingsFileSet(""); }

    // OK copies the edited lines back; 戻る and closing the window keep the
    // caller's lines as they were.
    void okReturnsTheEditAndTheOtherEndingsKeepTheLines_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "OkBtn" << true;
        QTest::newRow("戻る") << "RetBtn" << false;
        QTest::newRow("window closed") << "" << false;
    }
    void okReturnsTheEditAndTheOtherEndingsKeepTheLines() {
        QFETCH(QString, ending);
        QFETCH(bool, accepted);
        const QStringList before{"朝食: 主食を抜かない", "", "間食は 200kcal まで"};
        QStringList lines = before;
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            QCOMPARE(Memo(form)->toPlainText(), before.join('\n'));
            QCOMPARE(Form(form).HintText(), QString());
            Memo(form)->moveCursor(QTextCursor::End);
            QTest::keyClicks(Memo(form), "!");
            QCOMPARE(Form(form).HintText(), QString(TPFEditF::kEditedStatus));
            if (!ending.isEmpty()) Click(form, ending.toUtf8().constData());
        });
        QCOMPARE(MemoEdit(lines), accepted);
        QCOMPARE(screens.Shown(), QStringList{"TPFEditF"});
        if (accepted)
            QCOMPARE(lines, (QStringList{"朝食: 主食を抜かない", "", "間食は 200kcal まで!"}));
        else
            QCOMPARE(lines, before);
    }

    // The calculation memo: the dialogs start at the named file in the
    // folder, and the file opened there is saved back byte for byte.
    void aMemoSavedIsReadBackByteForByte() {
        const QString folder = Path("bdata");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/算定法";
        // Half-width kana, a blank line, a last line without any text.
        const std::vector<std::string> original{"ｴﾈﾙｷﾞｰ = 体重 × 基礎代謝基準値 × 身体活動ﾚﾍﾞﾙ",
                                                "", "  蛋白質: 推奨量 ①", "ﾒﾓ"};
        QVERIFY(WriteCp932Lines(S(file), original));
        const std::string bytes = Bytes(file);

        QStringList lines;
        ScriptedDialogs dialogs;
        dialogs.Path(file).Path(Path("copy.txt"));
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            QVERIFY(Form(form).OpenAsk());
            QVERIFY(Form(form).SaveAsk());
            Click(form, "OkBtn");
        });
        QVERIFY(MemoEditFile(folder, "", "算定法", lines));
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        QCOMPARE(dialogs.Asked()[0].kind, DialogKind::OpenFile);
        QCOMPARE(dialogs.Asked()[0].value, file);
        QCOMPARE(dialogs.Asked()[1].kind, DialogKind::SaveFile);
        QCOMPARE(dialogs.Asked()[1].value, file);  // preset with the file opened
        QCOMPARE(Bytes(Path("copy.txt")), bytes);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString::fromStdString(original[0]));
    }

    void aSubFolderIsMadeForTheDialogs() {
        QStringList lines{"x"};
        ScriptedDialogs dialogs;
        dialogs.No();
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) { Form(form).OpenAsk(); });
        QVERIFY(!MemoEditFile(Path("base"), "メモ", "", lines));
        QVERIFY(QFileInfo(Path("base/メモ")).isDir());
        QCOMPARE(dialogs.Last().value, Path("base/メモ"));
        QCOMPARE(lines, QStringList{"x"});
    }

    // A path that can't be read or written: a message, and the memo keeps
    // what the user typed.
    void aFileThatCantBeOpenedOrWrittenLosesNothing() {
        TPFEditF form;
        form.SetLines({"大切なメモ"});
        ScriptedDialogs dialogs;
        dialogs.Path(Path("no such file.txt")).Ok();
        QVERIFY(!form.OpenAsk());
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QCOMPARE(form.Lines(), QStringList{"大切なメモ"});

        dialogs.Path(dir_.path()).Ok();  // a folder is no file to write
        QVERIFY(!form.SaveAsk());
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QVERIFY(dialogs.Last().text.contains(dir_.path()));
        QCOMPARE(form.Lines(), QStringList{"大切なメモ"});
        QCOMPARE(dialogs.Unanswered(), 0);
    }

    // Text that code page 932 can't hold is written only when the user agrees.
    void unsavableCharactersAreAskedAbout() {
        TPFEditF form;
        form.SetLines({"体重 😀"});
        const QString path = Path("emoji.txt");
        ScriptedDialogs dialogs;
        dialogs.No();
        QVERIFY(!form.SaveTo(path));
        QCOMPARE(dialogs.Last().kind, DialogKind::AskYes);
        QVERIFY(!QFileInfo::exists(path));
        dialogs.Ok();
        QVERIFY(form.SaveTo(path));
        QCOMPARE(ReadCp932Lines(S(path)).lines, std::vector<std::string>{"体重 ?"});
    }

    void aDamagedFileIsShownWithAMessage() {
        const QString path = Path("broken.txt");
        QVERIFY(WriteFileAtomically(S(path), std::string("ok\r\n\x81\x20") + "\r\n"));
        TPFEditF form;
        ScriptedDialogs dialogs;
        dialogs.Path(path).Ok();
        QVERIFY(form.OpenAsk());
        QCOMPARE(dialogs.Last().kind, DialogKind::Info);
        QCOMPARE(form.Lines().value(0), QString("ok"));
    }

    void newEmptiesTheMemo() {
        TPFEditF form;
        form.SetLines({"a", "b"});
        form.NewFile();
        QCOMPARE(form.Lines(), QStringList());
    }

    // The font size comes from the settings file and goes back at close.
    void theFontSizeIsKept() {
        QVERIFY(IniWriteInt("PFEditF", "SpinEdit1", 14));
        QStringList lines;
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            auto* spin = form.findChild<QSpinBox*>("SpinEdit1");
            QCOMPARE(spin->value(), 14);
            QCOMPARE(Memo(form)->font().pointSize(), 14);
            spin->setValue(22);
            QCOMPARE(Memo(form)->font().pointSize(), 22);
            spin->setValue(99);  // held at the top of the range
            QCOMPARE(Memo(form)->font().pointSize(), 50);
            spin->setValue(22);
            Click(form, "RetBtn");
        });
        MemoEdit(lines);
        QCOMPARE(IniReadInt("PFEditF", "SpinEdit1", 10), 22);
    }

    void printingPutsEveryLineOnPaper() {
        if (!PdfReader::Available()) QSKIP("poppler tools missing");
        TPFEditF form;
        QStringList lines;
        for (int i = 1; i <= 150; ++i) lines << QString("行%1 食事メモ").arg(i);
        form.SetLines(lines);
        const QString pdf = Path("memo.pdf");
        ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        QVERIFY(form.PrintMemo());
        const int pages = PdfReader::Pages(pdf);
        QVERIFY(pages >= 2);
        QVERIFY(PdfReader::Text(pdf, 1).contains("行1 食事メモ"));
        QVERIFY(PdfReader::Text(pdf, pages).contains("行150 食事メモ"));
    }
};

QTEST_MAIN(MemoEditorTest)
#include "memo_editor_test.moc"
