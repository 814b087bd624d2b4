#pragma once
// The rows of one table copied from the register file to the server, for
// the register copy (register_copy.h).
#include <QSqlDatabase>

#include <map>
#include <string>

#include "register/schema.h"

namespace santei {

// Every row of the table, identity included, in the order they were added,
// inside the caller's transaction on `to`; the server's identity goes on
// after the highest one copied. A RegisterError naming the row the server
// refuses.
// `newCodes` gives rows (by identity) another value in the column
// `codeColumn` (a person code), for a copy that renumbers duplicates.
struct CodeChanges {
    std::string codeColumn;
    const std::map<long long, std::string>* newCodes = nullptr;
};
void CopyTableRows(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def,
                   const CodeChanges& changes = {});

}  // namespace santei
