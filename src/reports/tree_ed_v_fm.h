#pragma once
// The topic tree of the help viewer with its level buttons, editing
// commands, its own clipboard of topics (a hidden scratch tree) and the
// exchange of captions with the system clipboard. Every topic keeps its
// text lines; topics are addressed by their absolute index (their place
// when the whole tree is walked depth first, top to bottom).
#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "common/dfn_file.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace santei::reports {

class TTreeEdVFm : public QFrame {
    Q_OBJECT

public:
    explicit TTreeEdVFm(QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return Tv_; }

    // Clears the tree (the topics' lines go with it) and fills it with the
    // file's topics; the top topic is selected.
    void Load(const DfnFile& file);
    void Clear();

    int Count() const;
    QTreeWidgetItem* ItemAt(int absoluteIndex) const;
    int IndexOf(const QTreeWidgetItem* item) const;
    // The first topic, in tree order, whose caption contains the title; -1
    // when none does.
    int Find(const QString& title) const;
    static std::vector<std::string> ItemLines(const QTreeWidgetItem* item);
    static void ItemLinesSet(QTreeWidgetItem* item, const std::vector<std::string>& lines);

    // Selects the topic (which the viewer then displays).
    void Select(QTreeWidgetItem* item);
    // The selected topics in tree order, without those whose parent is
    // selected too (they go along with it).
    QList<QTreeWidgetItem*> SelectedTops() const;

    // The tree is read-only from the end of an in-place caption edit until
    // the next one starts (the viewer's keys depend on it).
    bool ReadOnly() const;
    void CaptionEditStart();

    // Level buttons: 0 collapses all; 1 and 2 show the topics down to that
    // level; 3 expands all and scrolls the selected topic to the top.
    void LevelShow(int tag);

    // New topics: before, after or as the first child of the selected one
    // (tags 1 to 3), its caption opened for editing. Nothing when the tree
    // has topics but none is selected.
    QTreeWidgetItem* TopicAdd(int tag);
    // A new topic after the selected one with seven new children.
    QTreeWidgetItem* ParentWithChildrenAdd();

    void MoveUp();
    void MoveDown();
    void MoveUnderPrevious();
    void MoveOutOfParent();

    void Copy();
    void Cut();
    // "削除": as Cut; an emptied tree gets one new empty topic.
    void Delete();
    // Paste the scratch tree's topics before (0), after (1) or under (2)
    // the selected topic.
    void Paste(int where);
    int ScratchCount() const;

    // One new topic after the selected one per line of the clipboard text.
    void ClipboardToTopics();
    // The captions of the selected topics, each with CR LF, to the clipboard.
    void CaptionsToClipboard();

    // The rename panel "項目名変更".
    void RenamePanelOpen();
    void RenameApply();
    void RenameCancel();
    bool RenamePanelShown() const;

    // Keys of the tree first go here; true when the hook consumed the key.
    void KeyHookSet(std::function<bool(QKeyEvent*)> hook) { keyHook_ = std::move(hook); }
    // Runs before topics are copied, cut, moved or pasted: the host writes the
    // text being edited back into its topic, so the topic carries it along.
    void BeforeChangeSet(std::function<void()> hook) { beforeChange_ = std::move(hook); }
    void LeftBarShow(bool visible);

    static constexpr const char* kNewCaption = "新しい項目";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    bool TvKeyDown(QKeyEvent* event);
    QTreeWidgetItem* NewItem(const QString& caption = QString(kNewCaption)) const;
    void InsertBefore(QTreeWidgetItem* anchor, QTreeWidgetItem* item);
    void InsertAfter(QTreeWidgetItem* anchor, QTreeWidgetItem* item);
    void ScratchFill(const QList<QTreeWidgetItem*>& items);
    void RemoveItems(const QList<QTreeWidgetItem*>& items);

    QTreeWidget* Tv_ = nullptr;
    QTreeWidget* TvDum_ = nullptr;
    QWidget* TBarUp_ = nullptr;
    QWidget* TBarLt_ = nullptr;
    QCheckBox* BarLtDispCk_ = nullptr;
    QWidget* NodeNamePn_ = nullptr;
    QLineEdit* NodeNameEd_ = nullptr;
    QMenu* popup_ = nullptr;
    std::function<bool(QKeyEvent*)> keyHook_;
    std::function<void()> beforeChange_;
    void ChangeStart() {
        if (beforeChange_) beforeChange_();
    }
    bool readOnly_ = false;
};

}  // namespace santei::reports
