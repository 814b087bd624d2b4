// The main menu's print tool button prints the menu's picture in landscape.
#include <QDir>
#include <QStandardPaths>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/esan_menu_f.h"
#include "common/dates.h"
#include "common/folders.h"
#include "common/settings.h"
#include "engine/engine_state.h"
#include "pdf_reader.h"
#include "print_folder.h"
#include "reports/form_image_print.h"
#include "reports/print_canvas.h"
#include "ui/cursors.h"
#include "ui/dialog_seam.h"

using namespace santei;

class ScreenPrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);  // the user's own settings stay untouched
        QVERIFY(santei::testing::PrintFolderReady(dir_));
        FolderPathsReset();
        SettingsFileSet(dir_.filePath("santei.INI").toStdString());
    }
    void cleanupTestCase() {
        FolderPathsReset();
        SettingsFileSet("");
    }

    void menuPrintButtonPrintsTheMenuInLandscape() {
        if (!PdfReader::Available()) QSKIP("pdftotext / pdfinfo not installed");
        EngineState state;
        app::TESanMenuF menu(state, nullptr);
        menu.resize(app::TESanMenuF::kDesignWidth, app::TESanMenuF::kDesignHeight);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto* button = menu.findChild<QToolButton*>("TBtn2");
        QVERIFY(button);

        const QString pdf = dir_.filePath("menu.pdf");
        ui::ScriptedDialogs dialogs;
        dialogs.Path(pdf);
        const int waits = ui::WaitCursorShownCount();
        button->click();
        // the wait cursor showed while the page was made, and is gone
        QCOMPARE(ui::WaitCursorShownCount(), waits + 1);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QCOMPARE(dialogs.Asked()[0].kind, ui::DialogKind::Print);
        QCOMPARE(dialogs.Unanswered(), 0);
        // The dialog was shown for a landscape page.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(PdfReader::Pages(pdf), 1);
        const QSizeF size = PdfReader::PageSize(pdf);
        QVERIFY2(size.width() > size.height(), "landscape");
        // The mark "・" beside the picture (poppler may name its glyph U+2027).
        const QString text = PdfReader::Text(pdf, 1);
        QVERIFY2(text.contains(QChar(0x30FB)) || text.contains(QChar(0x2027)), qPrintable(text));
        QVERIFY(PdfReader::Run("pdfinfo", {pdf}).contains(reports::kFormImageDocName));
        // After the printout the printer is back to portrait for the next one.
        QCOMPARE(reports::ThePrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    void cancelledPrintDialogPrintsNothing() {
        EngineState state;
        app::TESanMenuF menu(state, nullptr);
        menu.show();
        const QString pdf = dir_.filePath("cancelled.pdf");
        ui::ScriptedDialogs dialogs;
        dialogs.No();
        menu.findChild<QToolButton*>("TBtn2")->click();
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QVERIFY(!QFile::exists(pdf));
    }

    // Each print proposes its own file: the document, the person or group
    // and the day, made safe as a file name.
    void aPrintProposesItsOwnFileName() {
        const double day = DayNumber(2024, 5, 1);
        struct Case {
            const char* document;
            const char* subject;
            const char* proposed;
        };
        for (const Case& c : {Case{"算定票", "山田 花子", "算定票_山田_花子_20240501.pdf"},
                              Case{"グル－プデ－タ", "../さくら園", "グル－プデ－タ_.._さくら園_20240501.pdf"},
                              Case{"食事調査ｼ-ﾄ", "a\tb:c", "食事調査ｼ-ﾄ_a_b_c_20240501.pdf"},
                              Case{"", "", "20240501.pdf"}})
            QCOMPARE(reports::PrintFileProposal(QString::fromUtf8(c.document), QString::fromUtf8(c.subject), day),
                     QString::fromUtf8(c.proposed));
    }

    // The next PDF is proposed in the folder the last one went to, under its
    // own name, never the previous document's.
    void theNextPrintIsProposedBesideTheLastUnderItsOwnName() {
        SetClockForTests(DayNumber(2024, 5, 1));
        QPrinter& printer = reports::ThePrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString folder = dir_.filePath("sheets");
        QVERIFY(QDir().mkpath(folder));
        ui::ScriptedDialogs dialogs;
        dialogs.Path(folder + "/calc_yamada.pdf");
        QVERIFY(reports::PrintDialogAsk("算定票", "山田"));
        dialogs.Path(folder + "/x.pdf");
        QVERIFY(reports::PrintDialogAsk("食事調査ｼ-ﾄ", "山田"));
        QCOMPARE(dialogs.Asked().size(), size_t(2));
        QCOMPARE(dialogs.Asked()[1].value, folder + "/食事調査ｼ-ﾄ_山田_20240501.pdf");
        SetClockForTests(-1);
    }
};

QTEST_MAIN(ScreenPrintTest)
#include "screen_print_test.moc"
