#pragma once
// The ten tables of the person register: names, columns, kinds and sizes,
// the person-code links of the detail tables, and the statements that create
// them in an empty database.
#include <string>
#include <vector>

namespace santei {

enum class TableId {
    Rdata, Kdata, K_Karada, K_Msav, K_Ssav, K_SsavSub, K_Taijyuu, MasCood, MasSavData, K_Byou2,
};
constexpr int kTableCount = 10;

enum class ColumnKind { AutoInc, String, Smallint, Word, Integer, Float, Date, Boolean, Memo };

struct ColumnDef {
    std::string name;
    ColumnKind kind;
    int size = 0;           // String: at most this many code page 932 bytes
    bool required = false;
};

struct TableDef {
    TableId id;
    std::string name;
    std::vector<ColumnDef> columns;  // column 0 is the row identity
    // A detail table shows only the rows whose linkColumn equals masterColumn
    // of the master table's current row.
    bool isDetail = false;
    TableId master = TableId::Kdata;
    std::string linkColumn;
    std::string masterColumn;
    std::string indexName;  // the name the program knows the link index by
};

// The tables in the order they are opened.
const std::vector<TableDef>& TableDefs();
const TableDef& Table(TableId id);
// Index of the column (names compare without regard to letter case, as the
// database does); -1 when the table has no such column.
int ColumnIndex(const TableDef& table, const std::string& name);

// The two database engines the register runs on: the embedded file of the
// database folder, and a server shared by several dietitians.
enum class SqlDialect { SQLite, PostgreSQL };

// A table or column name as statements write it: quoted and in lower case.
// SQLite matches names without regard to letter case, so this finds the
// tables of every existing register file; on the server the tables are
// made under these names, so that hand-written statements with unquoted
// names (which the server folds to lower case) find them too.
std::string SqlName(const std::string& name);

// The statements that create every missing table and index. One description
// serves both engines; only the column types and the uniqueness of the
// person code differ: on the server a unique index makes two programs that
// register at once unable to store one code twice (on the file, the write
// lock of each save already keeps them apart, and older files may hold
// codes that other programs wrote twice). The server's statements go on
// with its audit of who changed what (audit_schema.h).
std::vector<std::string> SchemaStatements(SqlDialect dialect = SqlDialect::SQLite);
// The object each of the server's statements makes, in the same order (as
// SqlName writes it).
std::vector<std::string> SchemaObjectNames();
// The query that tells whether one of those objects is missing on the
// server: one row of one boolean, the name bound as its one value. It reads
// the catalogue only, so it answers alike for a role without any right on
// the object: a dietitian's program finds the register complete and makes
// nothing.
std::string ServerObjectMissingQuery(const std::string& objectName);

}  // namespace santei
