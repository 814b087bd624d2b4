#pragma once
// The rows of one table copied from the register file to the server, for
// the register copy (register_copy.h).
#include <QSqlDatabase>

#include "register/schema.h"

namespace santei {

// Every row of the table, identity included, in the order they were added,
// inside the caller's transaction on `to`; the server's identity goes on
// after the highest one copied. A RegisterError naming the row the server
// refuses.
void CopyTableRows(const QSqlDatabase& from, const QSqlDatabase& to, const TableDef& def);

}  // namespace santei
