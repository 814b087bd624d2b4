#include "reports/tree_ed_v_fm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

#include "register/qt_text.h"

namespace santei::reports {

namespace {

constexpr int kLinesRole = Qt::UserRole + 1;
constexpr int kParentChildCount = 7;

QTreeWidgetItem* ParentOrNull(const QTreeWidgetItem* item) { return item ? item->parent() : nullptr; }

int LevelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) ++level;
    return level;
}

bool IsInside(const QTreeWidgetItem* item, const QTreeWidgetItem* ancestor) {
    for (const QTreeWidgetItem* p = item; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

TTreeEdVFm::TTreeEdVFm(QWidget* parent) : QFrame(parent) {
    setObjectName("TTreeEdVFm");
    BuildLayout();
}

void TTreeEdVFm::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);

    TBarUp_ = new QWidget(this);
    TBarUp_->setObjectName("TBarUp");
    auto* up = new QHBoxLayout(TBarUp_);
    up->setContentsMargins(2, 2, 2, 2);
    up->setSpacing(2);
    BarLtDispCk_ = new QCheckBox("操作", TBarUp_);
    BarLtDispCk_->setObjectName("BarLtDispCk");
    BarLtDispCk_->setToolTip("ツリー操作のボタンを表示します。");
    up->addWidget(BarLtDispCk_);
    static const char* const kLevelHints[] = {"全て閉じる", "第1階層まで表示", "第2階層まで表示",
                                              "全て開く"};
    for (int tag = 0; tag <= 3; ++tag) {
        auto* level = new QToolButton(TBarUp_);
        level->setObjectName(QString("LevelBtn%1").arg(tag));
        level->setText(tag == 3 ? "全" : QString::number(tag));
        level->setToolTip(kLevelHints[tag]);
        level->setAutoRaise(true);
        connect(level, &QToolButton::clicked, this, [this, tag] { LevelShow(tag); });
        up->addWidget(level);
    }
    auto* fontBtn = new QToolButton(TBarUp_);
    fontBtn->setObjectName("FontSetBtn");
    fontBtn->setText("Ａ");
    fontBtn->setToolTip("ツリーの文字を設定します。");
    fontBtn->setAutoRaise(true);
    connect(fontBtn, &QToolButton::clicked, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, Tv_->font(), this);
        if (ok) Tv_->setFont(font);
    });
    up->addWidget(fontBtn);
    up->addStretch(1);
    outer->addWidget(TBarUp_);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(2);
    TBarLt_ = new QWidget(this);
    TBarLt_->setObjectName("TBarLt");
    TBarLt_->setToolTip("ツリー操作");
    auto* left = new QVBoxLayout(TBarLt_);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(1);
    auto leftButton = [this, left](const char* name, const QString& text, auto handler) {
        auto* b = new QToolButton(TBarLt_);
        b->setObjectName(name);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, handler);
        left->addWidget(b);
    };
    leftButton("TextEditBtn", "テキスト編集", [this] { RenamePanelOpen(); });
    leftButton("AddBeforeBtn", "前に追加", [this] { TopicAdd(1); });
    leftButton("AddAfterBtn", "後ろに追加", [this] { TopicAdd(2); });
    leftButton("AddChildBtn", "下の階層に追加", [this] { TopicAdd(3); });
    leftButton("AddParentBtn", "子を持つ親を追加", [this] { ParentWithChildrenAdd(); });
    leftButton("MoveUpBtn", "上へ移動", [this] { MoveUp(); });
    leftButton("MoveUnderBtn", "下の階層へ移動", [this] { MoveUnderPrevious(); });
    leftButton("MoveOutBtn", "上の階層へ移動", [this] { MoveOutOfParent(); });
    leftButton("MoveDownBtn", "下へ移動", [this] { MoveDown(); });
    leftButton("DeleteBtn", "削除", [this] { Delete(); });
    left->addStretch(1);
    TBarLt_->hide();
    middle->addWidget(TBarLt_);

    Tv_ = new QTreeWidget(this);
    Tv_->setObjectName("Tv");
    Tv_->setHeaderHidden(true);
    Tv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Tv_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    // Dragging moves topics before, after or under another; Qt refuses a drop
    // onto the topic itself or one of its own sub-topics.
    Tv_->setDragDropMode(QAbstractItemView::InternalMove);
    Tv_->setDefaultDropAction(Qt::MoveAction);
    Tv_->installEventFilter(this);
    middle->addWidget(Tv_, 1);
    outer->addLayout(middle, 1);

    TvDum_ = new QTreeWidget(this);
    TvDum_->setObjectName("TvDum");
    TvDum_->hide();

    NodeNamePn_ = new QFrame(this);
    NodeNamePn_->setObjectName("NodeNamePn");
    NodeNamePn_->setToolTip("項目名変更");
    // The caption on a row of its own, so a long one can be read whole.
    auto* panel = new QVBoxLayout(NodeNamePn_);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    auto* rename = new QHBoxLayout;
    rename->addWidget(new QLabel("項目名変更", NodeNamePn_));
    rename->addStretch(1);
    NodeNameEd_ = new QLineEdit(NodeNamePn_);
    NodeNameEd_->setObjectName("NodeNameEd");
    NodeNameEd_->installEventFilter(this);
    panel->addLayout(rename);
    panel->addWidget(NodeNameEd_);
    auto panelButton = [this, rename](const char* name, const QString& text, const QString& hint,
                                      auto handler) {
        auto* b = new QToolButton(NodeNamePn_);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, handler);
        rename->addWidget(b);
    };
    panelButton("PasteBtn", "貼", "ｸﾘｯﾌﾟﾎﾞ-ﾄﾞを貼り付ける",
                [this] { NodeNameEd_->setText(QApplication::clipboard()->text()); });
    panelButton("SpeedButton1", "OK", "項目名を変更します。", [this] { RenameApply(); });
    panelButton("SpeedButton2", "中止", "変更せずに閉じます。", [this] { RenameCancel(); });
    NodeNamePn_->hide();
    outer->addWidget(NodeNamePn_);

    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    auto item = [this](const char* name, const QString& text, auto handler) {
        QAction* a = popup_->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
    };
    item("RenameItem", "名称変更", [this] { RenamePanelOpen(); });
    popup_->addSeparator();
    item("CutItem", "切り取り", [this] { Cut(); });
    item("CopyItem", "コピ－", [this] { Copy(); });
    item("PasteBeforeItem", "前に貼り付け", [this] { Paste(0); });
    item("PasteAfterItem", "後ろに貼り付け", [this] { Paste(1); });
    item("PasteUnderItem", "下に貼り付け", [this] { Paste(2); });
    popup_->addSeparator();
    item("ClipToNodesItem", "新規ノ－ドに ← ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ", [this] { ClipboardToTopics(); });
    item("NodesToClipItem", " ノ－ド名を　→ ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ", [this] { CaptionsToClipboard(); });
    popup_->addSeparator();
    item("AddParentItem", "七つの子を持つ親を追加", [this] { ParentWithChildrenAdd(); });
    item("AddBeforeItem", "前に追加", [this] { TopicAdd(1); });
    item("AddAfterItem", "後に追加", [this] { TopicAdd(2); });
    item("AddChildItem", "子として下に追加", [this] { TopicAdd(3); });
    item("MoveUpItem", "上に移動", [this] { MoveUp(); });
    item("MoveDownItem", "下に移動", [this] { MoveDown(); });
    item("MoveUnderItem", "下の階層へ", [this] { MoveUnderPrevious(); });
    item("MoveOutItem", "上の階層へ", [this] { MoveOutOfParent(); });
    Tv_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Tv_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(Tv_->viewport()->mapToGlobal(at)); });

    connect(Tv_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { readOnly_ = true; });
    connect(BarLtDispCk_, &QCheckBox::toggled, this, [this](bool on) { LeftBarShow(on); });
}

