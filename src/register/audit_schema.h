#pragma once
// Who changed what on a register shared on the server: the audit table, the
// trigger function that writes it and one trigger per audited table. The
// server writes every row itself, so no program (and no dietitian at a
// prompt of their own) can leave a change out or write the table directly.
// The register file has none of it: one person uses it at a time.
#include <string>
#include <vector>

#include "register/schema.h"

namespace santei {

inline constexpr const char* kAuditTable = "audit_log";

// The tables whose rows are a person's or a group's (a group is a person row
// of another kind, its table kept in its history rows): the person, body
// measurements, targets, surveys and their lines, weight history, history.
// The dishes and the two code tables are the facility's reference lists,
// shared by all and belonging to no client; they are left out.
const std::vector<TableId>& AuditedTables();

// A table's or column's name as the server keeps it and the audit writes it:
// lower case, without quotes.
std::string StoredName(const std::string& name);

// The trigger of an audited table (unique in the database, so that its name
// alone finds it).
std::string AuditTriggerName(const TableDef& table);

// What the server is made of beyond the ten tables: one kind of object per
// entry, with the statement that makes it.
enum class ServerObjectKind { Relation, Function, Trigger };
struct ServerObject {
    std::string name;  // as SqlName writes it
    ServerObjectKind kind;
    std::string statement;
};
// The audit table, its index, the trigger function and the triggers, in the
// order they are made.
std::vector<ServerObject> AuditObjects();

}  // namespace santei
