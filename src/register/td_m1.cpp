// The data module's connection and its table machinery: views, current rows,
// filters, reading and writing rows, transactions.
#include "register/td_m1.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/format.h"
#include "register/column_text.h"
#include "register/qt_text.h"
#include "register/register_health.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

// Two programs on one folder wait this long for each other's saves.
constexpr int kBusyTimeoutMs = 15000;

// A value to compare a column with: texts as typed (never cut, so a longer
// text cannot match a shorter stored one), other kinds as they are stored.
QVariant CompareValue(const ColumnDef& column, const std::string& text, bool numeric) {
    if (numeric) {
        bool ok = false;
        const double v = Q(text).trimmed().toDouble(&ok);
        if (!ok) throw RegisterError(Format("「%s」は数値ではありません。", text));
        return v;
    }
    if (column.kind == ColumnKind::String || column.kind == ColumnKind::Memo) return Q(text);
    return TextToStored(column, text);
}

// "col = ?" for a value, or the empty-column test for an empty one.
std::string Condition(const ColumnDef& column, const QVariant& value,
                      std::vector<QVariant>& binds) {
    const std::string c = SqlName(column.name);
    const bool text = column.kind == ColumnKind::String || column.kind == ColumnKind::Memo;
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return text ? "(" + c + " IS NULL OR " + c + " = '')" : c + " IS NULL";
    binds.push_back(value);
    return c + " = ?";
}

std::string And(const std::string& where, const std::string& condition) {
    return where.empty() ? " WHERE " + condition : where + " AND " + condition;
}

}  // namespace

TableFilter Filter_Text(const std::string& column, const std::string& value, bool numeric) {
    if (value.empty()) return {};
    return {column, value, numeric, false};
}

// --- Connection -----------------------------------------------------------

TD_M1::TD_M1(SettingsPort& settings, FolderAsker& asker, DatabasePlaces places)
    : settings_(settings), asker_(asker), places_(std::move(places)) {}

TD_M1::~TD_M1() {
    if (connection_.empty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(Q(connection_));
}

std::string TD_M1::databaseFile() const {
    if (dbaseDir_.empty() || dialect_ != SqlDialect::SQLite) return {};
    return QDir(Q(dbaseDir_)).filePath(kDatabaseFileName).toStdString();
}

void TD_M1::Cook_DdbBeforeConnect() {
    // The table password belongs to engines that store tables encrypted.
    // SQLite does not use it; it stays here, never shown or logged.
    tablePassword_ = settings_.readStr(kDataModuleSection, kPasswordKey, "");
}

void TD_M1::RequireConnection() const {
    if (connection_.empty()) throw RegisterError("データベースに接続されていません。");
}

QSqlDatabase TD_M1::Db() {
    RequireConnection();
    QSqlDatabase db = QSqlDatabase::database(Q(connection_), false);
    if (dialect_ == SqlDialect::PostgreSQL && transactionDepth_ == 0) ServerRevive(db);
    return db;
}

void TD_M1::MyDatabaseConnect(const std::string& folder) {
    Cook_DdbBeforeConnect();
    if (!FolderExists(folder))
        throw RegisterError(Format("データベースのフォルダ %s がありません。", folder));
    const QString path = QDir(Q(folder)).filePath(kDatabaseFileName);
    if (!QFileInfo::exists(path)) {
        // The register holds personal data: only its owner may read it. The
        // journal SQLite writes beside it takes the same permissions.
        const int fd = ::open(path.toLocal8Bit().constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                              0600);
        if (fd < 0 && errno != EEXIST)
            throw RegisterError(Format("データベースファイル %s を作れません。(%s)",
                                       path.toStdString(), std::strerror(errno)));
        if (fd >= 0) ::close(fd);
    } else {
        // A damaged register is never opened (and so never written to).
        RegisterOpenCheck(folder, asker_);
    }

    const std::string name = register_detail::NextConnectionName();
    std::string failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Q(name));
        db.setDatabaseName(path);
        db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        if (!db.open()) {
            failure = db.lastError().text().toStdString();
        } else {
            try {
                // The rollback journal (not WAL) keeps a folder on a network
                // share safe; FULL makes every commit reach the disk.
                QSqlQuery mode = Run(db, "PRAGMA journal_mode=DELETE", {});
                if (!mode.next() || mode.value(0).toString().toLower() != "delete")
                    throw RegisterError("ジャーナルの方式を設定できません。");
                mode.finish();
                Run(db, "PRAGMA synchronous=FULL", {});
                Run(db, "BEGIN IMMEDIATE", {});
                try {
                    for (const auto& sql : SchemaStatements()) Run(db, sql, {});
                    Run(db, "COMMIT", {});
                } catch (...) {
                    QSqlQuery(db).exec("ROLLBACK");
                    throw;
                }
            } catch (const RegisterError& e) {
                failure = e.what();
            }
            db.close();
            if (failure.empty()) db.open();
            if (failure.empty() && !db.isOpen()) failure = db.lastError().text().toStdString();
        }
    }
    if (!failure.empty()) {
        QSqlDatabase::removeDatabase(Q(name));
        throw RegisterError(Format("データベース %s を開けません。", path.toStdString()) + failure);
    }
    Adopt(name, SqlDialect::SQLite);
    dbaseDir_ = folder;
}

