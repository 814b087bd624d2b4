#include "register/sqlite_file.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "common/format.h"
#include "register/register_error.h"
#include "register/schema.h"

namespace santei {
namespace {

namespace fs = std::filesystem;

// As long as the data module waits for another program's save.
constexpr int kBusyTimeoutMs = 15000;

// Waits for another program's save by looking again every millisecond:
// SQLite's own wait looks ever more rarely, up to ten times a second, and
// can miss every gap between the saves of a program that saves in a loop.
int BusyWait(void*, int tries) {
    if (tries >= kBusyTimeoutMs) return 0;
    sqlite3_sleep(1);
    return 1;
}

class Connection {
public:
    Connection(const std::string& path, int flags) {
        rc_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
        if (db_) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_handler(db_, BusyWait, nullptr);
        }
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3* db() const { return db_; }
    std::string message() const { return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc_); }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

std::string AsciiLower(std::string text) {
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return text;
}

bool MeansDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A hot journal that a read-only connection may not roll back.
bool NeedsRecovery(int rc) { return rc == SQLITE_READONLY_ROLLBACK || rc == SQLITE_READONLY_RECOVERY; }

struct CheckRun {
    SqliteFileHealth health;
    int rc = SQLITE_OK;
};

CheckRun RunCheck(const Connection& c, CheckDepth depth) {
    using State = SqliteFileHealth::State;
    Statement check(c.db(), depth == CheckDepth::Quick ? "PRAGMA quick_check" : "PRAGMA integrity_check");
    int rc = check.prepared();
    std::string first;
    int lines = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (lines++ == 0 && text) first = text;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK)
        return {{MeansDamage(rc) ? State::Damaged : State::Unreadable, c.message()}, rc};
    if (lines == 1 && first == "ok") return {{State::Good, {}}, rc};
    return {{State::Damaged, first}, rc};
}

// Why SQLite could not write, from the system's error where it tells one.
std::string WriteFailure(sqlite3* db, int rc) {
    if ((rc & 0xff) == SQLITE_FULL) return FileErrorReason(ENOSPC);
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (error != 0) return FileErrorReason(error);
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

void RemoveQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(path + "-journal", ignored);
}

void Copy(const std::string& from, const std::string& to) {
    const std::string reading = Format("%s を読めません。", from);
    const std::string writing = Format("%s に書き込めません。", to);
    const Connection source(from, SQLITE_OPEN_READONLY);
    if (!source.ok()) throw SqliteCopyError(reading, source.message());
    const Connection target(to, SQLITE_OPEN_READWRITE);
    if (!target.ok()) throw SqliteCopyError(writing, WriteFailure(target.db(), SQLITE_CANTOPEN));
    sqlite3_backup* backup = sqlite3_backup_init(target.db(), "main", source.db(), "main");
    if (!backup) throw SqliteCopyError(writing, target.message());
    // Every page in one step: the source is read in one read transaction,
    // so the copy is the database as it stood at one moment. A writer in
    // the middle of its commit holds the file for a moment; wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    int rc = SQLITE_OK;
    while (true) {
        rc = sqlite3_backup_step(backup, -1);
        const int primary = rc & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
            std::chrono::steady_clock::now() > deadline)
            break;
        sqlite3_sleep(20);
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
            throw SqliteCopyError(reading, "別のプログラムが書き込み中のまま終わりません");
        if (MeansDamage(rc)) throw SqliteCopyError(reading, std::string("壊れています: ") + sqlite3_errstr(rc));
        throw SqliteCopyError(writing, WriteFailure(target.db(), rc));
    }
    if (finished != SQLITE_OK) throw SqliteCopyError(writing, WriteFailure(target.db(), finished));
}

}  // namespace

std::string FileErrorReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return "書き込みまたは読み出しの権限がありません";
    case EROFS: return "読み出し専用の場所です";
    case ENOSPC:
    case EDQUOT: return "ディスクの空きが足りません";
    case ENOENT: return "フォルダまたはファイルがありません";
    case ENOTDIR: return "フォルダではありません";
    case EEXIST: return "同じ名前のファイルがあります";
    case EIO: return "ディスクの読み書きに失敗しました";
    default: return std::strerror(error);
    }
}

SqliteFileHealth SqliteFileCheck(const std::string& path, CheckDepth depth, bool recover) {
    using State = SqliteFileHealth::State;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return {State::Unreadable, "ファイルがありません"};
    CheckRun run;
    {
        const Connection c(path, SQLITE_OPEN_READONLY);
        if (!c.ok()) return {State::Unreadable, c.message()};
        run = RunCheck(c, depth);
    }
    if (recover && NeedsRecovery(run.rc)) {
        const Connection c(path, SQLITE_OPEN_READWRITE);
        if (!c.ok()) return {State::Unreadable, c.message()};
        run = RunCheck(c, depth);
    }
    return run.health;
}

std::vector<std::string> SqliteSchemaGaps(const std::string& path) {
    const Connection c(path, SQLITE_OPEN_READONLY);
    if (!c.ok()) throw RegisterError(Format("%s を読めません。(%s)", path, c.message()));
    std::vector<std::string> gaps;
    for (const TableDef& def : TableDefs()) {
        Statement columns(c.db(), "SELECT lower(name) FROM pragma_table_info(?)");
        if (columns.prepared() != SQLITE_OK)
            throw RegisterError(Format("%s を読めません。(%s)", path, c.message()));
        sqlite3_bind_text(columns.get(), 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
        std::set<std::string> present;
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            present.insert(reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
        if (rc != SQLITE_DONE) throw RegisterError(Format("%s を読めません。(%s)", path, c.message()));
        if (present.empty()) {
            gaps.push_back(def.name);
            continue;
        }
        for (const ColumnDef& column : def.columns)
            if (!present.count(AsciiLower(column.name))) gaps.push_back(def.name + "." + column.name);
    }
    return gaps;
}

void SqliteCopy(const std::string& from, const std::string& to) {
    const int fd = ::open(to.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) throw SqliteCopyError(Format("%s を作れません。", to), FileErrorReason(errno));
    ::close(fd);
    try {
        Copy(from, to);
        // Owner-only whatever the mask of the process.
        ::chmod(to.c_str(), 0600);
    } catch (...) {
        RemoveQuietly(to);
        throw;
    }
}

}  // namespace santei
