#include "screens/person/byoureki_fm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "common/comma_text.h"
#include "common/dates.h"
#include "common/settings.h"
#include "common/settings_keys.h"
#include "register/qt_text.h"
#include "reports/memo_edit.h"
#include "ui/dialogs.h"
#include "ui/input_helpers.h"
#include "ui/settings_binding.h"
#include "ui/tool_buttons.h"

namespace santei::ui {

namespace {

constexpr int kZoomMin = 5, kZoomMax = 50, kZoomStart = 9;

}  // namespace

const std::string& ByourekiItems(const BasicDefaults& defaults, int tab) {
    switch (tab) {
    case 1: return defaults.byouItems;
    case 2: return defaults.kiroItems;
    default: return defaults.lifeItems;
    }
}

TByourekiFm::TByourekiFm(EngineState& state, QWidget* parent)
    : QFrame(parent), state_(state), memoEditor_(&reports::MemoEdit) {
    setObjectName("ByrekiFm");
    Build();
    ZoomSet(kZoomStart);
    Frame_DispInit(true);
}

void TByourekiFm::Build() {
    setFrameShape(QFrame::StyledPanel);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    TabContL = new QTabBar(this);
    TabContL->setObjectName("TabContL");
    for (const char* caption : kByourekiTabs) TabContL->addTab(QString::fromUtf8(caption));
    TabContL->setExpanding(false);
    root->addWidget(TabContL);

    EdBar = new QFrame(this);
    EdBar->setObjectName("EdBar");
    auto* bar = new QHBoxLayout(EdBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    Btn_MemoDayPls = FlatToolButton("Btn_MemoDayPls", "今日", "今日の日付けを\r\nメモに追加", EdBar);
    Btn_Lbox2Memo = FlatToolButton("Btn_Lbox2Memo", "✓→メモ", "チェックでマ-クを\r\nメモに追加", EdBar);
    Btn_MemoClear = FlatToolButton("Btn_MemoClear", "メモクリアー", nullptr, EdBar);
    Btn_LboxClear = FlatToolButton("Btn_LboxClear", "✓クリア", "\r\n全てクリア－します。", EdBar);
    MemoUNDOBtn = FlatToolButton("MemoUNDOBtn", "元に戻す", "メモの変更を元に戻します。", EdBar);
    Btn_MemoEdit = FlatToolButton("Btn_MemoEdit", "編集", "メモ欄を編集モ－ドで", EdBar);
    CopyCheckBtn = new QCheckBox("Ck", EdBar);
    CopyCheckBtn->setObjectName("CopyCheckBtn");
    CopyCheckBtn->setToolTip("チェックでメモ欄にタイトル");
    SpinEdit1 = new QSpinBox(EdBar);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(kZoomMin, kZoomMax);
    SpinEdit1->setToolTip("メモの文字の大きさ");
    for (QWidget* w : std::initializer_list<QWidget*>{Btn_MemoDayPls, Btn_Lbox2Memo, Btn_MemoClear,
                                                      Btn_LboxClear, MemoUNDOBtn, Btn_MemoEdit,
                                                      CopyCheckBtn})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(SpinEdit1);
    root->addWidget(EdBar);

    auto* body = new QHBoxLayout;
    body->setSpacing(2);
    CkBox = new QListWidget(this);
    CkBox->setObjectName("CkBox");
    CkBox->setFixedWidth(200);
    BMemo = new QPlainTextEdit(this);
    BMemo->setObjectName("BMemo");
    BMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    body->addWidget(CkBox);
    body->addWidget(BMemo, 1);
    root->addLayout(body, 1);

    connect(TabContL, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab < 0 || tab == tab_) return;
        if (!busy_) TabStore();  // the tab left keeps its edits
        TabSet(tab);
    });
    connect(CkBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { CkBoxClick(item); });
    connect(Btn_MemoDayPls, &QToolButton::clicked, this, [this] { MemoDayPls(); });
    connect(Btn_Lbox2Memo, &QToolButton::clicked, this, [this] { Btn_Lbox2MemoClick(); });
    connect(Btn_MemoClear, &QToolButton::clicked, this, [this] { Btn_MemoClearClick(); });
    connect(Btn_LboxClear, &QToolButton::clicked, this, [this] { Btn_LboxClearClick(); });
    connect(MemoUNDOBtn, &QToolButton::clicked, this, [this] { MemoUNDOBtnClick(); });
    connect(Btn_MemoEdit, &QToolButton::clicked, this, [this] { Btn_MemoEditClick(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int size) { ZoomSet(size); });
}

// --- Entries ------------------------------------------------------------------

void TByourekiFm::Frame_DispInit(bool showBar) {
    busy_ = true;
    EdBar->setVisible(showBar);
    entries_ = Entries{};
    TabSet(0);
    busy_ = false;
}

void TByourekiFm::ByouKoz_Write(const Entries& entries) {
    busy_ = true;
    entries_ = entries;
    TabSet(0);
    busy_ = false;
}

void TByourekiFm::ByouKoz_Read(Entries& entries) {
    TabStore();
    entries = entries_;
}

void TByourekiFm::TabStore() {
    TByouKoz& entry = entries_[static_cast<std::size_t>(tab_)];
    // Bits of items the list does not show (it is shorter than when they
    // were ticked) are kept, not cleared.
    const int shown = std::min(CkBox->count(), kCheckBitItems);
    const std::uint32_t mask = shown >= 32 ? ~0u : ((1u << shown) - 1u);
    entry.bits = static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(CheckListToBits(CkBox)) & mask) |
        (static_cast<std::uint32_t>(entry.bits) & ~mask));
    entry.memo = Std(MemoCommaText(*BMemo));
}

