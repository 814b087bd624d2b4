#include "register/register_copy_audit.h"

#include <QSqlQuery>

#include "register/audit_schema.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

void TriggersSwitch(const QSqlDatabase& into, const char* how) {
    for (TableId id : AuditedTables()) {
        const TableDef& table = Table(id);
        Run(into, "ALTER TABLE " + SqlName(table.name) + " " + how + " TRIGGER " +
                      SqlName(AuditTriggerName(table)),
            {});
    }
}

bool Audited(const std::string& tableName) {
    for (TableId id : AuditedTables())
        if (Table(id).name == tableName) return true;
    return false;
}

}  // namespace

bool CopyAuditPause(const QSqlDatabase& into) {
    Run(into, "SAVEPOINT audit_pause", {});
    try {
        TriggersSwitch(into, "DISABLE");
    } catch (const RegisterError&) {
        // Not the owner: the rows are recorded as they come.
        Run(into, "ROLLBACK TO SAVEPOINT audit_pause", {});
        Run(into, "RELEASE SAVEPOINT audit_pause", {});
        return false;
    }
    Run(into, "RELEASE SAVEPOINT audit_pause", {});
    return true;
}

void CopyAuditResume(const QSqlDatabase& into, const std::vector<TableCount>& counts) {
    TriggersSwitch(into, "ENABLE");
    for (const auto& count : counts) {
        if (!Audited(count.table)) continue;
        Run(into,
            "INSERT INTO " + SqlName(kAuditTable) +
                " (changed_at, changed_by, table_name, operation, new_row)"
                " VALUES (now(), session_user, ?, 'COPY', jsonb_build_object('rows', CAST(? AS BIGINT)))",
            {QVariant(QString::fromStdString(StoredName(count.table))), QVariant(count.to)});
    }
}

}  // namespace santei
