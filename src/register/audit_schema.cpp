#include "register/audit_schema.h"

#include <algorithm>
#include <cctype>

namespace santei {
namespace {

constexpr const char* kFunction = "audit_log_row";

// One row per change: when (the time of the save's transaction), the login
// role of the program that made it (session_user: a SECURITY DEFINER
// function or SET ROLE does not change it), the table, the row's identity,
// the person's code where the row has one, and the row before and after.
// A register copy leaves one COPY note per table instead of a row per row
// (register_copy_audit.h).
std::string TableStatement() {
    return "CREATE TABLE IF NOT EXISTS " + SqlName(kAuditTable) +
           " (\"id\" BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
           " \"changed_at\" TIMESTAMPTZ NOT NULL,"
           " \"changed_by\" TEXT NOT NULL,"
           " \"table_name\" TEXT NOT NULL,"
           " \"row_id\" INTEGER,"
           " \"kcode\" TEXT COLLATE \"C\","
           " \"operation\" TEXT NOT NULL"
           " CHECK (\"operation\" IN ('INSERT', 'UPDATE', 'DELETE', 'COPY')),"
           " \"old_row\" JSONB,"
           " \"new_row\" JSONB)";
}

// A client's history is read by its code.
std::string IndexStatement() {
    return "CREATE INDEX IF NOT EXISTS " + SqlName(std::string(kAuditTable) + "_kcode") + " ON " +
           SqlName(kAuditTable) + " (\"kcode\", \"id\")";
}

// The function runs as its owner (the schema's owner, who made it), so the
// dietitians' roles need no right on the audit table. Its search path names
// the register's schema with pg_temp last: otherwise a temporary table named
// like the audit table would take the rows. The schema is only known on the
// server, hence the statement that makes the statement. Its right to run is
// taken from everyone: a role could else hang it on a table of its own and
// write rows through it. An update that changes no value is no change and
// leaves no row (a save rewrites the person's row as it stands).
std::string FunctionStatement() {
    const std::string body =
        "DECLARE"
        " old_json JSONB := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;"
        " new_json JSONB := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;"
        " BEGIN"
        " IF old_json = new_json THEN RETURN NULL; END IF;"
        " INSERT INTO " + SqlName(kAuditTable) +
        " (changed_at, changed_by, table_name, row_id, kcode, operation, old_row, new_row)"
        " VALUES (now(), session_user, TG_TABLE_NAME,"
        " (COALESCE(new_json, old_json) ->> TG_ARGV[0])::INTEGER,"
        " COALESCE(new_json, old_json) ->> 'kcode', TG_OP, old_json, new_json);"
        " RETURN NULL;"
        " END";
    const std::string name = SqlName(kFunction);
    return "DO $make$ BEGIN"
           " EXECUTE format($f$CREATE FUNCTION " + name +
           "() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = %I, pg_temp"
           " AS $body$ " + body + " $body$$f$, current_schema());"
           " REVOKE ALL ON FUNCTION " + name + "() FROM PUBLIC;"
           " END $make$";
}

// After the row is written, so the row recorded is the one stored. The
// argument is the row identity's key in the row's JSON (its column name, as
// the server stores it).
std::string TriggerStatement(const TableDef& table) {
    return "CREATE TRIGGER " + SqlName(AuditTriggerName(table)) +
           " AFTER INSERT OR UPDATE OR DELETE ON " + SqlName(table.name) +
           " FOR EACH ROW EXECUTE FUNCTION " + SqlName(kFunction) + "('" +
           StoredName(table.columns[0].name) + "')";
}

}  // namespace

const std::vector<TableId>& AuditedTables() {
    static const std::vector<TableId> tables{TableId::Kdata,     TableId::K_Karada, TableId::K_Msav,
                                             TableId::K_Ssav,    TableId::K_SsavSub,
                                             TableId::K_Taijyuu, TableId::K_Byou2};
    return tables;
}

std::string StoredName(const std::string& name) {
    std::string out = name;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string AuditTriggerName(const TableDef& table) { return table.name + "_audit"; }

std::vector<ServerObject> AuditObjects() {
    std::vector<ServerObject> out{
        {SqlName(kAuditTable), ServerObjectKind::Relation, TableStatement()},
        {SqlName(std::string(kAuditTable) + "_kcode"), ServerObjectKind::Relation, IndexStatement()},
        {SqlName(kFunction), ServerObjectKind::Function, FunctionStatement()},
    };
    for (TableId id : AuditedTables()) {
        const TableDef& table = Table(id);
        out.push_back(
            {SqlName(AuditTriggerName(table)), ServerObjectKind::Trigger, TriggerStatement(table)});
    }
    return out;
}

}  // namespace santei
