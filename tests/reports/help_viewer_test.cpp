// The help definitions viewer: the tree a definition file gives, the topic
// a title opens, the layouts and their remembered zoom and colour, edits
// kept in memory, find across topics, the tree's keys, and the rich text
// pane underneath.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/codepage.h"
#include "common/folders.h"
#include "common/settings.h"
#include "reports/help_dfn.h"
#include "reports/help_dfn_f.h"
#include "reports/tree_ed_v_fm.h"
#include "ui/dialog_seam.h"
#include "ui/rich_text_pane.h"
#include "ui/screen_seam.h"

using namespace santei;
using namespace santei::reports;
using santei::ui::DialogKind;
using santei::ui::RichTextPane;
using santei::ui::ScriptedDialogs;
using santei::ui::ScriptedScreens;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

// The tree as text: captions, sub-topics in brackets ("A(B,C),D").
QString Shape(const QTreeWidgetItem* item) {
    QString text = item->text(0);
    if (item->childCount() == 0) return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i) children << Shape(item->child(i));
    return text + "(" + children.join(',') + ")";
}
QString Shape(const QTreeWidget* tree) {
    QStringList tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tops << Shape(tree->topLevelItem(i));
    return tops.join(',');
}

THelpDfnF& Viewer(QDialog& form) { return static_cast<THelpDfnF&>(form); }

