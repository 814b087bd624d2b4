// Who changed what on a register shared on the server: every change of a
// client's rows is recorded by the server under the login role that made
// it, with the row before and after; a dietitian's role with the least
// rights the program needs works with the register but can neither write
// the record nor change the schema.
#include <map>

#include "day_save_record.h"
#include "register/audit_schema.h"
#include "register/person_register.h"
#include "register_fixture.h"
#include "server_roles.h"

namespace santei::testing {
namespace {

using Texts = std::vector<std::vector<std::string>>;

class AuditTest : public RegisterTest {
protected:
    void SetUp() override {
        if (!ServerEngineChosen()) GTEST_SKIP() << "runs with the server";
        RegisterTest::SetUp();  // the owner's program has made the register
    }

    // A dietitian's own role with the rights README gives one.
    RegisterServer Dietitian(const std::string& who) {
        const RegisterServer s = LoginRole(who, database);
        RawDatabase owner = Raw();
        for (const auto& sql : DietitianGrants(s.user, database)) EXPECT_TRUE(owner.Exec(sql)) << sql;
        return s;
    }

    static TShoyouryuM Person(const std::string& name, float weight, const std::string& memo) {
        return DaySaveRecord(name, weight, memo, DayNumber(2024, 5, 10));
    }

    // The table's audit rows, oldest first: role, operation, and one column
    // of the row before and after ("NULL" where there is no value).
    Texts Audit(const std::string& table, const std::string& column) {
        Texts out;
        for (const auto& row :
             Raw().Rows("SELECT changed_by, operation, old_row ->> '" + column + "', new_row ->> '" +
                        column + "' FROM audit_log WHERE table_name = '" + table + "' ORDER BY id")) {
            out.emplace_back();
            for (const auto& v : row)
                out.back().push_back(v.isNull() ? "NULL" : v.toString().toStdString());
        }
        return out;
    }
};

TEST_F(AuditTest, TwoDietitiansChangesAreRecordedWithWhoAndTheRowBeforeAndAfter) {
    const RegisterServer sato = Dietitian("sato");
    const RegisterServer kato = Dietitian("kato");
    RoleProgram a(sato);
    RoleProgram b(kato);

    TShoyouryuM first = Person("山田花子", 55.5f, "初回");
    const std::string code = PersonRegister(*a.module).PersonDaySave(first, 1);
    // What was inserted is kept whole: the stored row, every column.
    for (const std::string table : {"kdata", "k_karada", "k_byou2"})
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log a JOIN " + table +
                              " t ON a.row_id = t.id WHERE a.table_name = '" + table +
                              "' AND a.new_row = to_jsonb(t)"),
                  1)
            << table;

    TShoyouryuM second = Person("山田花江", 54, "二回目");
    second.Knj.Kcode = code;
    PersonRegister(*b.module).PersonDaySave(second, 1);
    ASSERT_TRUE(PersonRegister(*b.module).PersonDelete(code));

    const std::string A = sato.user, B = kato.user;
    EXPECT_EQ(Audit("kdata", "name"), (Texts{{A, "INSERT", "NULL", "山田花子"},
                                             {B, "UPDATE", "山田花子", "山田花江"},
                                             {B, "DELETE", "山田花江", "NULL"}}));
    EXPECT_EQ(Audit("k_karada", "taijyu"),
              (Texts{{A, "INSERT", "NULL", "55.5"},
                     {B, "UPDATE", "55.5", "54"},
                     {B, "DELETE", "54", "NULL"}}));
    EXPECT_EQ(Audit("k_byou2", "bm0"), (Texts{{A, "INSERT", "NULL", "初回"},
                                              {B, "UPDATE", "初回", "二回目"},
                                              {B, "DELETE", "二回目", "NULL"}}));
    // An insert has no row before, a delete none after; each row names the
    // client and the row it changed.
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log"
                          " WHERE (operation = 'INSERT') <> (old_row IS NULL)"
                          " OR (operation = 'DELETE') <> (new_row IS NULL)"
                          " OR kcode IS DISTINCT FROM '" + code + "'"
                          " OR row_id IS DISTINCT FROM (COALESCE(new_row, old_row) ->> 'id')::int"),
              0);
}

