// The main menu's print tool button prints the menu's picture in landscape.
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/esan_menu_f.h"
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
};

QTEST_MAIN(ScreenPrintTest)
#include "screen_print_test.moc"
