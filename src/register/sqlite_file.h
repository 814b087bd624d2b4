#pragma once
// A register file looked at and copied with SQLite itself, below the data
// module's connection: the online backup, which copies the pages as they
// stand at one moment while other programs go on writing, and the
// database's own integrity checks. No Qt: the command-line tool and the
// start of the program use the same routines.
#include <string>
#include <vector>

#include "register/register_error.h"

namespace santei {

enum class CheckDepth {
    Quick,  // PRAGMA quick_check: every page readable and well formed
    Full,   // PRAGMA integrity_check: the indexes agree with their tables too
};

struct SqliteFileHealth {
    enum class State {
        Good,
        Damaged,     // no database, or one that fails the check
        Unreadable,  // could not be looked at (locked, no permission): not known to be damaged
    };
    State state = State::Unreadable;
    std::string detail;  // the first problem found, or why it could not be read
    bool good() const { return state == State::Good; }
};

// Checks the database file without writing to it. `recover` lets SQLite
// roll back a hot journal first (a save broken off by a crash), as any
// program that opens the register would; without it such a file is
// Unreadable.
SqliteFileHealth SqliteFileCheck(const std::string& path, CheckDepth depth, bool recover = false);

// The tables and columns of the register (schema.h) that the file lacks, as
// "Kdata" or "Kdata.Kcode"; empty when it has them all. A RegisterError when
// the file cannot be read.
std::vector<std::string> SqliteSchemaGaps(const std::string& path);

// A copy that failed. The message names the file; `reason` alone says why,
// for a message that names the files in its own way.
class SqliteCopyError : public RegisterError {
public:
    SqliteCopyError(const std::string& message, const std::string& why)
        : RegisterError(message + "(" + why + ")"), reason(why) {}
    std::string reason;
};

// Copies the database `from` into the new file `to`, created readable and
// writable by its owner only, with SQLite's online backup: the copy is the
// database as it stood at one moment, whatever other connections write
// meanwhile (they wait a moment for the copy). `from` is opened read-only
// and never changed. A RegisterError saying why (in the program's words)
// when `to` exists already, its folder cannot be written, or the disk is
// full; nothing is left of `to` then.
void SqliteCopy(const std::string& from, const std::string& to);

// Why a file operation failed, in the program's words, from the system's
// error number.
std::string FileErrorReason(int error);

}  // namespace santei