// A client's rows are audited, the facility's reference lists are not; an
// update that changes no value is no change.
TEST_F(AuditTest, EveryTableOfAClientIsAuditedAndNothingElse) {
    const std::map<std::string, std::string> expected{
        {"rdata", ""},           {"kdata", "INSERT DELETE"},    {"k_karada", "INSERT DELETE"},
        {"k_msav", "INSERT DELETE"}, {"k_ssav", "INSERT DELETE"}, {"k_ssavsub", "INSERT DELETE"},
        {"k_taijyuu", "INSERT DELETE"}, {"mascood", ""},      {"massavdata", ""},
        {"k_byou2", "INSERT DELETE"}};
    RawDatabase owner = Raw();
    for (const TableDef& def : TableDefs()) {
        const std::string table = StoredName(def.name);
        std::string names, values;
        for (const auto& c : def.columns) {
            if (!c.required) continue;
            names += (names.empty() ? "" : ", ") + SqlName(c.name);
            values += values.empty() ? "'x'" : ", 'x'";
        }
        const std::string insert = names.empty()
                                       ? "INSERT INTO " + table + " DEFAULT VALUES"
                                       : "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
        const std::string someColumn = SqlName(def.columns[1].name);
        ASSERT_TRUE(owner.Exec(insert)) << table;
        ASSERT_TRUE(owner.Exec("UPDATE " + table + " SET " + someColumn + " = " + someColumn)) << table;
        ASSERT_TRUE(owner.Exec("DELETE FROM " + table)) << table;
        const auto recorded = owner.Rows("SELECT COALESCE(string_agg(operation, ' ' ORDER BY id), '')"
                                         " FROM audit_log WHERE table_name = '" + table + "'");
        EXPECT_EQ(recorded.at(0).at(0).toString().toStdString(), expected.at(table)) << table;
    }
    // Each row names the row it changed, whatever the table calls its identity.
    EXPECT_EQ(owner.Count("SELECT COUNT(*) FROM audit_log WHERE row_id IS NULL"), 0);
}