void TTreeEdVFm::LeftBarShow(bool visible) {
    TBarLt_->setVisible(visible);
    if (BarLtDispCk_->isChecked() != visible) BarLtDispCk_->setChecked(visible);
}

// ------------------------------------------------------------ the topics

void TTreeEdVFm::Clear() { Tv_->clear(); }

void TTreeEdVFm::Load(const DfnFile& file) {
    Tv_->setUpdatesEnabled(false);
    Tv_->clear();
    std::vector<QTreeWidgetItem*> made;
    made.reserve(file.topics.size());
    for (const DfnTopic& topic : file.topics) {
        QTreeWidgetItem* item = NewItem(Q(topic.title));
        ItemLinesSet(item, topic.lines);
        if (topic.parent >= 0 && topic.parent < static_cast<int>(made.size()))
            made[topic.parent]->addChild(item);
        else
            Tv_->addTopLevelItem(item);
        made.push_back(item);
    }
    Tv_->setUpdatesEnabled(true);
    if (Tv_->topLevelItemCount() > 0) Select(Tv_->topLevelItem(0));
}

int TTreeEdVFm::Count() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(Tv_); *it; ++it) ++n;
    return n;
}

QTreeWidgetItem* TTreeEdVFm::ItemAt(int absoluteIndex) const {
    if (absoluteIndex < 0) return nullptr;
    int n = 0;
    for (QTreeWidgetItemIterator it(Tv_); *it; ++it)
        if (n++ == absoluteIndex) return *it;
    return nullptr;
}

