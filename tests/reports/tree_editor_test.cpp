// The topic tree's editing commands: new topics, moves between places and
// levels, cut, copy and paste through the scratch tree with the topics'
// lines, the clipboard exchange, the level buttons and the rename panel.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "reports/tree_ed_v_fm.h"

using namespace santei;
using namespace santei::reports;

namespace {

QString Shape(const QTreeWidgetItem* item) {
    QString text = item->text(0);
    if (item->childCount() == 0) return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i) children << Shape(item->child(i));
    return text + "(" + children.join(',') + ")";
}
QString Shape(const TTreeEdVFm& frame) {
    QStringList tops;
    for (int i = 0; i < frame.Tree()->topLevelItemCount(); ++i)
        tops << Shape(frame.Tree()->topLevelItem(i));
    return tops.join(',');
}

// A(B,C),D(E),F with one line of text per topic.
DfnFile Sample() {
    DfnFile file;
    auto add = [&file](const char* title, int parent) {
        file.topics.push_back({title, {std::string(title) + "の文"},
                               parent < 0 ? 0 : file.topics[parent].level + 1, parent});
    };
    add("A", -1);
    add("B", 0);
    add("C", 0);
    add("D", -1);
    add("E", 3);
    add("F", -1);
    return file;
}

// Selects the topics named (the first one focused).
void SelectNamed(TTreeEdVFm& frame, const QStringList& names) {
    frame.Tree()->clearSelection();
    bool first = true;
    for (int i = 0; i < frame.Count(); ++i) {
        QTreeWidgetItem* item = frame.ItemAt(i);
        if (!names.contains(item->text(0))) continue;
        if (first) frame.Tree()->setCurrentItem(item);
        item->setSelected(true);
        first = false;
    }
}

}  // namespace

class TreeEditorTest : public QObject {
    Q_OBJECT

private slots:
    void loadingSelectsTheTopTopic() {
        TTreeEdVFm frame;
        frame.Load(Sample());
        QCOMPARE(Shape(frame), QString("A(B,C),D(E),F"));
        QCOMPARE(frame.Tree()->currentItem()->text(0), QString("A"));
        QCOMPARE(frame.Count(), 6);
        QCOMPARE(frame.IndexOf(frame.ItemAt(4)), 4);
        QCOMPARE(frame.ItemAt(4)->text(0), QString("E"));
        QCOMPARE(frame.Find("E"), 4);
    }