void TByourekiFm::TabSet(int tab) {
    if (tab < 0 || tab >= kTabCount) return;
    const bool wasBusy = busy_;
    busy_ = true;
    tab_ = tab;
    TabContL->setCurrentIndex(tab);
    ItemsLoad(tab);
    const TByouKoz& entry = entries_[static_cast<std::size_t>(tab)];
    CheckListFromBits(CkBox, entry.bits);
    MemoSetCommaText(*BMemo, Q(entry.memo));
    MemoScrollToEnd(BMemo);
    busy_ = wasBusy;
}

void TByourekiFm::ItemsLoad(int tab) {
    CkBox->clear();
    const std::vector<std::string> items = CommaTextSplit(ByourekiItems(state_.defaults, tab));
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = new QListWidgetItem(Q(items[i]), CkBox);
        // The bit set has room for the first 31 items only; the rest are
        // shown but can't be ticked, so no tick is ever lost on storing.
        if (static_cast<int>(i) < kCheckBitItems) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        }
    }
}

// --- Memo ---------------------------------------------------------------------

void TByourekiFm::MemoLineAdd(const QString& line) {
    BMemo->appendPlainText(line);
    MemoScrollToEnd(BMemo);
}

void TByourekiFm::MemoDayPls() { MemoLineAdd(Q(NowTextNum(1))); }

void TByourekiFm::Btn_Lbox2MemoClick() {
    MemoDayPls();
    QStringList ticked;
    CheckListCheckedItems(CkBox, ticked, true);
    for (const QString& caption : ticked) MemoLineAdd(caption);
}

void TByourekiFm::CkBoxClick(QListWidgetItem* item) {
    if (busy_ || !item || !CopyCheckBtn->isChecked()) return;
    if (item->checkState() == Qt::Checked) MemoLineAdd(item->text());
}

void TByourekiFm::Btn_MemoClearClick() {
    // As an edit rather than clear(), which would also forget the undo step.
    QTextCursor cursor(BMemo->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void TByourekiFm::Btn_LboxClearClick() {
    if (!lboxClearOn_) return;
    busy_ = true;  // unticking adds nothing to the memo
    CheckListClear(CkBox);
    busy_ = false;
}

void TByourekiFm::MemoUNDOBtnClick() { BMemo->undo(); }

void TByourekiFm::Btn_MemoEditClick() {
    if (!memoEditor_) return;
    QStringList lines = BMemo->toPlainText().split('\n');
    if (!memoEditor_(lines, window())) return;
    // As one edit, so the undo button takes the editor's change back.
    QTextCursor cursor(BMemo->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(lines.join('\n'));
    MemoScrollToEnd(BMemo);
}

void TByourekiFm::ZoomSet(int size) {
    size = std::clamp(size, kZoomMin, kZoomMax);
    QFont font = BMemo->font();
    font.setPointSize(size);
    BMemo->setFont(font);
    if (SpinEdit1->value() != size) SpinEdit1->setValue(size);  // comes back here once
}

int TByourekiFm::Zoom() const { return SpinEdit1->value(); }

void TByourekiFm::CheckListWidthSet(int width) { CkBox->setFixedWidth(std::max(width, 40)); }

int TByourekiFm::CheckListWidth() const { return CkBox->maximumWidth(); }

void TByourekiFm::SettingsRead() {
    namespace k = settings_keys;
    CheckListWidthSet(IniReadInt(k::kByrekiFm, k::kByrekiCkBox, k::kByrekiCkBoxDefault));
    ZoomSet(IniReadInt(k::kByrekiFm, k::kSpinEdit1, k::kSpinEdit1Default));
}

void TByourekiFm::SettingsWrite() const {
    namespace k = settings_keys;
    IniWriteInt(k::kByrekiFm, k::kByrekiCkBox, CheckListWidth());
    IniWriteInt(k::kByrekiFm, k::kSpinEdit1, Zoom());
}

}  // namespace santei::ui
