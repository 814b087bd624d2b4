#include "register/register_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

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

// Every row of the table, identity included, in the order they were added.
void CopyTable(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def) {
    std::string names, marks;
    for (const auto& c : def.columns) {
        names += (names.empty() ? "" : ", ") + SqlName(c.name);
        marks += marks.empty() ? "?" : ", ?";
    }
    QSqlQuery rows = Run(from, "SELECT " + names + " FROM " + SqlName(def.name) + " ORDER BY " +
                                   SqlName(def.columns[0].name),
                         {});
    QSqlQuery insert(to);
    if (!insert.prepare(Q("INSERT INTO " + SqlName(def.name) + " (" + names + ") OVERRIDING SYSTEM VALUE VALUES (" +
                          marks + ")")))
        register_detail::Fail(insert);
    while (rows.next()) {
        for (int i = 0; i < static_cast<int>(def.columns.size()); ++i)
            insert.bindValue(i, rows.value(i));
        if (!insert.exec())
            throw RegisterError(Format("%s 表の %s 番の行をコピーできません。", def.name,
                                       rows.value(0).toString().toStdString()) +
                                Std(insert.lastError().text()));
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
