#include "register/register_copy_rows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <charconv>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/json_text.h"
#include "register/qt_text.h"
#include "register/register_error.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

// The rows go over a batch at a time as ONE bound value, a JSON array of
// row objects that the server unpacks into the table's row type. Bound one
// by one, the million values of a register of 10,000 persons cost far more
// on the way out than the server's work; a batch per statement keeps the
// round trips few.
constexpr std::size_t kBatchBytes = 1 << 20;

std::string ColumnList(const TableDef& def) {
    std::string names;
    for (const auto& c : def.columns) names += (names.empty() ? "" : ", ") + SqlName(c.name);
    return names;
}

QSqlQuery Prepared(const QSqlDatabase& db, const std::string& sql) {
    QSqlQuery q(db);
    if (!q.prepare(Q(sql))) register_detail::Fail(q);
    return q;
}

QSqlQuery BatchInsert(const QSqlDatabase& to, const TableDef& def) {
    const std::string names = ColumnList(def);
    return Prepared(to, "INSERT INTO " + SqlName(def.name) + " (" + names + ") OVERRIDING SYSTEM VALUE SELECT " +
                            names + " FROM json_populate_recordset(NULL::" + SqlName(def.name) +
                            ", CAST(? AS json))");
}

QSqlQuery RowInsert(const QSqlDatabase& to, const TableDef& def) {
    std::string marks;
    for (std::size_t i = 0; i < def.columns.size(); ++i) marks += i ? ", ?" : "?";
    return Prepared(to, "INSERT INTO " + SqlName(def.name) + " (" + ColumnList(def) +
                            ") OVERRIDING SYSTEM VALUE VALUES (" + marks + ")");
}

// A stored value as the text its column's type reads on the server: every
// value goes as a JSON string, so each column's own input rules apply, as
// for a bound value. Numbers keep every digit (the shortest text that reads
// back as the same number).
void AppendValue(std::string& out, const QVariant& value) {
    if (value.isNull()) {
        out += "null";
        return;
    }
    char buffer[32];
    std::to_chars_result end{};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: end = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble()); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        end = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
        break;
    default: {
        const QByteArray text = value.toString().toUtf8();
        AppendJsonString(out, std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        return;
    }
    }
    AppendJsonString(out, std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer)));
}

// The rows of a batch that the server refused, one by one: the first it
// refuses is named. Nothing of the batch stays.
[[noreturn]] void NameRefusedRow(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def,
                                 const QVariant& first, const QVariant& last, const QString& batchError) {
    const std::string key = SqlName(def.columns[0].name);
    QSqlQuery rows = Run(from, "SELECT " + ColumnList(def) + " FROM " + SqlName(def.name) + " WHERE " + key +
                                   " BETWEEN ? AND ? ORDER BY " + key,
                         {first, last});
    QSqlQuery single = RowInsert(to, def);
    std::string refused;
    while (refused.empty() && rows.next()) {
        for (int i = 0; i < static_cast<int>(def.columns.size()); ++i) single.bindValue(i, rows.value(i));
        if (!single.exec())
            refused = Format("%s 表の %s 番の行をコピーできません。", def.name, Std(rows.value(0).toString())) +
                      Std(single.lastError().text());
    }
    // Back to a usable transaction, so that the statements can be freed
    // before the caller rolls the whole copy back.
    Run(to, "ROLLBACK TO SAVEPOINT copy_batch", {});
    if (refused.empty()) refused = Format("%s 表の行をコピーできません。", def.name) + Std(batchError);
    throw RegisterError(refused);
}

class Batch {
public:
    Batch(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def, const CodeChanges& changes)
        : from_(from), to_(to), def_(def), insert_(BatchInsert(to, def)), changes_(changes) {
        // The server's column names are plain lower-case letters in double
        // quotes, which is also how JSON writes them as keys.
        for (std::size_t i = 0; i < def.columns.size(); ++i) {
            keys_.push_back(SqlName(def.columns[i].name) + ":");
            if (def.columns[i].name == changes.codeColumn) codeIndex_ = static_cast<int>(i);
        }
    }
    void Add(const QSqlQuery& row) {
        text_ += rows_ ? ",{" : "[{";
        const std::string* newCode = nullptr;
        if (changes_.newCodes && codeIndex_ >= 0) {
            const auto found = changes_.newCodes->find(row.value(0).toLongLong());
            if (found != changes_.newCodes->end()) newCode = &found->second;
        }
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (i) text_ += ',';
            text_ += keys_[i];
            if (newCode && static_cast<int>(i) == codeIndex_)
                AppendJsonString(text_, *newCode);
            else
                AppendValue(text_, row.value(static_cast<int>(i)));
        }
        text_ += '}';
        if (rows_++ == 0) first_ = row.value(0);
        last_ = row.value(0);
        if (text_.size() >= kBatchBytes) Send();
    }
    void Send() {
        if (rows_ == 0) return;
        text_ += ']';
        Run(to_, "SAVEPOINT copy_batch", {});
        insert_.bindValue(0, QString::fromUtf8(text_.data(), static_cast<qsizetype>(text_.size())));
        if (!insert_.exec()) {
            Run(to_, "ROLLBACK TO SAVEPOINT copy_batch", {});
            NameRefusedRow(from_, to_, def_, first_, last_, insert_.lastError().text());
        }
        Run(to_, "RELEASE SAVEPOINT copy_batch", {});
        text_.clear();
        rows_ = 0;
    }

private:
    const QSqlDatabase& from_;
    const QSqlDatabase& to_;
    const TableDef& def_;
    QSqlQuery insert_;
    const CodeChanges& changes_;
    int codeIndex_ = -1;
    std::vector<std::string> keys_;
    std::string text_;
    int rows_ = 0;
    QVariant first_, last_;
};

}  // namespace

void CopyTableRows(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def,
                   const CodeChanges& changes) {
    const std::string key = SqlName(def.columns[0].name);
    QSqlQuery read = Run(from, "SELECT " + ColumnList(def) + " FROM " + SqlName(def.name) + " ORDER BY " + key, {});
    Batch batch(from, to, def, changes);
    while (read.next()) batch.Add(read);
    batch.Send();
    // New rows on the server go on after the highest identity copied.
    Run(to, "SELECT setval(pg_get_serial_sequence('" + SqlName(def.name) + "', '" +
                Std(Q(def.columns[0].name).toLower()) + "'), COALESCE(MAX(" + key + "), 0) + 1, false) FROM " +
                SqlName(def.name),
        {});
}

}  // namespace santei
