#include "screens/shared/ry_mokuhyou_sub_f.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/codepage.h"
#include "common/comma_text.h"
#include "common/folders.h"
#include "common/settings_keys.h"
#include "register/qt_text.h"
#include "ui/dfn_topics.h"
#include "ui/dialogs.h"
#include "ui/karada_pictures.h"
#include "ui/pointer.h"
#include "ui/screen_seam.h"
#include "ui/settings_binding.h"

namespace santei::ui {

namespace k = santei::settings_keys;

namespace {

// Pages in the order of the page control; "目標量の設定" is never asked for.
enum Page { kPageActivity, kPageBody, kPageMetabo, kPageTarget, kPageDishes };

struct PageInfo {
    const char* caption;
    const char* objectName;
};
constexpr PageInfo kPages[] = {
    {"  身体活動レベル", "KyoudoPage"}, {"  身体測定", "SokuteiPage"},
    {"  メタボリックシンドロ－ム", "MetaboPage"}, {"  目標量の設定", "MokuhyouPage"},
    {"料理例", "RyouriPage"},
};

int PageOfMode(int mode) {
    switch (mode) {
    case kModeBody: return kPageBody;
    case kModeMetabo: return kPageMetabo;
    case kModeDishes: return kPageDishes;
    default: return kPageActivity;
    }
}

struct ActivityItem {
    const char* caption;
    const char* description;
};
constexpr ActivityItem kActivityItems[] = {
    {"低い（Ⅰ）　1.50", "生活の大部分が座位で、静的な活動が中心の場合"},
    {"普通（Ⅱ）　1.75",
     "座位中心の仕事だが、職場内での移動や立位での作業・接客等、あるいは通勤・買物・家事、"
     "軽いスポーツ等のいずれかを含む場合"},
    {"高い（Ⅲ）　2.00",
     "移動や立位の多い仕事への従事者。あるいは、スポーツなど余暇における活発な運動習慣を"
     "もっている場合"},
};

QTextEdit* Pane(QWidget* parent, const char* name) {
    auto* pane = new QTextEdit(parent);
    pane->setObjectName(name);
    pane->setReadOnly(true);
    return pane;
}

constexpr int kRowsPerTable = 6;

constexpr SettingBinding kSettings[] = {
    {k::kRy_MokuhyouSubF, k::kSpinEdit, "SpinEdit", SettingKind::Int,
     {.number = k::kSpinEditDefault}},
};

}  // namespace

DishTables DishTablesRead(const QString& path) {
    DishTables tables;
    const TextFileRead read = ReadCp932Lines(Std(path));
    if (!read.ok) return tables;
    tables.ok = true;
    std::size_t line = 1;  // the first line is the file's title
    for (auto& rows : tables.rows) {
        for (int r = 0; r < kRowsPerTable && line < read.lines.size(); ++r, ++line)
            rows.push_back(Q(read.lines[line]).split(','));
        ++line;  // the line between two tables
    }
    return tables;
}

TRy_MokuhyouSubF::TRy_MokuhyouSubF(EngineState& state, int mode, int servingRow, QWidget* parent)
    : reports::ScreenDialog({kMokuhyouFormName, "参考"}, parent), state_(state), mode_(mode) {
    setObjectName("TRy_MokuhyouSubF");
    setWindowFlag(Qt::FramelessWindowHint, true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    TitlePnL_ = new QFrame(this);
    TitlePnL_->setObjectName("TitlePnL");
    TitlePnL_->setStyleSheet("#TitlePnL { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                             " stop:0 #3f64b4, stop:1 #a9c1ee); }"
                             "#HeaderLbl { color: white; font-size: 13pt; font-weight: bold; }");
    TitlePnL_->setCursor(Qt::SizeAllCursor);
    TitlePnL_->installEventFilter(this);
    auto* title = new QHBoxLayout(TitlePnL_);
    title->setContentsMargins(8, 4, 8, 4);
    HeaderLbl_ = new QLabel(TitlePnL_);
    HeaderLbl_->setObjectName("HeaderLbl");
    title->addWidget(HeaderLbl_, 1);
    auto* zoomLbl = new QLabel(QString::fromUtf8("文字"), TitlePnL_);
    zoomLbl->setStyleSheet("QLabel { color: white; }");
    title->addWidget(zoomLbl);
    SpinEdit_ = new QSpinBox(TitlePnL_);
    SpinEdit_->setObjectName("SpinEdit");
    SpinEdit_->setRange(5, 15);
    title->addWidget(SpinEdit_);
    ModoruBtn_ = new QPushButton(QString::fromUtf8("戻る"), TitlePnL_);
    ModoruBtn_->setObjectName("ModoruBtn");
    title->addWidget(ModoruBtn_);
    root->addWidget(TitlePnL_);

    PageCtl_ = new QTabWidget(this);
    PageCtl_->setObjectName("PageCtl");
    PageCtl_->addTab(BuildActivityPage(), QString::fromUtf8(kPages[kPageActivity].caption));
    PageCtl_->addTab(BuildBodyPage(), QString::fromUtf8(kPages[kPageBody].caption));
    PageCtl_->addTab(BuildMetaboPage(), QString::fromUtf8(kPages[kPageMetabo].caption));
    auto* target = new QWidget(PageCtl_);
    target->setObjectName(kPages[kPageTarget].objectName);
    PageCtl_->addTab(target, QString::fromUtf8(kPages[kPageTarget].caption));
    PageCtl_->addTab(BuildDishPage(), QString::fromUtf8(kPages[kPageDishes].caption));
    root->addWidget(PageCtl_, 1);

    const int page = PageOfMode(mode_);
    for (int i = 0; i < PageCtl_->count(); ++i) PageCtl_->setTabVisible(i, i == page);
    PageCtl_->setCurrentIndex(page);
    HeaderLbl_->setText(PageCtl_->tabText(page).trimmed());

    connect(ModoruBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpinEdit_, &QSpinBox::valueChanged, this, &TRy_MokuhyouSubF::ZoomSet);

    if (page == kPageBody) {
        DfnTopicLoad(kMokuhyouDfnFile, QString::fromUtf8("体重測定"), TaijyuRedit_);
        DfnTopicLoad(kMokuhyouDfnFile, QString::fromUtf8("ＢＭＩ"), BmiRedit_);
        DfnTopicLoad(kMokuhyouDfnFile, QString::fromUtf8("腹囲測定"), FukuiRedit_);
    } else if (page == kPageMetabo) {
        DfnTopicLoad(kMokuhyouDfnFile, QString::fromUtf8("メタボリック"), MetaboRedit_);
    } else if (page == kPageDishes) {
        DishTablesShow();
        const int row = servingRow >= 0 && servingRow < int(kEnergyTabs.size()) ? servingRow : 0;
        EnergyTab_->setCurrentIndex(row);
        EnergyTabLoad(row);
        connect(EnergyTab_, &QTabBar::currentChanged, this, &TRy_MokuhyouSubF::EnergyTabLoad);
    }
    SettingsLoad(*this, kSettings);  // the spin box keeps a stored value within 5..15
    ZoomSet(SpinEdit_->value());
    resize(760, page == kPageActivity ? 470 : 620);
    // the placement is kept for all modes; the five tables need room of their own
    if (page == kPageDishes) setMinimumSize(1100, 660);
}

QWidget* TRy_MokuhyouSubF::BuildActivityPage() {
    auto* page = new QWidget(this);
    page->setObjectName(kPages[kPageActivity].objectName);
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(page);
        button->setObjectName(QString("KyoudoBtn%1").arg(i));
        button->setMinimumHeight(104);
        auto* row = new QHBoxLayout(button);
        auto* picture = new QLabel(button);
        picture->setPixmap(KaradaPicture(15 + i, 84, devicePixelRatioF()));
        row->addWidget(picture);
        auto* texts = new QVBoxLayout;
        auto* caption = new QLabel(QString::fromUtf8(kActivityItems[i].caption), button);
        caption->setObjectName(QString("KyoudoLbl%1").arg(i));
        caption->setStyleSheet("QLabel { font-size: 13pt; font-weight: bold; color: #1d3f86; }");
        auto* description = new QLabel(QString::fromUtf8(kActivityItems[i].description), button);
        description->setWordWrap(true);
        texts->addWidget(caption);
        texts->addWidget(description, 1);
        row->addLayout(texts, 1);
        layout->addWidget(button);
        KyoudoBtn_[i] = button;
        connect(button, &QPushButton::clicked, this, [this, i] {
            result_ = i;
            accept();
        });
    }
    layout->addStretch(1);
    return page;
}

QWidget* TRy_MokuhyouSubF::BuildBodyPage() {
    auto* page = new QWidget(this);
    page->setObjectName(kPages[kPageBody].objectName);
    auto* layout = new QVBoxLayout(page);
    TaijyuRedit_ = Pane(page, "TaijyuRedit");
    BmiRedit_ = Pane(page, "BmiRedit");
    FukuiRedit_ = Pane(page, "FukuiRedit");
    for (QTextEdit* pane : {TaijyuRedit_, BmiRedit_, FukuiRedit_}) layout->addWidget(pane, 1);
    return page;
}

QWidget* TRy_MokuhyouSubF::BuildMetaboPage() {
    auto* page = new QWidget(this);
    page->setObjectName(kPages[kPageMetabo].objectName);
    auto* layout = new QVBoxLayout(page);
    MetaboRedit_ = Pane(page, "MetaboRedit");
    layout->addWidget(MetaboRedit_);
    return page;
}

QWidget* TRy_MokuhyouSubF::BuildDishPage() {
    auto* page = new QWidget(this);
    page->setObjectName(kPages[kPageDishes].objectName);
    auto* layout = new QVBoxLayout(page);
    auto* tables = new QHBoxLayout;
    for (std::size_t t = 0; t < DishSg_.size(); ++t) {
        auto* column = new QVBoxLayout;
        auto* caption = new QLabel(QString::fromUtf8(kDishTableCaptions[t]), page);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet("QLabel { background: #e4ecfb; font-weight: bold; padding: 2px; }");
        column->addWidget(caption);
        auto* grid = new QTableWidget(page);
        grid->setObjectName(QString("Sg%1").arg(t + 1));
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setWordWrap(true);
        grid->setMinimumHeight(190);
        QFont small = grid->font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        grid->setFont(small);
        column->addWidget(grid, 1);
        tables->addLayout(column, 1);  // the five share the width equally
        DishSg_[t] = grid;
    }
    layout->addLayout(tables, 2);
    EnergyTab_ = new QTabBar(page);
    EnergyTab_->setObjectName("EnergyTab");
    for (const char* tab : kEnergyTabs) EnergyTab_->addTab(QString::fromUtf8(tab));
    layout->addWidget(EnergyTab_);
    RyouriRedit_ = Pane(page, "RyouriRedit");
    layout->addWidget(RyouriRedit_, 3);
    return page;
}

void TRy_MokuhyouSubF::DishTablesShow() {
    const QString path = Q(Folders().BTextFolder) + "/" + QString::fromUtf8(kDishFile);
    const DishTables tables = DishTablesRead(path);
    if (!tables.ok) {
        MsgInfo(QString::fromUtf8(",料理例の表を読めません。,") + Q(CommaFreeText(Std(path))) + ",");
        return;
    }
    for (std::size_t t = 0; t < DishSg_.size(); ++t) {
        QTableWidget* grid = DishSg_[t];
        const auto& rows = tables.rows[t];
        int columns = 0;
        for (const QStringList& row : rows) columns = std::max(columns, int(row.size()));
        grid->setRowCount(int(rows.size()));
        grid->setColumnCount(columns);
        for (int r = 0; r < int(rows.size()); ++r) {
            for (int c = 0; c < int(rows[r].size()); ++c) {
                auto* item = new QTableWidgetItem(rows[r][c].trimmed());
                if (r == 0) {
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                    item->setBackground(QColor(0xf3, 0xf6, 0xfd));
                }
                if (c > 0) item->setTextAlignment(Qt::AlignCenter);
                grid->setItem(r, c, item);
            }
        }
        // the dish and its amount share the width and wrap; the servings
        // column takes what its numbers need
        if (columns > 1)
            grid->horizontalHeader()->setSectionResizeMode(columns - 1, QHeaderView::ResizeToContents);
    }
}

void TRy_MokuhyouSubF::EnergyTabLoad(int index) {
    if (index < 0 || index >= int(kEnergyTabs.size())) return;
    if (!DfnTopicLoad(kMokuhyouDfnFile, QString::fromUtf8(kEnergyTabs[index]), RyouriRedit_))
        RyouriRedit_->clear();  // a missing section leaves the pane empty
}

std::vector<QTextEdit*> TRy_MokuhyouSubF::Panes() const {
    return {TaijyuRedit_, BmiRedit_, FukuiRedit_, MetaboRedit_, RyouriRedit_};
}

void TRy_MokuhyouSubF::ZoomSet(int value) {
    if (SpinEdit_->value() != value) SpinEdit_->setValue(value);  // comes back here
    for (QTextEdit* pane : Panes()) TextPaneZoomSet(pane, value * 10);
}

void TRy_MokuhyouSubF::FirstShow() {
    if (PageOfMode(mode_) != kPageActivity) {
        MouseToControl(ModoruBtn_, 3, 1);
        return;
    }
    const std::uint8_t level = state_.KnjShare.Kyoudo;
    MouseToControl(KyoudoBtn_[level <= 2 ? level : 0], 3, 1);
}

void TRy_MokuhyouSubF::BorderToggle() {
    const bool frameless = windowFlags() & Qt::FramelessWindowHint;
    const bool visible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, !frameless);
    if (visible) show();  // changing the flags hides the window
}

bool TRy_MokuhyouSubF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TitlePnL_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                dragging_ = true;
                dragStart_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
            }
            return true;
        }
        case QEvent::MouseMove:
            if (dragging_)
                move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragStart_);
            return true;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        case QEvent::MouseButtonDblClick:
            dragging_ = false;
            BorderToggle();
            return true;
        default:
            break;
        }
    }
    return reports::ScreenDialog::eventFilter(watched, event);
}

void TRy_MokuhyouSubF::done(int result) {
    SettingsStore(*this, kSettings);
    reports::ScreenDialog::done(result);
}

int MokuhyouSub_Show(EngineState& state, int mode, int servingRow, QWidget* owner) {
    TRy_MokuhyouSubF form(state, mode, servingRow, owner);
    ScreenExec(form);
    return form.Result();
}

}  // namespace santei::ui