void TD_M1::Adopt(const std::string& name, SqlDialect dialect) {
    if (!connection_.empty()) {
        {
            QSqlDatabase old = QSqlDatabase::database(Q(connection_), false);
            old.close();
        }
        QSqlDatabase::removeDatabase(Q(connection_));
    }
    connection_ = name;
    dialect_ = dialect;
    transactionDepth_ = 0;
    replacedCode_ = {};
    lastKaradaCode_.clear();
    ResetStates();
    KnjListDirty = true;
}

void TD_M1::ResetStates() {
    for (auto& s : states_) s = TableState{};
}

bool TD_M1::MyDatabaseConnect_Call(const std::string& folder) {
    const std::string checked = DBaseDir_Check(folder, places_, asker_);
    if (checked.empty() ||
        !DBaseDir_RegisterAgreed(checked, kDatabaseFileName, places_, asker_,
                                 DBaseDir_Remembered(checked, settings_, kDataModuleSection)))
        return false;
    MyDatabaseConnect(checked);
    return true;
}

bool TD_M1::DataModuleCreate() {
    const bool serverChosen = ServerChosen(settings_);
    if (serverChosen) {
        std::string failure;
        switch (ServerConnect_Call(ServerFromSettings(settings_), true, failure)) {
        case ServerAnswer::Connected: return true;
        case ServerAnswer::Cancelled: throw RegisterError(failure);
        case ServerAnswer::FolderChosen: break;
        }
    }
    const std::string folder =
        DBaseDir_Get(places_, settings_, asker_, kDataModuleSection, kDatabaseSubFolder);
    if (folder.empty()) {
        asker_.fatalExit();
        return false;
    }
    // A folder without a register stays unconnected (and is not remembered)
    // unless the user wants a new register there.
    if (!DBaseDir_RegisterAgreed(folder, kDatabaseFileName, places_, asker_,
                                 DBaseDir_Remembered(folder, settings_, kDataModuleSection)))
        throw RegisterError(Format(kNoRegisterText, folder));
    MyDatabaseConnect(folder);
    if (serverChosen) settings_.writeStr(kDataModuleSection, kEngineKey, kEngineSqlite);
    return true;
}

void TD_M1::DataModuleDestroy() {
    // On a server no folder is in use: the one remembered stays for the file.
    if (dialect_ == SqlDialect::SQLite && !dbaseDir_.empty())
        settings_.writeStr(kDataModuleSection, kFolderKey, dbaseDir_);
}

bool TD_M1::DBaseDirChange() {
    const bool serverChosen = onServer() || ServerChosen(settings_);
    if (serverChosen) {
        std::string failure;
        const RegisterServer start = onServer() ? server_ : ServerFromSettings(settings_);
        switch (ServerConnect_Call(start, false, failure)) {
        case ServerAnswer::Connected: return true;
        case ServerAnswer::Cancelled: return false;
        case ServerAnswer::FolderChosen: break;
        }
    }
    const std::string chosen = asker_.chooseFolder(kFolderChooserTitle, dbaseDir_);
    if (chosen.empty() || !FolderExists(chosen)) return false;
    if (!MyDatabaseConnect_Call(chosen)) return false;
    if (serverChosen) settings_.writeStr(kDataModuleSection, kEngineKey, kEngineSqlite);
    return true;
}

// --- Views and current rows -----------------------------------------------

std::string TD_M1::ColumnOf(TableId t, const std::string& name) const {
    const TableDef& def = Table(t);
    const int i = ColumnIndex(def, name);
    if (i < 0) throw RegisterError(Format("%s 表に %s 欄はありません。", def.name, name));
    return def.columns[static_cast<std::size_t>(i)].name;
}