int TTreeEdVFm::IndexOf(const QTreeWidgetItem* item) const {
    int n = 0;
    for (QTreeWidgetItemIterator it(Tv_); *it; ++it, ++n)
        if (*it == item) return n;
    return -1;
}

int TTreeEdVFm::Find(const QString& title) const {
    if (title.isEmpty()) return -1;
    int n = 0;
    for (QTreeWidgetItemIterator it(Tv_); *it; ++it, ++n)
        if ((*it)->text(0).contains(title)) return n;
    return -1;
}

std::vector<std::string> TTreeEdVFm::ItemLines(const QTreeWidgetItem* item) {
    std::vector<std::string> lines;
    if (!item) return lines;
    for (const QString& line : item->data(0, kLinesRole).toStringList()) lines.push_back(Std(line));
    return lines;
}

void TTreeEdVFm::ItemLinesSet(QTreeWidgetItem* item, const std::vector<std::string>& lines) {
    if (!item) return;
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) list << Q(line);
    item->setData(0, kLinesRole, list);
}

void TTreeEdVFm::Select(QTreeWidgetItem* item) {
    if (!item) return;
    Tv_->clearSelection();
    Tv_->setCurrentItem(item);
    item->setSelected(true);
    Tv_->scrollToItem(item);
}

QList<QTreeWidgetItem*> TTreeEdVFm::SelectedTops() const {
    QList<QTreeWidgetItem*> tops;
    for (QTreeWidgetItemIterator it(Tv_, QTreeWidgetItemIterator::Selected); *it; ++it) {
        bool underSelected = false;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            if (p->isSelected()) underSelected = true;
        if (!underSelected) tops << *it;
    }
    return tops;
}

QTreeWidgetItem* TTreeEdVFm::NewItem(const QString& caption) const {
    auto* item = new QTreeWidgetItem(QStringList{caption});
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                   Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    item->setData(0, kLinesRole, QStringList());
    return item;
}

void TTreeEdVFm::InsertBefore(QTreeWidgetItem* anchor, QTreeWidgetItem* item) {
    if (QTreeWidgetItem* parent = ParentOrNull(anchor))
        parent->insertChild(parent->indexOfChild(anchor), item);
    else
        Tv_->insertTopLevelItem(anchor ? Tv_->indexOfTopLevelItem(anchor) : 0, item);
}

void TTreeEdVFm::InsertAfter(QTreeWidgetItem* anchor, QTreeWidgetItem* item) {
    if (!anchor)
        Tv_->addTopLevelItem(item);
    else if (QTreeWidgetItem* parent = anchor->parent())
        parent->insertChild(parent->indexOfChild(anchor) + 1, item);
    else
        Tv_->insertTopLevelItem(Tv_->indexOfTopLevelItem(anchor) + 1, item);
}

bool TTreeEdVFm::ReadOnly() const { return readOnly_; }

void TTreeEdVFm::CaptionEditStart() {
    QTreeWidgetItem* item = Tv_->currentItem();
    if (!item) return;
    readOnly_ = false;
    Tv_->editItem(item, 0);
}

void TTreeEdVFm::LevelShow(int tag) {
    if (tag <= 0) {
        Tv_->collapseAll();
    } else if (tag >= 3) {
        Tv_->expandAll();
        if (Tv_->currentItem()) Tv_->scrollToItem(Tv_->currentItem(), QAbstractItemView::PositionAtTop);
    } else {
        for (QTreeWidgetItemIterator it(Tv_); *it; ++it)
            (*it)->setExpanded(LevelOf(*it) < tag);
    }
}

// ------------------------------------------------------------ commands

QTreeWidgetItem* TTreeEdVFm::TopicAdd(int tag) {
    QTreeWidgetItem* selected = Tv_->currentItem();
    if (!selected && Tv_->topLevelItemCount() > 0) return nullptr;
    QTreeWidgetItem* item = NewItem();
    if (tag == 1) {
        InsertBefore(selected, item);
    } else if (tag == 3 && selected) {
        selected->insertChild(0, item);
        selected->setExpanded(true);
    } else {
        InsertAfter(selected, item);
    }
    Select(item);
    CaptionEditStart();
    return item;
}