    // Each command on the sample tree with some topics selected.
    void commands_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("shape");
        using L = QStringList;
        const QString n = TTreeEdVFm::kNewCaption;
        QTest::newRow("add before") << L{"C"} << "add1" << "A(B," + n + ",C),D(E),F";
        QTest::newRow("add after") << L{"C"} << "add2" << "A(B,C," + n + "),D(E),F";
        QTest::newRow("add under") << L{"D"} << "add3" << "A(B,C),D(" + n + ",E),F";
        QTest::newRow("parent with seven") << L{"F"} << "parent"
            << "A(B,C),D(E),F," + n + "(" + QStringList(7, n).join(',') + ")";
        QTest::newRow("move up") << L{"F"} << "up" << "A(B,C),F,D(E)";
        // before the previous sibling of the focused topic (C), whatever their level
        QTest::newRow("move up two") << L{"C", "D"} << "up" << "A(C,D(E),B),F";
        QTest::newRow("move up first") << L{"A"} << "up" << "A(B,C),D(E),F";
        QTest::newRow("move under") << L{"D", "F"} << "under" << "A(B,C,D(E),F)";
        QTest::newRow("move under first") << L{"B"} << "under" << "A(B,C),D(E),F";
        QTest::newRow("move out") << L{"B", "C"} << "out" << "A,B,C,D(E),F";
        QTest::newRow("move out top") << L{"F"} << "out" << "A(B,C),D(E),F";
        QTest::newRow("move down") << L{"A"} << "down" << "D(E),A(B,C),F";
        QTest::newRow("move down last") << L{"F"} << "down" << "A(B,C),D(E),F";
        QTest::newRow("delete") << L{"D"} << "delete" << "A(B,C),F";
        QTest::newRow("cut and paste before") << L{"D"} << "cut,select:B,paste0" << "A(D(E),B,C),F";
        QTest::newRow("copy and paste after") << L{"B", "D"} << "copy,select:F,paste1"
                                              << "A(B,C),D(E),F,B,D(E)";
        QTest::newRow("copy and paste under") << L{"B", "F"} << "copy,select:E,paste2"
                                              << "A(B,C),D(E(B,F)),F";
    }
    void commands() {
        QFETCH(QStringList, selected);
        QFETCH(QString, command);
        QFETCH(QString, shape);
        TTreeEdVFm frame;
        frame.Load(Sample());
        SelectNamed(frame, selected);
        for (const QString& step : command.split(',')) {
            if (step.startsWith("select:")) SelectNamed(frame, {step.mid(7)});
            else if (step.startsWith("add")) frame.TopicAdd(step.mid(3).toInt());
            else if (step == "parent") frame.ParentWithChildrenAdd();
            else if (step == "up") frame.MoveUp();
            else if (step == "under") frame.MoveUnderPrevious();
            else if (step == "out") frame.MoveOutOfParent();
            else if (step == "down") frame.MoveDown();
            else if (step == "delete") frame.Delete();
            else if (step == "cut") frame.Cut();
            else if (step == "copy") frame.Copy();
            else if (step.startsWith("paste")) frame.Paste(step.mid(5).toInt());
            else QFAIL(qPrintable(step));
        }
        QCOMPARE(Shape(frame), shape);
    }

    // Pasted topics bring their lines along, and are copies.
    void pastedTopicsCarryTheirLines() {
        TTreeEdVFm frame;
        frame.Load(Sample());
        SelectNamed(frame, {"D"});
        frame.Copy();
        frame.Paste(1);
        QCOMPARE(Shape(frame), QString("A(B,C),D(E),D(E),F"));
        QCOMPARE(TTreeEdVFm::ItemLines(frame.ItemAt(6)), std::vector<std::string>{"Eの文"});
        TTreeEdVFm::ItemLinesSet(frame.ItemAt(6), {"changed"});
        QCOMPARE(TTreeEdVFm::ItemLines(frame.ItemAt(4)), std::vector<std::string>{"Eの文"});
    }

    // A new topic goes nowhere when the tree has topics but none is chosen;
    // an empty tree takes it; deleting the last topic leaves one empty topic.
    void newTopicsNeedASelection() {
        TTreeEdVFm frame;
        frame.Load(Sample());
        frame.Tree()->setCurrentItem(nullptr);
        frame.Tree()->clearSelection();
        QVERIFY(frame.TopicAdd(2) == nullptr);
        QCOMPARE(frame.Count(), 6);

        TTreeEdVFm empty;
        QVERIFY(empty.TopicAdd(2) != nullptr);
        QCOMPARE(empty.Count(), 1);
        empty.Delete();
        QCOMPARE(empty.Count(), 1);
        QCOMPARE(empty.Tree()->currentItem()->text(0), QString(TTreeEdVFm::kNewCaption));
        QCOMPARE(empty.ScratchCount(), 1);
    }

    void clipboardExchange() {
        TTreeEdVFm frame;
        frame.Load(Sample());
        SelectNamed(frame, {"B", "E"});
        frame.CaptionsToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), QString("B\r\nE\r\n"));

        QApplication::clipboard()->setText(" 主\t食 \r\n副菜\r\nlast without end");
        SelectNamed(frame, {"A"});
        frame.ClipboardToTopics();
        QCOMPARE(Shape(frame), QString("A(B,C),主食,副菜,D(E),F"));
    }

    void levelButtons() {
        TTreeEdVFm frame;
        DfnFile file = Sample();
        file.topics.push_back({"G", {}, 2, 4});  // under E
        frame.Load(file);
        frame.LevelShow(3);
        QVERIFY(frame.ItemAt(3)->isExpanded() && frame.ItemAt(4)->isExpanded());
        frame.LevelShow(1);
        QVERIFY(frame.ItemAt(3)->isExpanded());
        QVERIFY(!frame.ItemAt(4)->isExpanded());
        frame.LevelShow(2);
        QVERIFY(frame.ItemAt(4)->isExpanded());
        frame.LevelShow(0);
        QVERIFY(!frame.ItemAt(0)->isExpanded() && !frame.ItemAt(3)->isExpanded());
    }

    void renamePanel() {
        TTreeEdVFm frame;
        frame.Load(Sample());
        frame.show();
        SelectNamed(frame, {"C"});
        frame.RenamePanelOpen();
        QVERIFY(frame.RenamePanelShown());
        auto* edit = frame.findChild<QLineEdit*>("NodeNameEd");
        QCOMPARE(edit->text(), QString("C"));
        QCOMPARE(edit->selectedText(), QString("C"));
        edit->insert("乳製品");
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!frame.RenamePanelShown());
        QCOMPARE(frame.ItemAt(2)->text(0), QString("乳製品"));
        frame.RenamePanelOpen();
        edit->insert("果物");
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(frame.ItemAt(2)->text(0), QString("乳製品"));
    }

    void theLeftBarFollowsItsCheckBox() {
        TTreeEdVFm frame;
        frame.show();
        auto* bar = frame.findChild<QWidget*>("TBarLt");
        QVERIFY(!bar->isVisible());
        frame.findChild<QCheckBox*>("BarLtDispCk")->setChecked(true);
        QVERIFY(bar->isVisible());
    }
};

QTEST_MAIN(TreeEditorTest)
#include "tree_editor_test.moc"