void TD_M1::AddFilter(Where& where, const TableDef& def, const TableFilter& filter) {
    const ColumnDef& column = def.columns[static_cast<std::size_t>(ColumnIndex(def, ColumnOf(def.id, filter.column)))];
    if (filter.prefix) {
        const std::string c = SqlName(column.name);
        const QString prefix = Q(filter.value);
        where.sql = And(where.sql, c + " >= ? AND " + c + " <= ? AND substr(" + c + ", 1, ?) = ?");
        where.binds.push_back(prefix);
        where.binds.push_back(prefix + QString::fromUcs4(U"\U0010FFFF"));
        where.binds.push_back(static_cast<int>(prefix.toUcs4().size()));
        where.binds.push_back(prefix);
        return;
    }
    where.sql = And(where.sql, Condition(column, CompareValue(column, filter.value, filter.numeric),
                                         where.binds));
}

TD_M1::Where TD_M1::ViewWhere(TableId t, bool withFilter) {
    RequireConnection();
    Where w;
    const TableDef& def = Table(t);
    if (def.isDetail) {
        const TableDef& master = Table(def.master);
        const int mc = ColumnIndex(master, def.masterColumn);
        QVariant link;
        TableState& ms = State(def.master);
        if (ms.inserting) {
            const std::string text =
                static_cast<std::size_t>(mc) < ms.pending.size() ? ms.pending[static_cast<std::size_t>(mc)] : "";
            if (!text.empty()) link = TextToStored(master.columns[static_cast<std::size_t>(mc)], text);
        } else {
            const long long id = Current(def.master);
            if (id > 0) {
                QSqlQuery q = Run(Db(),
                                  "SELECT " + SqlName(def.masterColumn) + " FROM " +
                                      SqlName(master.name) + " WHERE " +
                                      SqlName(master.columns[0].name) + " = ?",
                                  {QVariant(id)});
                if (q.next()) link = q.value(0);
            }
        }
        if (link.isNull()) {
            w.none = true;
            return w;
        }
        w.sql = And(w.sql, SqlName(def.linkColumn) + " = ?");
        w.binds.push_back(link);
    }
    const TableState& s = State(t);
    if (withFilter && !s.filter.empty()) AddFilter(w, def, s.filter);
    return w;
}

long long TD_M1::FindRow(TableId t, const std::string& extraSql,
                         const std::vector<QVariant>& extraBinds, bool last) {
    Where w = ViewWhere(t);
    if (w.none) return 0;
    if (!extraSql.empty()) {
        w.sql = And(w.sql, extraSql);
        w.binds.insert(w.binds.end(), extraBinds.begin(), extraBinds.end());
    }
    const TableDef& def = Table(t);
    const std::string key = SqlName(def.columns[0].name);
    QSqlQuery q = Run(Db(),
                      "SELECT " + key + " FROM " + SqlName(def.name) + w.sql + " ORDER BY " + key +
                          (last ? " DESC" : "") + " LIMIT 1",
                      w.binds);
    return q.next() ? q.value(0).toLongLong() : 0;
}

void TD_M1::MasterMoved(TableId t) {
    for (const auto& def : TableDefs()) {
        if (!def.isDetail || def.master != t) continue;
        TableState& s = State(def.id);
        s.current = -1;
        s.inserting = false;
        s.pending.clear();
        MasterMoved(def.id);
    }
}

void TD_M1::SetCurrent(TableId t, long long id) {
    State(t).current = id;
    MasterMoved(t);
}

long long TD_M1::Current(TableId t) {
    TableState& s = State(t);
    if (s.current < 0) {
        s.current = FindRow(t, "", {}, false);
        MasterMoved(t);
    }
    return s.current;
}

bool TD_M1::Tb_Inserting(TableId t) const { return State(t).inserting; }

void TD_M1::Tb_Cancel(TableId t) {
    TableState& s = State(t);
    if (!s.inserting) return;
    s.inserting = false;
    s.pending.clear();
    SetCurrent(t, s.beforeInsert);
}

bool TD_M1::Tb_First(TableId t) {
    Tb_Cancel(t);
    SetCurrent(t, FindRow(t, "", {}, false));
    return State(t).current > 0;
}

bool TD_M1::Tb_Last(TableId t) {
    Tb_Cancel(t);
    SetCurrent(t, FindRow(t, "", {}, true));
    return State(t).current > 0;
}