QTreeWidgetItem* TTreeEdVFm::ParentWithChildrenAdd() {
    QTreeWidgetItem* selected = Tv_->currentItem();
    if (!selected && Tv_->topLevelItemCount() > 0) return nullptr;
    QTreeWidgetItem* parent = NewItem();
    for (int i = 0; i < kParentChildCount; ++i) parent->addChild(NewItem());
    InsertAfter(selected, parent);
    parent->setExpanded(true);
    Select(parent);
    CaptionEditStart();
    return parent;
}

void TTreeEdVFm::MoveUp() {
    ChangeStart();
    QTreeWidgetItem* focused = Tv_->currentItem();
    if (!focused) return;
    QTreeWidgetItem* parent = focused->parent();
    const int at = parent ? parent->indexOfChild(focused) : Tv_->indexOfTopLevelItem(focused);
    if (at <= 0) return;
    QTreeWidgetItem* previous = parent ? parent->child(at - 1) : Tv_->topLevelItem(at - 1);
    const QList<QTreeWidgetItem*> moving = SelectedTops();
    for (QTreeWidgetItem* item : moving) {
        if (IsInside(previous, item)) return;
    }
    for (QTreeWidgetItem* item : moving) {
        QTreeWidgetItem* p = item->parent();
        if (p) p->removeChild(item);
        else Tv_->takeTopLevelItem(Tv_->indexOfTopLevelItem(item));
        InsertBefore(previous, item);
    }
    for (QTreeWidgetItem* item : moving) item->setSelected(true);
    Tv_->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
}

void TTreeEdVFm::MoveUnderPrevious() {
    ChangeStart();
    const QList<QTreeWidgetItem*> moving = SelectedTops();
    if (moving.isEmpty()) return;
    QTreeWidgetItem* first = moving.front();
    QTreeWidgetItem* parent = first->parent();
    const int at = parent ? parent->indexOfChild(first) : Tv_->indexOfTopLevelItem(first);
    if (at <= 0) return;
    QTreeWidgetItem* previous = parent ? parent->child(at - 1) : Tv_->topLevelItem(at - 1);
    QTreeWidgetItem* focused = Tv_->currentItem();
    for (QTreeWidgetItem* item : moving) {
        if (IsInside(previous, item)) return;
    }
    for (QTreeWidgetItem* item : moving) {
        QTreeWidgetItem* p = item->parent();
        if (p) p->removeChild(item);
        else Tv_->takeTopLevelItem(Tv_->indexOfTopLevelItem(item));
        previous->addChild(item);
    }
    previous->setExpanded(true);
    for (QTreeWidgetItem* item : moving) item->setSelected(true);
    if (focused) Tv_->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
}

void TTreeEdVFm::MoveOutOfParent() {
    ChangeStart();
    QList<QTreeWidgetItem*> moving = SelectedTops();
    QTreeWidgetItem* focused = Tv_->currentItem();
    // Last first, so topics that leave the same parent keep their order.
    std::reverse(moving.begin(), moving.end());
    for (QTreeWidgetItem* item : moving) {
        QTreeWidgetItem* parent = item->parent();
        if (!parent) continue;
        parent->removeChild(item);
        InsertAfter(parent, item);
    }
    for (QTreeWidgetItem* item : moving) item->setSelected(true);
    if (focused) Tv_->setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
}

void TTreeEdVFm::MoveDown() {
    ChangeStart();
    const QList<QTreeWidgetItem*> moving = SelectedTops();
    if (moving.isEmpty()) return;
    // The topic that follows the last one cut takes the selection, and the
    // cut topics go after it.
    QTreeWidgetItem* last = moving.back();
    QTreeWidgetItem* parent = last->parent();
    const int at = parent ? parent->indexOfChild(last) : Tv_->indexOfTopLevelItem(last);
    QTreeWidgetItem* next = parent ? parent->child(at + 1) : Tv_->topLevelItem(at + 1);
    if (!next || next->isSelected()) return;
    Cut();
    Select(next);
    Paste(1);
}

void TTreeEdVFm::ScratchFill(const QList<QTreeWidgetItem*>& items) {
    TvDum_->clear();
    for (const QTreeWidgetItem* item : items) TvDum_->addTopLevelItem(item->clone());
}

int TTreeEdVFm::ScratchCount() const { return TvDum_->topLevelItemCount(); }

void TTreeEdVFm::Copy() {
    ChangeStart();
    ScratchFill(SelectedTops());
}

