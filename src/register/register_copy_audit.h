#pragma once
// The audit during a register copy (register_copy.h). The copied rows are
// the register as it stood in the file, not a dietitian's changes: recorded
// one by one they would make the audit table as large as the register. So
// the owner of the tables switches their audit triggers off for the copy and
// leaves one COPY note per table (who copied, when, how many rows) instead.
// The switch belongs to the copy's transaction, taken while the copy holds
// the tables against every other writer: no other program ever sees the
// triggers off, and a copy that fails rolls the switch back with its rows.
// A role that may not switch them copies with every row recorded.
#include <QSqlDatabase>
#include <vector>

#include "register/register_copy.h"

namespace santei {

// Inside the copy's transaction, after its lock: whether the triggers are
// off (only the tables' owner may turn them off).
bool CopyAuditPause(const QSqlDatabase& into);
// Before the copy commits: the triggers on again, and the notes.
void CopyAuditResume(const QSqlDatabase& into, const std::vector<TableCount>& counts);

}  // namespace santei
