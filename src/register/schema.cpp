#include "register/schema.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "register/audit_schema.h"

namespace santei {
namespace {

TableDef Plain(TableId id, const char* name, std::vector<ColumnDef> columns) {
    TableDef t{id, name, std::move(columns), false, TableId::Kdata, "", "", ""};
    return t;
}

ColumnDef AutoInc(const char* n) { return {n, ColumnKind::AutoInc, 0, false}; }
ColumnDef Str(const char* n, int size = 20, bool required = false) {
    return {n, ColumnKind::String, size, required};
}
ColumnDef Small(const char* n) { return {n, ColumnKind::Smallint}; }
ColumnDef WordCol(const char* n) { return {n, ColumnKind::Word}; }
ColumnDef Int(const char* n) { return {n, ColumnKind::Integer}; }
ColumnDef Flt(const char* n) { return {n, ColumnKind::Float}; }
ColumnDef DateCol(const char* n) { return {n, ColumnKind::Date}; }
ColumnDef Bool(const char* n) { return {n, ColumnKind::Boolean}; }
ColumnDef Memo(const char* n) { return {n, ColumnKind::Memo}; }

void AddFloats(std::vector<ColumnDef>& columns, std::initializer_list<const char*> names) {
    for (const char* n : names) columns.push_back(Flt(n));
}

TableDef Person() {
    TableDef t = Plain(TableId::Kdata, "Kdata", {});
    t.columns = {AutoInc("Id"), Str("Kcode", 10, true), Str("Name", 30), Str("Yomi", 14),
                 Small("Sex"), DateCol("Bday"), WordCol("Tosi"), DateCol("Tday"),
                 Str("Tel1", 15), Str("Tel2", 15), Str("Fax", 15), Str("Madd", 40),
                 Str("Yubin", 12), Str("Jyusho1", 40), Str("Jyusho2", 40),
                 Str("Chikucood", 14), Str("Br0", 80), Str("Br1", 80), Str("Br2", 80),
                 Str("Br3", 80), Str("Y1", 80), Str("Y2", 80), Memo("Mem0"), Str("YCode", 10),
                 Bool("SanshouF"), Bool("Yf1"), Bool("Yf2"), Bool("Yf3"), Str("ICode", 5),
                 Str("MeilId", 15)};
    return t;
}

TableDef PersonDetail(TableId id, const char* name, const char* codeColumn,
                      std::vector<ColumnDef> rest) {
    TableDef t = Plain(id, name, {AutoInc("Id"), Str(codeColumn, 10)});
    for (auto& c : rest) t.columns.push_back(std::move(c));
    t.isDetail = true;
    t.master = TableId::Kdata;
    t.linkColumn = codeColumn;
    t.masterColumn = "Kcode";
    t.indexName = "Kcode";
    return t;
}

std::vector<TableDef> MakeDefs() {
    std::vector<TableDef> defs;

    TableDef dishes = Plain(TableId::Rdata, "Rdata",
                    {AutoInc("Id"), Str("Rcode", 10), Str("Rname", 40, true), Str("Rkana", 20),
                     Str("Shokuzai", 40)});
    AddFloats(dishes.columns, {"Shushoku", "Fukusai", "Shusai", "Milk", "Fruit", "Sikou", "Kasi",
                               "Kcal", "Salt", "Water", "gr", "Prot", "Fat", "Carbo", "K", "P"});
    dishes.columns.insert(dishes.columns.end(),
                          {Str("Gazou", 20), Str("Bunrui", 40), Flt("Yb1"), Flt("Yb2"),
                           Str("YbStr", 50)});
    defs.push_back(dishes);

    defs.push_back(Person());

    defs.push_back(PersonDetail(TableId::K_Karada, "K_Karada", "Kcode",
                                {DateCol("Hkday"), Small("Kyoudo"), Flt("Sinchou"), Flt("Taijyu"),
                                 Flt("Fukui"), Flt("BMI"), Flt("K1"), Flt("K2"), Flt("K3")}));

    std::vector<ColumnDef> targets{DateCol("Hsday")};
    AddFloats(targets, {"Taijyu", "Shushoku", "Fukusai", "Shusai", "Milk", "Fruit", "Sikou",
                        "kasi", "Kcal", "Salt", "Water", "gr", "Prot", "Fat", "Carbo", "K", "P",
                        "Z1", "Z2", "Z3"});
    defs.push_back(PersonDetail(TableId::K_Msav, "K_Msav", "Kcode", targets));

    std::vector<ColumnDef> surveys{DateCol("Sday"), Str("LabelStr", 20), Int("Karada_Id"),
                                   Int("Msav_Id")};
    AddFloats(surveys, {"Shushoku", "Fukusai", "Shusai", "Milk", "Fruit", "Sikou", "kasi", "Kcal",
                        "Salt", "Water", "gr", "gA", "gH", "gY", "gK"});
    surveys.insert(surveys.end(), {WordCol("Hyouka"), Str("imgA", 21), Str("imgH", 21),
                                   Str("imgY", 21), Str("imgK", 21), Memo("Rmemo")});
    defs.push_back(PersonDetail(TableId::K_Ssav, "K_Ssav", "Kcode", surveys));

    TableDef lines = Plain(TableId::K_SsavSub, "K_SsavSub",
                   {AutoInc("jno"), Int("K_SsavId"), Int("dn1"), Int("dn2"), WordCol("Gno"),
                    Str("Rcood", 10), Flt("Z1"), Flt("Z2")});
    lines.isDetail = true;
    lines.master = TableId::K_Ssav;
    lines.linkColumn = "K_SsavId";
    lines.masterColumn = "Id";
    lines.indexName = "K_SsabNo";
    defs.push_back(lines);

    defs.push_back(PersonDetail(TableId::K_Taijyuu, "K_Taijyuu", "Kcode",
                                {DateCol("Hkday"), Flt("TjAsa1"), Flt("TjYru1"), Flt("Y1"),
                                 Flt("Y2"), Flt("Y3"), Str("St1", 10), Str("St2", 10)}));

    TableDef codes = Plain(TableId::MasCood, "MasCood",
                   {AutoInc("m_Id"), Int("m_CdNo"), Str("m_Sex", 10), Str("m_ChikuCood", 20),
                    Str("m_Kyoudo", 20), Str("m_Himan", 14), Str("m_Metabo", 20),
                    Str("m_ShuBetu", 20), Str("m_b0", 14), Str("m_b1", 14), Str("m_b2", 14),
                    Str("m_b3", 14), Str("m_y0", 20), Str("m_y1", 20), Str("m_y2", 20),
                    Str("m_y3", 20), Str("m_y4", 20)});
    defs.push_back(codes);

    TableDef saved = Plain(TableId::MasSavData, "MasSavData", {AutoInc("Id"), Int("shubetu")});
    AddFloats(saved.columns, {"Shushoku", "Fukusai", "Shusai", "Milk", "Fruit", "Sikou", "kasi",
                              "Kcal", "Salt", "Water", "gr", "Prot", "Fat", "Carbo", "K", "P",
                              "Z1", "Z2", "Z3"});
    defs.push_back(saved);

    defs.push_back(PersonDetail(TableId::K_Byou2, "K_Byou2", "KCode",
                                {DateCol("Hkday"), Int("Bi0"), Memo("Bm0"), Int("Bi1"),
                                 Memo("Bm1"), Int("Bi2"), Memo("Bm2"), Str("Kh0", 60),
                                 Str("Kh1", 60), Str("Kh2", 200), Str("Kh3", 100),
                                 Str("Kh4", 100), Memo("JinM"), Memo("EiyM")}));
    return defs;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string SqliteType(const ColumnDef& c) {
    switch (c.kind) {
    case ColumnKind::AutoInc: return "INTEGER PRIMARY KEY AUTOINCREMENT";
    case ColumnKind::Smallint: return "INTEGER CHECK (\"" + c.name + "\" BETWEEN -32768 AND 32767)";
    case ColumnKind::Word: return "INTEGER CHECK (\"" + c.name + "\" BETWEEN 0 AND 65535)";
    case ColumnKind::Integer:
        return "INTEGER CHECK (\"" + c.name + "\" BETWEEN -2147483648 AND 2147483647)";
    case ColumnKind::Boolean: return "INTEGER CHECK (\"" + c.name + "\" IN (0, 1))";
    case ColumnKind::Float: return "REAL";
    case ColumnKind::Date: return "TEXT";  // yyyy-mm-dd
    case ColumnKind::String:
    case ColumnKind::Memo: return "TEXT";
    }
    return "TEXT";
}

// Identities are given by default but may be written, so that a register
// copied from a file keeps its row identities (survey lines name their
// survey by it). Texts compare by code point, as on the file: the greatest
// code of a month is the plain text maximum whatever the server's locale.
std::string ServerType(const ColumnDef& c) {
    const std::string n = SqlName(c.name);
    switch (c.kind) {
    case ColumnKind::AutoInc: return "INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    case ColumnKind::Smallint: return "SMALLINT";
    case ColumnKind::Word: return "INTEGER CHECK (" + n + " BETWEEN 0 AND 65535)";
    case ColumnKind::Integer: return "INTEGER";
    case ColumnKind::Boolean: return "SMALLINT CHECK (" + n + " IN (0, 1))";
    case ColumnKind::Float: return "DOUBLE PRECISION";
    case ColumnKind::Date: return "DATE";
    case ColumnKind::String: return "TEXT COLLATE \"C\"";
    case ColumnKind::Memo: return "TEXT";
    }
    return "TEXT";
}

struct IndexDef {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
    bool uniqueOnServer = false;
};

std::vector<IndexDef> IndexDefs() {
    // Index names are shared by the whole database, so each table's "Kcode"
    // index carries its table's name.
    std::vector<IndexDef> out;
    for (const auto& t : TableDefs())
        if (t.isDetail)
            out.push_back({t.name + "_" + t.indexName, t.name, {t.linkColumn, t.columns[0].name}});
    out.push_back({"Kdata_Kcode", "Kdata", {"Kcode"}, true});
    out.push_back({"K_Karada_Day", "K_Karada", {"Kcode", "Hkday"}});
    out.push_back({"K_Byou2_Day", "K_Byou2", {"KCode", "Hkday"}});
    out.push_back({"K_Taijyuu_Day", "K_Taijyuu", {"Kcode", "Hkday"}});
    return out;
}

}  // namespace

const std::vector<TableDef>& TableDefs() {
    static const std::vector<TableDef> defs = MakeDefs();
    return defs;
}

const TableDef& Table(TableId id) {
    for (const auto& t : TableDefs())
        if (t.id == id) return t;
    throw std::logic_error("unknown table");
}

int ColumnIndex(const TableDef& table, const std::string& name) {
    const std::string wanted = Lower(name);
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        if (Lower(table.columns[i].name) == wanted) return static_cast<int>(i);
    return -1;
}

std::string SqlName(const std::string& name) { return "\"" + Lower(name) + "\""; }

std::vector<std::string> SchemaObjectNames() {
    std::vector<std::string> out;
    for (const auto& t : TableDefs()) out.push_back(SqlName(t.name));
    for (const auto& index : IndexDefs()) out.push_back(SqlName(index.name));
    for (const auto& object : AuditObjects()) out.push_back(object.name);
    return out;
}

std::string ServerObjectMissingQuery(const std::string& objectName) {
    ServerObjectKind kind = ServerObjectKind::Relation;
    for (const auto& object : AuditObjects())
        if (object.name == objectName) kind = object.kind;
    switch (kind) {
    case ServerObjectKind::Relation: break;
    case ServerObjectKind::Function: return "SELECT to_regprocedure(? || '()') IS NULL";
    case ServerObjectKind::Trigger:
        // A trigger is no relation; the catalogue names it. Only the
        // triggers of tables the search path shows count (those of this
        // register's schema).
        return "SELECT NOT EXISTS (SELECT 1 FROM pg_trigger"
               " WHERE '\"' || tgname || '\"' = ? AND pg_table_is_visible(tgrelid))";
    }
    return "SELECT to_regclass(?) IS NULL";
}

std::vector<std::string> SchemaStatements(SqlDialect dialect) {
    const bool server = dialect == SqlDialect::PostgreSQL;
    // The file keeps the names as declared (SQLite finds them in any case).
    auto name = [&](const std::string& n) { return server ? SqlName(n) : "\"" + n + "\""; };
    std::vector<std::string> out;
    for (const auto& t : TableDefs()) {
        std::string sql = "CREATE TABLE IF NOT EXISTS " + name(t.name) + " (";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const auto& c = t.columns[i];
            if (i) sql += ", ";
            sql += name(c.name) + " " + (server ? ServerType(c) : SqliteType(c));
            if (c.required) sql += " NOT NULL";
        }
        sql += ")";
        out.push_back(sql);
    }
    for (const auto& index : IndexDefs()) {
        std::string columns;
        for (const auto& c : index.columns) columns += (columns.empty() ? "" : ", ") + name(c);
        out.push_back(std::string("CREATE ") + (server && index.uniqueOnServer ? "UNIQUE " : "") +
                      "INDEX IF NOT EXISTS " + name(index.name) + " ON " + name(index.table) +
                      " (" + columns + ")");
    }
    if (server)
        for (const auto& object : AuditObjects()) out.push_back(object.statement);
    return out;
}

}  // namespace santei