bool TD_M1::Tb_Next(TableId t) {
    Tb_Cancel(t);
    const long long now = Current(t);
    if (now <= 0) return false;
    const long long next =
        FindRow(t, SqlName(Table(t).columns[0].name) + " > ?", {QVariant(now)}, false);
    if (next <= 0) return false;
    SetCurrent(t, next);
    return true;
}

long long TD_M1::Tb_CurrentId(TableId t) {
    if (State(t).inserting) return 0;
    return Current(t);
}

int TD_M1::Tb_RecordCount(TableId t) {
    const Where w = ViewWhere(t);
    if (w.none) return 0;
    QSqlQuery q = Run(Db(),
                      "SELECT COUNT(*) FROM " + SqlName(Table(t).name) + w.sql, w.binds);
    return q.next() ? q.value(0).toInt() : 0;
}

// --- Generic helpers --------------------------------------------------------

bool TD_M1::Tb_Locate(TableId t, const std::string& column, const std::string& value) {
    Tb_Cancel(t);
    const TableDef& def = Table(t);
    const ColumnDef& c = def.columns[static_cast<std::size_t>(ColumnIndex(def, ColumnOf(t, column)))];
    std::vector<QVariant> binds;
    const std::string cond = Condition(c, CompareValue(c, value, false), binds);
    const long long found = FindRow(t, cond, binds, false);
    SetCurrent(t, found > 0 ? found : FindRow(t, "", {}, false));
    return found > 0;
}

int TD_M1::Tb_FilterOn(TableId t, const TableFilter& filter) {
    Tb_Cancel(t);
    if (!filter.empty()) ColumnOf(t, filter.column);
    State(t).filter = filter;
    SetCurrent(t, -1);
    return Tb_RecordCount(t);
}

void TD_M1::Tb_FilterOff(TableId t) {
    State(t).filter = {};
    SetCurrent(t, -1);
}

std::string TD_M1::Tb_MaxByPrefix(TableId t, const std::string& column, const std::string& prefix,
                                  bool /*keepPosition*/) {
    // One query over the index; the current row never moves.
    const TableDef& def = Table(t);
    Where w = ViewWhere(t, false);
    if (w.none) return {};
    AddFilter(w, def, TableFilter{column, prefix, false, true});
    const std::string c = SqlName(ColumnOf(t, column));
    QSqlQuery q = Run(Db(),
                      "SELECT MAX(" + c + ") FROM " + SqlName(def.name) + w.sql, w.binds);
    return q.next() && !q.value(0).isNull() ? q.value(0).toString().toStdString() : std::string();
}

int TD_M1::Tb_DeleteWhere(TableId t, const std::string& column, const std::string& value,
                          bool numeric) {
    // An empty value matches nothing here: deleting "every row" is never meant.
    const TableFilter filter = Filter_Text(column, value, numeric);
    if (filter.empty()) return 0;
    const TableDef& def = Table(t);
    Where w;
    AddFilter(w, def, filter);
    int count = 0;
    {
        Transaction tx(*this);
        QSqlQuery q = Run(Db(),
                          "SELECT COUNT(*) FROM " + SqlName(def.name) + w.sql, w.binds);
        count = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        Run(Db(), "DELETE FROM " + SqlName(def.name) + w.sql,
            w.binds);
        tx.commit();
    }
    // The table is shown afresh, from its first row and without a filter.
    State(t).filter = {};
    State(t).inserting = false;
    SetCurrent(t, -1);
    return count;
}

int TD_M1::Tb_DeleteWhereSub(TableId t, TableId sub, const std::string& column,
                             const std::string& value, const std::string& subColumn) {
    const TableFilter filter = Filter_Text(column, value, false);
    if (filter.empty()) return 0;
    const TableDef& def = Table(t);
    Where w;
    AddFilter(w, def, filter);
    const std::string key = SqlName(def.columns[0].name);
    Transaction tx(*this);
    std::vector<long long> ids;
    {
        QSqlQuery q = Run(Db(),
                          "SELECT " + key + " FROM " + SqlName(def.name) + w.sql + " ORDER BY " + key,
                          w.binds);
        while (q.next()) ids.push_back(q.value(0).toLongLong());
    }
    for (long long id : ids) {
        Tb_DeleteWhere(sub, subColumn, std::to_string(id), true);
        Run(Db(),
            "DELETE FROM " + SqlName(def.name) + " WHERE " + key + " = ?", {QVariant(id)});
    }
    tx.commit();
    State(t).filter = {};
    State(t).inserting = false;
    SetCurrent(t, -1);
    return static_cast<int>(ids.size());
}