TEST_F(AuditTest, ADietitiansRoleWorksWithTheRegisterButCannotTouchTheAuditOrTheSchema) {
    const RegisterServer sato = Dietitian("sato");
    RoleConnection byHand(sato);
    ASSERT_TRUE(byHand.opened());
    // The role can make nothing, so its program must find every object of
    // the register, the audit's among them, without any right on them.
    ASSERT_EQ(byHand.Value("SELECT has_schema_privilege('public', 'CREATE')"), QVariant(false));
    for (const auto& name : SchemaObjectNames())
        EXPECT_EQ(byHand.Value(ServerObjectMissingQuery(name), {QString::fromStdString(name)}),
                  QVariant(false))
            << name;

    RoleProgram program(sato);
    PersonRegister reg(*program.module);
    TShoyouryuM hanako = Person("山田花子", 55.5f, "メモ");
    const std::string code = reg.PersonDaySave(hanako, 1);
    EXPECT_EQ(reg.PersonFind(code)->header.Name.str(), "山田花子");
    EXPECT_EQ(reg.BodyLast(code)->weight, 55.5);
    EXPECT_EQ(reg.HistoryLast(code)->ByouKoz[0].memo, "メモ");
    EXPECT_EQ(reg.PersonList(1).size(), 1u);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log WHERE changed_by = '" + sato.user + "'"), 3);

    // Nothing of the audit or the schema by hand, not even through a table
    // of the role's own hung on the audit's function.
    ASSERT_TRUE(byHand.Exec("CREATE TEMP TABLE own (id INTEGER, kcode TEXT)"));
    const long long recorded = Raw().Count("SELECT COUNT(*) FROM audit_log");
    for (const std::string sql :
         {"INSERT INTO audit_log (changed_at, changed_by, table_name, operation) "
          "VALUES (now(), 'someone', 'kdata', 'INSERT')",
          "UPDATE audit_log SET changed_by = 'someone'", "DELETE FROM audit_log", "TRUNCATE audit_log",
          "SELECT COUNT(*) FROM audit_log", "SELECT nextval('audit_log_id_seq')",
          "CREATE TRIGGER forged AFTER INSERT ON own FOR EACH ROW EXECUTE FUNCTION audit_log_row('id')",
          "CREATE OR REPLACE FUNCTION audit_log_row() RETURNS trigger LANGUAGE plpgsql "
          "AS $$ BEGIN RETURN NULL; END $$",
          "DROP TRIGGER kdata_audit ON kdata", "ALTER TABLE kdata DISABLE TRIGGER kdata_audit",
          "CREATE TABLE notes (x INTEGER)", "ALTER TABLE kdata ADD COLUMN note TEXT"})
        EXPECT_FALSE(byHand.Exec(sql)) << sql;
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log"), recorded);

    // A temporary table named like the audit table takes nothing: a change
    // made by hand lands in the register's own.
    ASSERT_TRUE(byHand.Exec("CREATE TEMP TABLE audit_log (changed_at TIMESTAMPTZ, changed_by TEXT,"
                            " table_name TEXT, row_id INTEGER, kcode TEXT, operation TEXT,"
                            " old_row JSONB, new_row JSONB)"));
    ASSERT_TRUE(byHand.Exec("UPDATE kdata SET name = '手で直した' WHERE kcode = '" + code + "'"));
    EXPECT_EQ(byHand.Value("SELECT COUNT(*) FROM pg_temp.audit_log").toLongLong(), 0);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log WHERE changed_by = '" + sato.user +
                          "' AND old_row ->> 'name' = '山田花子' AND new_row ->> 'name' = '手で直した'"),
              1);

    EXPECT_TRUE(reg.PersonDelete(code));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log WHERE operation = 'DELETE'"), 3);
}

// A register made before the audit (or one that lost a piece of it) is
// completed by its owner's program; a dietitian's program, which may make
// nothing, does not connect until then.
TEST_F(AuditTest, AMissingPieceOfTheAuditIsMadeAtTheOwnersNextConnect) {
    const RegisterServer sato = Dietitian("sato");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"made before the audit", {"DROP FUNCTION audit_log_row() CASCADE", "DROP TABLE audit_log"}},
        {"one trigger lost", {"DROP TRIGGER k_byou2_audit ON k_byou2"}},
        {"the function lost", {"DROP FUNCTION audit_log_row() CASCADE"}},
    };
    for (const auto& [what, drops] : cases) {
        SCOPED_TRACE(what);
        for (const auto& sql : drops) ASSERT_TRUE(Raw().Exec(sql)) << sql;
        EXPECT_THROW({ RoleProgram refused(sato); }, ServerConnectError);

        ConnectSame(*module);
        RoleProgram program(sato);
        TShoyouryuM person = Person("佐藤", 60, what);
        PersonRegister(*program.module).PersonDaySave(person, 1);
        EXPECT_EQ(Audit("k_byou2", "bm0").back(),
                  (std::vector<std::string>{sato.user, "INSERT", "NULL", what}));
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE '%\\_audit'"),
                  static_cast<long long>(AuditedTables().size()));
        // A table made afresh gives the role no right on its numbering.
        EXPECT_FALSE(RoleConnection(sato).Exec("SELECT nextval('audit_log_id_seq')"));
    }
}

// The register file is used by one person at a time: it has no audit.
class AuditFileTest : public RegisterTest {};

TEST_F(AuditFileTest, TheRegisterFileHasNoAudit) {
    SKIP_ON_SERVER();
    AddPerson(1, "一");
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM sqlite_master"
                          " WHERE type = 'trigger' OR name LIKE '%audit%'"),
              0);
}

}  // namespace
}  // namespace santei::testing
