#include "register/register_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

#include "common/format.h"
#include "register/qt_text.h"
#include "register/td_m1.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

QSqlDatabase Db(const TD_M1& module) { return QSqlDatabase::database(Q(module.connectionName()), false); }

long long CountOf(const QSqlDatabase& db, const TableDef& def) {
    QSqlQuery q = Run(db, "SELECT COUNT(*) FROM " + SqlName(def.name), {});
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The rows of a table go over many to a statement: one round trip to the
// server per batch instead of per row (a register of 10,000 persons holds
// about a hundred thousand rows). The server takes at most 65,535 bound
// values in one statement.
constexpr int kValuesPerStatement = 30000;

// An insert of `rows` rows of the table, identities as given.
QSqlQuery PreparedInsert(const QSqlDatabase& to, const TableDef& def, int rows) {
    std::string names, row;
    for (const auto& c : def.columns) {
        names += (names.empty() ? "" : ", ") + SqlName(c.name);
        row += row.empty() ? "(?" : ", ?";
    }
    row += ")";
    std::string values;
    for (int i = 0; i < rows; ++i) values += (i ? ", " : "") + row;
    QSqlQuery insert(to);
    if (!insert.prepare(Q("INSERT INTO " + SqlName(def.name) + " (" + names +
                          ") OVERRIDING SYSTEM VALUE VALUES " + values)))
        register_detail::Fail(insert);
    return insert;
}

using Rows = std::vector<std::vector<QVariant>>;

// Stores the rows; a RegisterError naming the row the server refused.
void InsertRows(const QSqlDatabase& to, const TableDef& def, const Rows& rows, QSqlQuery& insert) {
    Run(to, "SAVEPOINT copy_batch", {});
    int at = 0;
    for (const auto& row : rows)
        for (const auto& value : row) insert.bindValue(at++, value);
    if (insert.exec()) {
        Run(to, "RELEASE SAVEPOINT copy_batch", {});
        return;
    }
    // One row of the batch does not fit: row by row, to name it.
    Run(to, "ROLLBACK TO SAVEPOINT copy_batch", {});
    QSqlQuery single = PreparedInsert(to, def, 1);
    for (const auto& row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) single.bindValue(i, row[i]);
        if (!single.exec()) {
            const std::string why = Std(single.lastError().text());
            // Back to a usable transaction, so that the statements can be
            // freed before the caller rolls the whole copy back.
            Run(to, "ROLLBACK TO SAVEPOINT copy_batch", {});
            throw RegisterError(Format("%s 表の %s 番の行をコピーできません。", def.name,
                                       row[0].toString().toStdString()) + why);
        }
    }
    throw RegisterError(Format("%s 表の行をコピーできません。", def.name) + Std(insert.lastError().text()));
}

// Every row of the table, identity included, in the order they were added.
void CopyTable(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def) {
    std::string names;
    for (const auto& c : def.columns) names += (names.empty() ? "" : ", ") + SqlName(c.name);
    QSqlQuery read = Run(from, "SELECT " + names + " FROM " + SqlName(def.name) + " ORDER BY " +
                                   SqlName(def.columns[0].name),
                         {});
    const int columns = static_cast<int>(def.columns.size());
    const int perBatch = std::max(1, kValuesPerStatement / columns);
    QSqlQuery full = PreparedInsert(to, def, perBatch);
    Rows batch;
    batch.reserve(static_cast<std::size_t>(perBatch));
    while (read.next()) {
        std::vector<QVariant> row(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) row[static_cast<std::size_t>(i)] = read.value(i);
        batch.push_back(std::move(row));
        if (static_cast<int>(batch.size()) == perBatch) {
            InsertRows(to, def, batch, full);
            batch.clear();
        }
    }
    if (!batch.empty()) {
        QSqlQuery rest = PreparedInsert(to, def, static_cast<int>(batch.size()));
        InsertRows(to, def, batch, rest);
    }
    // New rows on the server go on after the highest identity copied.
    const std::string key = SqlName(def.columns[0].name);
    Run(to, "SELECT setval(pg_get_serial_sequence('" + SqlName(def.name) + "', '" +
                Std(Q(def.columns[0].name).toLower()) + "'), COALESCE(MAX(" + key + "), 0) + 1, false) FROM " +
                SqlName(def.name),
        {});
}

}  // namespace

std::vector<TableCount> RegisterCopyToServer(const std::string& folder, const RegisterServer& to,
                                             FolderAsker& asker, SettingsPort& settings) {
    if (!QFileInfo::exists(QDir(Q(folder)).filePath(kDatabaseFileName)))
        throw RegisterError(Format("%s にはデータベースがありません。", folder));
    TD_M1 source(settings, asker, DatabasePlaces{});
    source.MyDatabaseConnect(folder);
    TD_M1 target(settings, asker, DatabasePlaces{});
    target.ServerConnect(to);
    const QSqlDatabase from = Db(source);
    const QSqlDatabase into = Db(target);
    for (const auto& def : TableDefs())
        if (CountOf(into, def) != 0)
            throw RegisterError(Format("コピー先 %s の %s 表は空ではありません。", to.describe(), def.name) +
                                "空のデータベースを指定して下さい。");

    Run(into, "BEGIN", {});
    try {
        for (const auto& def : TableDefs()) CopyTable(from, into, def);
        Run(into, "COMMIT", {});
    } catch (...) {
        QSqlQuery(into).exec("ROLLBACK");
        throw;
    }
    // The server's statistics still say the tables are empty until its
    // background analysis comes round; until then it would plan the first
    // searches of the moved register (the greatest code of a month) as for
    // a handful of rows. A refusal here (another owner) costs only speed.
    for (const auto& def : TableDefs()) QSqlQuery(into).exec(Q("ANALYZE " + SqlName(def.name)));
    std::vector<TableCount> counts;
    for (const auto& def : TableDefs()) {
        counts.push_back({def.name, CountOf(from, def), CountOf(into, def)});
        if (counts.back().from != counts.back().to)
            throw RegisterError(Format("%s 表の行数が合いません。(コピー元 %s 行、コピー先 %s 行)", def.name,
                                       std::to_string(counts.back().from),
                                       std::to_string(counts.back().to)));
    }
    return counts;
}

}  // namespace santei