// A bold, red heading in rich text, then a plain line.
const char* const kRichTopic[] = {
    R"({\rtf1\ansi\ansicpg932{\colortbl ;\red255\green0\blue0;})",
    R"({\b\cf1\fs32 \'8e\'e5\'90\'48\'82\'c6\'82\'cd}\par)",  // 主食とは
    R"(ご飯・パン・めん類など、炭水化物の主な供給源です。})"};

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString BText(const QString& name) const { return Q(Folders().BTextFolder) + "/" + name; }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    void WriteDfn(const QString& name, const std::vector<std::string>& lines) {
        QVERIFY(WriteCp932Lines(S(BText(name)), lines));
    }

    // "Velkora.Dfn": an environment block, text before the first chapter,
    // a group, a rich text topic and a plain one.
    void WriteVelkora() {
        std::vector<std::string> lines{"<Environ>", "TreeFont=ＭＳ ゴシック", "TreeSize=10",
                                       "RichFont=ＭＳ Ｐゴシック", "ZoomSize=100", "</Environ>",
                                       "lost text before the first chapter", "<chapter>食事バランスを",
                                       "<content>", "食事バランスガイドの考え方", "</content>",
                                       "<group>", "<chapter>主食のとり方"};
        for (const char* line : kRichTopic) lines.push_back(line);
        lines.insert(lines.end(), {"<chapter>副菜", "野菜・きのこ・いも・海藻料理", "</group>",
                                   "<chapter>主食", "トップレベルの主食", "<chapter>ミネラルの摂取について",
                                   "カルシウムと鉄は不足しがちです。"});
        WriteDfn("Velkora.Dfn", lines);
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        FolderPathsReset();
        FolderPathsInit(S(dir_.path() + "/app/santei"));
    }
    void init() {
        SettingsFileSet(S(dir_.path() + "/santei.INI"));
        QFile::remove(dir_.path() + "/santei.INI");
        WriteVelkora();
        WriteDfn("Dum.dfn", {"<chapter>ご挨拶", "ようこそ"});
        HelpDfnFCreate();
    }
    void cleanup() {
        HelpDfnFree();
        SettingsFileSet("");
    }

    // ------------------------------------------------------------ the tree

    void theFileGivesTheTopicTree() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            TTreeEdVFm& tree = Viewer(form).Tree();
            QCOMPARE(Shape(tree.Tree()),
                     QString("食事バランスを(主食のとり方,副菜),主食,ミネラルの摂取について"));
            // the selection stays on the top topic the load selected
            QCOMPARE(tree.Tree()->currentItem()->text(0), QString("食事バランスを"));
            QCOMPARE(TTreeEdVFm::ItemLines(tree.ItemAt(0)),
                     std::vector<std::string>{"食事バランスガイドの考え方"});
        });
        QVERIFY(DfnViewerShow("食事バランスを", 2));
        QCOMPARE(screens.Shown(), QStringList{"THelpDfnF"});
    }

    // The first topic in tree order whose caption contains the title: the
    // sub-topic "主食のとり方" comes before the top-level "主食".
    void aTitleOpensTheFirstMatchInTreeOrder() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            auto& pane = Viewer(form).Pane();
            QCOMPARE(form.findChild<QLabel*>("EdMLabel")->text(), QString("主食のとり方"));
            QVERIFY(pane.toPlainText().startsWith("主食とは\n"));
            QCOMPARE(pane.documentTitle(), QString("主食のとり方"));
            QCOMPARE(pane.textCursor().position(), 0);
            const QTextCharFormat heading = pane.document()->begin().begin().fragment().charFormat();
            QCOMPARE(heading.fontWeight(), int(QFont::Bold));
            QCOMPARE(heading.foreground().color(), QColor(255, 0, 0));
            QCOMPARE(heading.fontPointSize(), 16.0);
        });
        DfnViewerShow("主食", 2);
    }

    void anUnknownTitleShowsNoTopic() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            QVERIFY(viewer.Pane().toPlainText().isEmpty());
            // nothing is marked and nothing can be typed that would land in
            // a topic; a click on the top topic shows it
            QVERIFY(viewer.Pane().isReadOnly());
            QTreeWidget* tree = viewer.Tree().Tree();
            QVERIFY(!tree->currentItem());
            tree->setCurrentItem(viewer.Tree().ItemAt(0));
            QCOMPARE(viewer.Pane().toPlainText(), QString("食事バランスガイドの考え方"));
            QVERIFY(!viewer.Pane().isReadOnly());
        });
        QVERIFY(DfnViewerShow("存在しない項目", 2));
    }

    // A file that can't be read: the message, and the viewer stays shut.
    void aMissingFileGetsAMessage() {
        QFile::remove(BText("Velkora.Dfn"));
        ScriptedDialogs dialogs;
        dialogs.Ok();
        ScriptedScreens screens;
        QVERIFY(!DfnViewerShow("主食", 2));
        QCOMPARE(screens.Shown(), QStringList());
        QCOMPARE(dialogs.Asked().size(), size_t(1));
        QVERIFY(dialogs.Last().text.contains("Velkora.Dfn"));
    }

    // ------------------------------------------------------------ layouts

    void layoutFiveHidesTheTreeAndLayoutThreeIsPink() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            QVERIFY(form.findChild<QWidget*>("TrdV")->isHidden() ||
                    !form.findChild<QWidget*>("TvSide")->isVisible());
            QVERIFY(!form.findChild<QWidget*>("TvPnL")->isVisible());
            QCOMPARE(Viewer(form).Pane().toPlainText(), QString("ようこそ"));
            QCOMPARE(Viewer(form).BandColour(), THelpDfnF::kStandardBand);
        });
        screens.Then([](QDialog& form) {
            QVERIFY(form.findChild<QWidget*>("TvSide")->isVisible());
            QCOMPARE(Viewer(form).BandColour(), THelpDfnF::kPinkBand);
        });
        screens.Then([](QDialog& form) {
            QVERIFY(form.findChild<QWidget*>("TvSide")->isVisible());
            QCOMPARE(Viewer(form).BandColour(), THelpDfnF::kStandardBand);
        });
        DfnViewerShow("ご挨拶", 5);
        DfnViewerShow("主食", 3);
        DfnViewerShow("主食", 2);
        QCOMPARE(screens.Pending(), 0);
    }

    // The zoom and colour chosen in layout 2 come back in layout 2 and do
    // not reach layout 5.
    void zoomAndColourArePerLayout() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            form.findChild<QSpinBox*>("SpinEdit1")->setValue(14);
            QCOMPARE(Viewer(form).Pane().ZoomPercent(), 140);
            QCOMPARE(Viewer(form).Pane().document()->begin().begin().fragment().charFormat()
                         .fontPointSize(), 16.0 * 1.4);
            QPalette p = Viewer(form).Pane().palette();
            p.setColor(QPalette::Base, QColor(0xE0, 0xFF, 0xE0));
            Viewer(form).Pane().setPalette(p);
        });
        screens.Then([](QDialog& form) {
            QCOMPARE(form.findChild<QSpinBox*>("SpinEdit1")->value(), 10);
            QCOMPARE(Viewer(form).Pane().palette().base().color(), QColor(Qt::white));
        });
        screens.Then([](QDialog& form) {
            QCOMPARE(form.findChild<QSpinBox*>("SpinEdit1")->value(), 14);
            QCOMPARE(Viewer(form).Pane().palette().base().color(), QColor(0xE0, 0xFF, 0xE0));
        });
        DfnViewerShow("主食", 2);
        DfnViewerShow("ご挨拶", 5);
        DfnViewerShow("主食", 2);
        QCOMPARE(IniReadInt("HelpDfnF", "Zm_2", 0), 14);
        QCOMPARE(IniReadInt("HelpDfnF", "Color_2", 0), 0x00E0FFE0);
        QCOMPARE(IniReadInt("HelpDfnF", "Zm_5", 0), 10);
    }

    // ------------------------------------------------------------ edits

    // Text typed into a topic goes back into it when another is chosen and
    // is there again when it is chosen again; the file is never written.
    void editsAreKeptInMemoryOnly() {
        const std::string before = [this] {
            std::string bytes;
            ReadFileBytes(S(BText("Velkora.Dfn")), bytes);
            return bytes;
        }();
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            QTreeWidget* tree = viewer.Tree().Tree();
            tree->setCurrentItem(viewer.Tree().ItemAt(2));  // 副菜
            QTextCursor end = viewer.Pane().textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText("を毎食");  // as typed
            tree->setCurrentItem(viewer.Tree().ItemAt(0));
            QCOMPARE(viewer.Pane().toPlainText(), QString("食事バランスガイドの考え方"));
            tree->setCurrentItem(viewer.Tree().ItemAt(2));
            QCOMPARE(viewer.Pane().toPlainText(), QString("野菜・きのこ・いも・海藻料理を毎食"));
        });
        // each opening loads the file afresh
        screens.Then([](QDialog& form) {
            QCOMPARE(Viewer(form).Pane().toPlainText(), QString("野菜・きのこ・いも・海藻料理"));
        });
        DfnViewerShow("主食", 2);
        DfnViewerShow("副菜", 2);
        std::string after;
        ReadFileBytes(S(BText("Velkora.Dfn")), after);
        QCOMPARE(after, before);
    }

    // Opened at a title, the tree marks the topic shown (opened down to it),
    // and what is typed there stays with it when another topic is chosen.
    void aTopicOpenedByTitleIsMarkedAndKeepsItsEdit() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            TTreeEdVFm& frame = viewer.Tree();
            QTreeWidgetItem* shown = frame.Tree()->currentItem();
            QVERIFY(shown);
            QCOMPARE(shown->text(0), QString("主食のとり方"));
            QVERIFY(shown->isSelected());
            QVERIFY(shown->parent() && shown->parent()->isExpanded());
            QTextCursor end = viewer.Pane().textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText("毎食とる");
            frame.Tree()->setCurrentItem(frame.ItemAt(4));  // ミネラルの摂取について
            QCOMPARE(TTreeEdVFm::ItemLines(frame.ItemAt(0)),
                     std::vector<std::string>{"食事バランスガイドの考え方"});
            frame.Tree()->setCurrentItem(frame.ItemAt(1));
            QVERIFY(viewer.Pane().toPlainText().endsWith("供給源です。毎食とる"));
        });
        DfnViewerShow("主食", 2);
    }

    // An edit left in the pane when the viewer closed is not written into a
    // topic of the next opening's tree.
    void anEditLeftAtCloseStaysOutOfTheNextOpening() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            QTextCursor end = Viewer(form).Pane().textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText("を毎食");
        });
        screens.Then([](QDialog& form) {
            TTreeEdVFm& frame = Viewer(form).Tree();
            QCOMPARE(frame.Tree()->currentItem()->text(0), QString("ミネラルの摂取について"));
            for (int i = 0; i < frame.Count(); ++i) {
                for (const std::string& line : TTreeEdVFm::ItemLines(frame.ItemAt(i)))
                    QVERIFY2(line.find("を毎食") == std::string::npos, line.c_str());
            }
        });
        DfnViewerShow("副菜", 2);
        DfnViewerShow("ミネラル", 2);
    }

    // A topic's text edited, then the topic moved down (or cut and pasted):
    // it goes with the edit, not with its old text.
    void anEditedTopicMovesWithItsEdit() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            TTreeEdVFm& frame = viewer.Tree();
            frame.Tree()->setCurrentItem(frame.ItemAt(2));  // 副菜
            frame.ItemAt(2)->setSelected(true);
            const QString caption = frame.ItemAt(2)->text(0);
            QTextCursor end = viewer.Pane().textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText("を毎食");
            frame.MoveDown();
            int found = 0;
            for (int i = 0; i < frame.Count(); ++i) {
                if (frame.ItemAt(i)->text(0) != caption) continue;
                ++found;
                QCOMPARE(QString::fromStdString(TTreeEdVFm::ItemLines(frame.ItemAt(i)).back()),
                         QString("野菜・きのこ・いも・海藻料理を毎食"));
            }
            QCOMPARE(found, 1);
            QCOMPARE(viewer.Pane().toPlainText(), QString("野菜・きのこ・いも・海藻料理を毎食"));
        });
        DfnViewerShow("主食", 2);
    }

    // A rich text topic edited on screen keeps its look.
    void anEditedRichTopicKeepsItsLook() {
        RichTextPane pane;
        std::vector<std::string> lines(std::begin(kRichTopic), std::end(kRichTopic));
        pane.LinesLoad(lines, "主食のとり方");
        QVERIFY(!pane.document()->isModified());
        pane.ZoomPercentSet(150);
        QTextCursor end = pane.textCursor();
        end.movePosition(QTextCursor::End);
        pane.setTextCursor(end);
        QTest::keyClicks(&pane, "!");
        QVERIFY(pane.document()->isModified());
        RichTextPane again;
        again.LinesLoad(pane.Lines());
        const RichDocument document = again.Document();
        QVERIFY(!document.paragraphs.empty() && !document.paragraphs[0].runs.empty());
        QCOMPARE(document.paragraphs[0].runs[0].text, std::string("主食とは"));
        QVERIFY(document.paragraphs[0].runs[0].bold);
        QCOMPARE(document.paragraphs[0].runs[0].halfPoints, 32);
        QCOMPARE(document.paragraphs[0].runs[0].colour, 0x000000FFu);
        QVERIFY(again.toPlainText().endsWith("供給源です。!"));
    }

    // ------------------------------------------------------------ find

    void findGoesOnIntoTheFollowingTopics() {
        ScriptedDialogs dialogs;
        dialogs.Ok();
        ScriptedScreens screens;
        screens.Then([&](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            form.findChild<QLineEdit*>("FindEd")->setText("鉄");
            viewer.FindBtnClick();
            QCOMPARE(viewer.Tree().Tree()->currentItem()->text(0), QString("ミネラルの摂取について"));
            QCOMPARE(viewer.Pane().textCursor().selectedText(), QString("鉄"));
            QVERIFY(!viewer.FindNext("鉄"));  // nothing after the last topic
            QCOMPARE(dialogs.Last().text, QString("「鉄」は見つかりませんでした。"));
            // Upwards ("上へ", or Shift+Enter in the field) walks back
            // through the topics before the shown one: a text of the first
            // topic that the shown one lacks is found there.
            QTreeWidget* tree = viewer.Tree().Tree();
            QTreeWidgetItem* shown = tree->currentItem();
            const QString shownText = viewer.Pane().toPlainText();
            viewer.Tree().Select(viewer.Tree().ItemAt(0));
            const QString firstText = viewer.Pane().toPlainText().simplified();
            QString wanted;
            for (int at = 0; at + 4 <= firstText.size() && wanted.isEmpty(); ++at)
                if (!firstText.mid(at, 4).contains(' ') && !shownText.contains(firstText.mid(at, 4)))
                    wanted = firstText.mid(at, 4);
            QVERIFY(!wanted.isEmpty());
            viewer.Tree().Select(shown);
            auto* field = form.findChild<QLineEdit*>("FindEd");
            field->setText(wanted);
            QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
            QCOMPARE(tree->currentItem(), viewer.Tree().ItemAt(0));
            QCOMPARE(viewer.Pane().textCursor().selectedText(), wanted);
            // The button does the same from the last topic.
            viewer.Tree().Select(shown);
            QTest::mouseClick(form.findChild<QToolButton*>("FindUpBtn"), Qt::LeftButton);
            QCOMPARE(tree->currentItem(), viewer.Tree().ItemAt(0));
        });
        DfnViewerShow("食事バランスを", 2);
        QCOMPARE(dialogs.Unanswered(), 0);
    }

    // ------------------------------------------------------------ keys

    // Before any caption edit Enter goes to the next topic; once an edit has
    // ended the tree is read-only, and Right opens a topic's sub-topics and
    // Space the rename panel.
    void keysOfTheTree() {
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            TTreeEdVFm& frame = viewer.Tree();
            QTreeWidget* tree = frame.Tree();
            QVERIFY(!frame.ReadOnly());
            QTest::keyClick(tree, Qt::Key_Return);
            QCOMPARE(tree->currentItem()->text(0), QString("主食のとり方"));
            QCOMPARE(viewer.Pane().documentTitle(), QString("主食のとり方"));

            frame.CaptionEditStart();
            QWidget* editor = QApplication::focusWidget();
            if (editor && editor != tree) QTest::keyClick(editor, Qt::Key_Escape);
            else QMetaObject::invokeMethod(tree, "closePersistentEditor");
            QTRY_VERIFY(frame.ReadOnly());

            frame.Select(frame.ItemAt(0));
            frame.ItemAt(0)->setExpanded(false);
            QTest::keyClick(tree, Qt::Key_Right);
            QVERIFY(frame.ItemAt(0)->isExpanded());
            QTest::keyClick(tree, Qt::Key_Space);
            QVERIFY(frame.RenamePanelShown());
        });
        DfnViewerShow("食事バランスを", 2);
        QCOMPARE(screens.Pending(), 0);
    }

    // ------------------------------------------------------------ hostile files

    void aHostileFileIsShownAsFarAsItIsSound() {
        std::vector<std::string> lines{"<chapter>" + std::string(200, 'A'), "<group>", "<group>",
                                       "</group>", "</group>", "</group>", "<chapter>壊れた",
                                       "{\\rtf1 {\\b {{{{ 9999999999999999999 \\fs99999999999 x"};
        lines.push_back(std::string(1 << 20, 'z'));
        WriteDfn("Velkora.Dfn", lines);
        ScriptedScreens screens;
        screens.Then([](QDialog& form) {
            THelpDfnF& viewer = Viewer(form);
            QCOMPARE(viewer.Tree().ItemAt(0)->text(0), QString(50, 'A'));
            QCOMPARE(viewer.Tree().ItemAt(1)->text(0), QString("壊れた"));
            QVERIFY(viewer.Pane().toPlainText().startsWith(" 9999999999999999999 x"));
            // shown in part and read-only, so the shortened text is never kept
            QVERIFY(viewer.Pane().toPlainText().endsWith("ここで表示を打ち切りました）"));
            QVERIFY(viewer.Pane().isReadOnly());
            viewer.Tree().Tree()->setCurrentItem(viewer.Tree().ItemAt(1));
            viewer.Tree().Tree()->setCurrentItem(viewer.Tree().ItemAt(0));
            QVERIFY(!viewer.Pane().isReadOnly());
        });
        DfnViewerShow("壊れた", 2);
        QCOMPARE(screens.Pending(), 0);
    }
};

QTEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
