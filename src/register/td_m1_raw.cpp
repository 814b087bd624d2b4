// The raw view of a person's rows: every column as text, and single cells
// written through bound statements.
#include "common/format.h"
#include "register/column_text.h"
#include "register/qt_text.h"
#include "register/td_m1.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

}  // namespace

TD_M1::RawRows TD_M1::Tb_RowsWhere(TableId t, const std::string& column, const std::string& value) {
    RequireConnection();
    RawRows out;
    if (value.empty()) return out;
    const TableDef& def = Table(t);
    Where w;
    AddFilter(w, def, TableFilter{column, value, false, false});
    std::string columns;
    for (const auto& c : def.columns) columns += (columns.empty() ? "" : ", ") + SqlName(c.name);
    const std::string key = SqlName(def.columns[0].name);
    QSqlQuery q = Run(Db(),
                      "SELECT " + columns + " FROM " + SqlName(def.name) + w.sql + " ORDER BY " + key,
                      w.binds);
    while (q.next()) {
        RowTexts row(def.columns.size());
        for (std::size_t i = 0; i < def.columns.size(); ++i)
            row[i] = StoredToText(def.columns[i], q.value(static_cast<int>(i)));
        out.ids.push_back(q.value(0).toLongLong());
        out.rows.push_back(std::move(row));
    }
    return out;
}

void TD_M1::Tb_CellWrite(TableId t, long long id, int column, const std::string& text) {
    const TableDef& def = Table(t);
    if (column <= 0 || column >= static_cast<int>(def.columns.size()))
        throw RegisterError(Format("%s 表のこの欄は書き換えられません。", def.name));
    const ColumnDef& c = def.columns[static_cast<std::size_t>(column)];
    const QVariant value = TextToStored(c, text);
    if (c.required && value.isNull())
        throw RegisterError(Format("%s 欄は空にできません。", c.name));
    Transaction tx(*this);
    QSqlQuery q = Run(Db(),
                      "UPDATE " + SqlName(def.name) + " SET " + SqlName(c.name) + " = ? WHERE " +
                          SqlName(def.columns[0].name) + " = ?",
                      {value, QVariant(id)});
    if (q.numRowsAffected() != 1) throw RegisterError("この行はもうありません。");
    q.finish();
    tx.commit();
    if (t == TableId::Kdata) KnjListDirty = true;
}

bool TD_M1::Tb_RowDelete(TableId t, long long id) {
    const TableDef& def = Table(t);
    Transaction tx(*this);
    QSqlQuery q = Run(Db(),
                      "DELETE FROM " + SqlName(def.name) + " WHERE " + SqlName(def.columns[0].name) +
                          " = ?",
                      {QVariant(id)});
    const bool gone = q.numRowsAffected() == 1;
    q.finish();
    tx.commit();
    // The views show afresh from their first row.
    State(t).inserting = false;
    SetCurrent(t, -1);
    if (t == TableId::Kdata) KnjListDirty = true;
    return gone;
}

}  // namespace santei