void TTreeEdVFm::RemoveItems(const QList<QTreeWidgetItem*>& items) {
    if (items.isEmpty()) return;
    // The selection goes to the topic after the last one removed, else the
    // one before the first.
    QTreeWidgetItem* keep = nullptr;
    for (QTreeWidgetItem* below = Tv_->itemBelow(items.back()); below; below = Tv_->itemBelow(below)) {
        bool inside = false;
        for (QTreeWidgetItem* item : items) inside = inside || IsInside(below, item);
        if (!inside) {
            keep = below;
            break;
        }
    }
    if (!keep) {
        for (QTreeWidgetItem* above = Tv_->itemAbove(items.front()); above;
             above = Tv_->itemAbove(above)) {
            bool inside = false;
            for (QTreeWidgetItem* item : items) inside = inside || IsInside(above, item);
            if (!inside) {
                keep = above;
                break;
            }
        }
    }
    for (QTreeWidgetItem* item : items) delete item;
    if (keep) Select(keep);
}

void TTreeEdVFm::Cut() {
    ChangeStart();
    const QList<QTreeWidgetItem*> items = SelectedTops();
    ScratchFill(items);
    RemoveItems(items);
}

void TTreeEdVFm::Delete() {
    Cut();
    if (Tv_->topLevelItemCount() == 0) {
        QTreeWidgetItem* item = NewItem();
        Tv_->addTopLevelItem(item);
        Select(item);
    }
}

void TTreeEdVFm::Paste(int where) {
    ChangeStart();
    if (TvDum_->topLevelItemCount() == 0) return;
    QTreeWidgetItem* selected = Tv_->currentItem();
    QTreeWidgetItem* last = nullptr;
    for (int i = 0; i < TvDum_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* copy = TvDum_->topLevelItem(i)->clone();
        if (!selected) {
            Tv_->addTopLevelItem(copy);
        } else if (where == 0) {
            InsertBefore(selected, copy);
        } else if (where == 2 && i == 0) {
            selected->insertChild(0, copy);
            selected->setExpanded(true);
        } else {
            InsertAfter(last ? last : selected, copy);
        }
        last = copy;
    }
    if (where != 0 && last) Select(last);
}

void TTreeEdVFm::ClipboardToTopics() {
    const QString text = QApplication::clipboard()->text();
    QStringList lines = text.split(QRegularExpression("\r\n|\n|\r"));
    lines.removeLast();  // a last line without a line end is not taken
    QTreeWidgetItem* after = Tv_->currentItem();
    for (const QString& line : lines) {
        QTreeWidgetItem* item = NewItem(line.split('\t').join(QString()).trimmed());
        InsertAfter(after, item);
        after = item;
    }
    if (after) Select(after);
}

void TTreeEdVFm::CaptionsToClipboard() {
    QString text;
    for (QTreeWidgetItemIterator it(Tv_, QTreeWidgetItemIterator::Selected); *it; ++it)
        text += (*it)->text(0) + "\r\n";
    QApplication::clipboard()->setText(text);
}

// ------------------------------------------------------------ rename panel

void TTreeEdVFm::RenamePanelOpen() {
    QTreeWidgetItem* item = Tv_->currentItem();
    if (!item) return;
    NodeNameEd_->setText(item->text(0));
    NodeNamePn_->show();
    NodeNameEd_->selectAll();
    NodeNameEd_->setFocus();
}

bool TTreeEdVFm::RenamePanelShown() const { return NodeNamePn_->isVisible(); }

void TTreeEdVFm::RenameApply() {
    if (QTreeWidgetItem* item = Tv_->currentItem()) item->setText(0, NodeNameEd_->text());
    NodeNamePn_->hide();
    Tv_->setFocus();
}

void TTreeEdVFm::RenameCancel() {
    NodeNamePn_->hide();
    Tv_->setFocus();
}

// ------------------------------------------------------------ keys

bool TTreeEdVFm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == NodeNameEd_) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RenameApply();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            RenameCancel();
            return true;
        }
        return false;
    }
    if (watched == Tv_) {
        if (keyHook_ && keyHook_(key)) return true;
        return TvKeyDown(key);
    }
    return QFrame::eventFilter(watched, event);
}

bool TTreeEdVFm::TvKeyDown(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    switch (event->key()) {
    case Qt::Key_A: TopicAdd(1); return true;
    case Qt::Key_B: TopicAdd(2); return true;
    case Qt::Key_C: TopicAdd(3); return true;
    case Qt::Key_M: popup_->popup(Tv_->mapToGlobal(QPoint(20, 50))); return true;
    case Qt::Key_T: CaptionEditStart(); return true;
    default: return false;
    }
}

}  // namespace santei::reports
