// Topics of definition files in text panes: plain and rich text, a missing
// title or file, several titles in a row, the program's own file as the
// fallback, and the pane's zoom kept across loads.
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "common/codepage.h"
#include "common/folders.h"
#include "ui/dfn_topics.h"
#include "../common/cp932_file.h"
#include "../common/program_folders.h"

using namespace santei;
using namespace santei::ui;
using namespace santei::testing;

namespace {

// The largest explicit point size in the pane's text.
qreal LargestSize(const QTextEdit& pane) {
    qreal largest = 0;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            largest = qMax(largest, it.fragment().charFormat().fontPointSize());
    return largest;
}

}  // namespace

class DfnTopicsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString btext_;

    void Write(const QString& name, const char* text) {
        WriteCp932(btext_ + "/" + name, text);
        DfnLookupForget();
    }

private slots:
    void initTestCase() {
        btext_ = ProgramFoldersMake(dir_.path());
        Write("Velkora.Dfn",
              "<chapter>平文\r\n一行目\r\n二行目\r\n"
              "<chapter>書式\r\n{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\fs40\\cf1 大きな字\\par}\r\n"
              "<chapter>Gtaijyu_1\r\n普通です\r\n");
    }
    void cleanupTestCase() {
        ProgramFoldersForget();
    }

    void plainAndRichTopics() {
        QTextEdit pane;
        QVERIFY(DfnTopicLoad("Velkora.Dfn", "平文", &pane));
        QCOMPARE(pane.toPlainText(), QString("一行目\n二行目"));
        QCOMPARE(pane.documentTitle(), QString("平文"));
        QVERIFY(!pane.document()->isModified());
        QCOMPARE(pane.textCursor().position(), 0);
        QVERIFY(DfnTopicLoad("Velkora.Dfn", "書式", &pane));
        QCOMPARE(pane.toPlainText(), QString("大きな字"));
        QCOMPARE(LargestSize(pane), 20.0);
        QCOMPARE(pane.document()->begin().begin().fragment().charFormat().foreground().color(),
                 QColor(200, 0, 0));
    }

    void aMissingTitleLeavesThePane() {
        QTextEdit pane;
        pane.setPlainText("前の内容");
        QVERIFY(!DfnTopicLoad("Velkora.Dfn", "ありません", &pane));
        QCOMPARE(pane.toPlainText(), QString("前の内容"));
        QVERIFY(!DfnTopicLoad("None.Dfn", "平文", &pane) || QFile::exists(btext_ + "/santei.Dfn"));
        QCOMPARE(DfnTopicFind("Velkora.Dfn", "ありません"), -1);
        QCOMPARE(DfnTopicFind("Velkora.Dfn", "Gtaijyu_1"), 2);
    }

    void severalTitlesOneAfterTheOther() {
        QTextEdit pane;
        pane.setPlainText("前の内容");
        QVERIFY(DfnTopicsAppend("Velkora.Dfn", "ありません,平文", &pane));
        QCOMPARE(pane.toPlainText(), QString("一行目\n二行目"));
        QVERIFY(DfnTopicsAppend("Velkora.Dfn", "Gtaijyu_1,書式,平文", &pane));
        QCOMPARE(pane.toPlainText(), QString("普通です\n大きな字\n一行目\n二行目"));
        QVERIFY(!DfnTopicsAppend("Velkora.Dfn", "ありません", &pane));
        QCOMPARE(pane.toPlainText(), QString());
    }

    void theProgramsOwnFileStandsInForAMissingOne() {
        Write("santei.Dfn", "<chapter>平文\r\n自前のファイル\r\n");
        QTextEdit pane;
        QCOMPARE(DfnFileResolve("None.Dfn"), QString("santei.Dfn"));
        QVERIFY(DfnTopicLoad("None.Dfn", "平文", &pane));
        QCOMPARE(pane.toPlainText(), QString("自前のファイル"));
        QFile::remove(btext_ + "/santei.Dfn");
        DfnLookupForget();
        QVERIFY(!DfnTopicLoad("None.Dfn", "平文", &pane));
    }

    void zoomScalesRichTextAndStaysForTheNextTopic() {
        QTextEdit pane;
        QVERIFY(DfnTopicLoad("Velkora.Dfn", "書式", &pane));
        TextPaneZoomSet(&pane, 150);
        QCOMPARE(TextPaneZoom(&pane), 150);
        QCOMPARE(LargestSize(pane), 30.0);
        TextPaneZoomSet(&pane, 50);
        QCOMPARE(LargestSize(pane), 10.0);
        QVERIFY(DfnTopicLoad("Velkora.Dfn", "書式", &pane));  // a fresh load at the pane's zoom
        QCOMPARE(LargestSize(pane), 10.0);
        QCOMPARE(pane.document()->defaultFont().pointSizeF(), pane.font().pointSizeF() / 2);
    }
};

QTEST_MAIN(DfnTopicsTest)
#include "dfn_topics_test.moc"
