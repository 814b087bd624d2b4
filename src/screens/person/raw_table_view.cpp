#include "screens/person/raw_table_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "common/comma_text.h"
#include "common/format.h"
#include "register/qt_text.h"
#include "register/register_error.h"
#include "ui/dialogs.h"
#include "ui/settings_widgets.h"

namespace santei::ui {

QString RawColumnTitle(TableId table, int column) {
    const TableDef& def = Table(table);
    if (column < 0 || column >= static_cast<int>(def.columns.size())) return {};
    const std::string& name = def.columns[static_cast<std::size_t>(column)].name;
    if (table == TableId::K_Msav) {
        static const std::map<std::string, const char*> titles{
            {"Hsday", "変更日"},   {"Taijyu", "目標体重"}, {"Shushoku", "主食"},
            {"Fukusai", "副菜"},   {"Shusai", "主菜"},     {"Milk", "乳製品"},
            {"Fruit", "果実"},     {"Sikou", "嗜好品"},    {"kasi", "菓子"},
            {"Kcal", "熱量"},      {"Salt", "塩"},         {"Water", "水分"},
            {"gr", "重量"},        {"Prot", "たんぱく"},   {"Fat", "脂肪"},
            {"Carbo", "炭水化物"},
        };
        if (auto it = titles.find(name); it != titles.end()) return QString::fromUtf8(it->second);
    }
    return Q(name);
}

TRawTableView::TRawTableView(TableId table, const char* gridName, QWidget* parent)
    : QWidget(parent), table_(table) {
    setObjectName(QString(gridName) + "_View");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* suffix, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString(gridName) + "_" + suffix);
        b->setToolTip(QString::fromUtf8(hint));
        b->setMaximumWidth(64);
        bar->addWidget(b);
        return b;
    };
    first_ = button("First", "|◀", "最初の行");
    prior_ = button("Prior", "◀", "前の行");
    next_ = button("Next", "▶", "次の行");
    last_ = button("Last", "▶|", "最後の行");
    delete_ = button("Delete", "削除", "この行を削除します");
    refresh_ = button("Refresh", "再表示", "最新の内容を表示します");
    bar->addStretch();
    root->addLayout(bar);

    const TableDef& def = Table(table);
    grid_ = new QTableWidget(0, static_cast<int>(def.columns.size()), this);
    grid_->setObjectName(gridName);
    QStringList titles;
    for (int c = 0; c < grid_->columnCount(); ++c) titles << RawColumnTitle(table, c);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(22);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    root->addWidget(grid_, 1);

    connect(grid_, &QTableWidget::cellChanged, this, &TRawTableView::CellEdited);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (loading_ || row == previous) return;
        ButtonsEnable();
        emit CurrentRowChanged(CurrentId());
    });
    connect(first_, &QPushButton::clicked, this, [this] { RowGo(0); });
    connect(prior_, &QPushButton::clicked, this, [this] { RowGo(grid_->currentRow() - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { RowGo(grid_->currentRow() + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { RowGo(grid_->rowCount() - 1); });
    connect(delete_, &QPushButton::clicked, this, [this] { RowDelete(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { emit Changed(); });
    ButtonsEnable();
}

void TRawTableView::WritersSet(CellWriter writer, RowDeleter deleter) {
    writer_ = std::move(writer);
    deleter_ = std::move(deleter);
}

void TRawTableView::RowsSet(const PersonRegister::RawTable& rows) {
    const long long keep = CurrentId();
    const int keepCol = std::max(grid_->currentColumn(), 0);
    rows_ = rows;
    loading_ = true;
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(rows_.rows.size()));
    int current = rows_.rows.empty() ? -1 : 0;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const RowTexts& row = rows_.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < grid_->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(
                Q(static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : ""));
            // The row identity belongs to the database.
            if (c == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(r, c, item);
        }
        if (rows_.ids[static_cast<std::size_t>(r)] == keep) current = r;
    }
    if (current >= 0) grid_->setCurrentCell(current, keepCol);
    loading_ = false;
    ButtonsEnable();
    emit CurrentRowChanged(CurrentId());
}

long long TRawTableView::CurrentId() const {
    const int r = grid_->currentRow();
    if (r < 0 || r >= static_cast<int>(rows_.ids.size())) return 0;
    return rows_.ids[static_cast<std::size_t>(r)];
}

void TRawTableView::WidthsLoad(const std::string& prefix) { GridWidthsLoad(prefix, grid_); }

bool TRawTableView::WidthsSave(const std::string& prefix) const { return GridWidthsSave(prefix, grid_); }

void TRawTableView::RowGo(int row) {
    if (grid_->rowCount() == 0) return;
    row = std::clamp(row, 0, grid_->rowCount() - 1);
    grid_->setCurrentCell(row, std::max(grid_->currentColumn(), 0));
}

void TRawTableView::ButtonsEnable() {
    const int r = grid_->currentRow(), n = grid_->rowCount();
    first_->setEnabled(n > 0 && r > 0);
    prior_->setEnabled(n > 0 && r > 0);
    next_->setEnabled(n > 0 && r < n - 1);
    last_->setEnabled(n > 0 && r < n - 1);
    delete_->setEnabled(n > 0 && r >= 0 && deleter_ != nullptr);
}

void TRawTableView::CellEdited(int row, int col) {
    if (loading_ || row < 0 || row >= static_cast<int>(rows_.rows.size())) return;
    const RowTexts& stored = rows_.rows[static_cast<std::size_t>(row)];
    const std::string before = static_cast<std::size_t>(col) < stored.size() ? stored[static_cast<std::size_t>(col)] : "";
    const std::string typed = Std(grid_->item(row, col)->text());
    if (typed == before) return;
    auto restore = [&] {
        loading_ = true;
        grid_->item(row, col)->setText(Q(before));
        loading_ = false;
    };
    const std::string column = Std(RawColumnTitle(table_, col));
    const bool ok = writer_ && AskOkNo("変更確認",
                                       Q(Format(",%s 欄を,「%s」に,変更しますか？", column,
                                                CommaFreeText(typed))),
                                       11);
    if (!ok) {
        restore();
        return;
    }
    try {
        writer_(table_, rows_.ids[static_cast<std::size_t>(row)], col, typed);
    } catch (const RegisterError& e) {
        restore();
        MsgInfo(Q("," + CommaFreeText(e.what()) + ","));
        return;
    }
    // The rows are shown afresh once the edit has finished: the cell being
    // committed must outlive this handler.
    QMetaObject::invokeMethod(this, [this] { emit Changed(); }, Qt::QueuedConnection);
}

void TRawTableView::RowDelete() {
    const long long id = CurrentId();
    if (id <= 0 || !deleter_) return;
    if (!AskOkNo("削除確認", Q(Format(",,%s 表のこの行を削除して,,よろしいですか？", Table(table_).name)),
                 11))
        return;
    try {
        deleter_(table_, id);
    } catch (const RegisterError& e) {
        MsgInfo(Q("," + CommaFreeText(e.what()) + ","));
    }
    emit Changed();
}

}  // namespace santei::ui