void TD_M1::Tb_Flush(TableId /*table*/) {
    // Every save commits its own transaction with a full sync, so nothing is
    // left in a buffer: other users of the folder see it at once.
    RequireConnection();
}

void TD_M1::Rec_ToStrings(RowTexts& buffer, TableId t) {
    const TableDef& def = Table(t);
    const TableState& s = State(t);
    buffer.assign(def.columns.size(), std::string());
    if (s.inserting) {
        for (std::size_t i = 0; i < buffer.size() && i < s.pending.size(); ++i) buffer[i] = s.pending[i];
        return;
    }
    const long long id = Current(t);
    if (id <= 0) return;
    std::string columns;
    for (const auto& c : def.columns) columns += (columns.empty() ? "" : ", ") + SqlName(c.name);
    QSqlQuery q = Run(Db(),
                      "SELECT " + columns + " FROM " + SqlName(def.name) + " WHERE " +
                          SqlName(def.columns[0].name) + " = ?",
                      {QVariant(id)});
    if (!q.next()) return;
    for (std::size_t i = 0; i < def.columns.size(); ++i)
        buffer[i] = StoredToText(def.columns[i], q.value(static_cast<int>(i)));
}

bool TD_M1::WriteRow(TableId t, const RowTexts& buffer, bool insert, bool unlessCodeTaken) {
    const TableDef& def = Table(t);
    std::vector<QVariant> values;
    std::vector<std::size_t> written;
    for (std::size_t i = 1; i < def.columns.size(); ++i) {
        values.push_back(TextToStored(def.columns[i], i < buffer.size() ? buffer[i] : ""));
        written.push_back(i);
    }
    if (t == TableId::Kdata) KnjListDirty = true;
    const QSqlDatabase db = Db();
    Transaction tx(*this);
    if (insert) {
        std::string names, marks;
        for (std::size_t i : written) {
            names += (names.empty() ? "" : ", ") + SqlName(def.columns[i].name);
            marks += marks.empty() ? "?" : ", ?";
        }
        // The server hands the new identity back with the insert itself.
        const bool server = dialect_ == SqlDialect::PostgreSQL;
        QSqlQuery q = Run(db, "INSERT INTO " + SqlName(def.name) + " (" + names + ") VALUES (" +
                                  marks + ")" +
                                  (server && unlessCodeTaken ? " ON CONFLICT (" + SqlName("Kcode") +
                                                                   ") DO NOTHING"
                                                             : "") +
                                  (server ? " RETURNING " + SqlName(def.columns[0].name) : ""),
                          values);
        const long long id = server ? (q.next() ? q.value(0).toLongLong() : 0)
                                    : q.lastInsertId().toLongLong();
        q.finish();
        if (server && id <= 0) {  // the code was taken: nothing stored
            tx.commit();
            return false;
        }
        tx.commit();
        TableState& s = State(t);
        s.inserting = false;
        s.pending.clear();
        SetCurrent(t, id);
        return true;
    }
    const long long id = Current(t);
    std::string sets;
    for (std::size_t i : written) sets += (sets.empty() ? "" : ", ") + SqlName(def.columns[i].name) + " = ?";
    values.push_back(QVariant(id));
    Run(db, "UPDATE " + SqlName(def.name) + " SET " + sets + " WHERE " + SqlName(def.columns[0].name) +
                " = ?",
        values);
    tx.commit();
    return true;
}

void TD_M1::Rec_FromStrings(const RowTexts& buffer, TableId t) {
    // Writing into an empty view adds a row, as an edit of an empty table does.
    const bool insert = State(t).inserting || Current(t) <= 0;
    WriteRow(t, buffer, insert);
}

bool TD_M1::Rec_ReadLast(RowTexts& buffer, TableId t) {
    if (!Tb_Last(t)) return false;
    Rec_ToStrings(buffer, t);
    return true;
}

void TD_M1::Rec_AppendWrite(const RowTexts& buffer, TableId t) {
    Tb_Cancel(t);
    WriteRow(t, buffer, true);
}

void TD_M1::DeleteCurrent(TableId t) {
    const long long id = Current(t);
    if (id <= 0) return;
    const TableDef& def = Table(t);
    const std::string key = SqlName(def.columns[0].name);
    Run(Db(),
        "DELETE FROM " + SqlName(def.name) + " WHERE " + key + " = ?", {QVariant(id)});
    long long next = FindRow(t, key + " > ?", {QVariant(id)}, false);
    if (next <= 0) next = FindRow(t, "", {}, true);
    SetCurrent(t, next);
}

}  // namespace santei
