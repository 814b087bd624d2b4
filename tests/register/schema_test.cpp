/*
 * Checks that the register's database has the tables and columns that TableDefs() describes, on a
 * local file and on the server, that row identities keep growing, and that text is converted or
 * refused by a column's kind. The schema checks query the database through a raw connection beside
 * the module, so they don't lean on the module's own reading. Tests of the database file skip on
 * the server, and the one that reads the server's catalogue skips elsewhere. The column test needs
 * only the table definitions.
 */
#include <QFile>
#include <sys/stat.h>

#include "register/column_text.h"
#include "register/register_error.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

class SchemaTest : public RegisterTest {};

TEST_F(SchemaTest, NewDatabaseIsOwnerOnlyWithTheTenTablesInOrder) {
    SKIP_ON_SERVER();
    struct stat st {};
    ASSERT_EQ(::stat(module->databaseFile().c_str(), &st), 0);
    // st_mode also holds the file type; the mask keeps the permission bits, and 0600 is read and
    // write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    RawDatabase raw = Raw();
    for (const TableDef& def : TableDefs()) {
        // SQLite gives one row per column in table order, with the name in field 1. A missing
        // table gives no rows, so the size check catches that too.
        auto columns = raw.Rows("PRAGMA table_info(\"" + def.name + "\")");
        ASSERT_EQ(columns.size(), def.columns.size()) << def.name;
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i][1].toString().toStdString(), def.columns[i].name) << def.name;
    }
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode")[0][0].toString(), "delete");
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'K_SsavSub_K_SsabNo'"), 1);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'K_Karada_Kcode'"), 1);
}

TEST_F(SchemaTest, TheServerHasTheTenTablesWithTheirColumnsAndAUniquePersonCode) {
    if (!OnServer()) GTEST_SKIP() << "a test of the server";
    RawDatabase raw = Raw();
    for (const TableDef& def : TableDefs()) {
        // PostgreSQL folds unquoted names to lower case, hence lower() here and toLower() below;
        // the order of the rows is only sure with ORDER BY.
        auto columns = raw.Rows("SELECT column_name FROM information_schema.columns WHERE "
                                "table_name = lower('" + def.name + "') ORDER BY ordinal_position");
        ASSERT_EQ(columns.size(), def.columns.size()) << def.name;
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i][0].toString().toLower(), QString::fromStdString(def.columns[i].name).toLower());
    }
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'k_ssavsub_k_ssabno'"), 1);
    AddPerson(1, "一");
    // Repeats the code the person just added is expected to have, so the server itself must refuse
    // the row.
    EXPECT_FALSE(raw.Exec("INSERT INTO Kdata (Kcode, Name) VALUES ('0124050001', '二重')"));
    // A second connection (another program starting) finds the tables made.
    TD_M1 other(settings, asker, DatabasePlaces{folder, folder, "", {}});
    ConnectSame(other);
    EXPECT_EQ(other.Tb_RecordCount(TableId::Kdata), 1);
}

TEST_F(SchemaTest, RowIdentitiesAreNeverReused) {
    AddPerson(1, "一");
    const std::string second = AddPerson(1, "二");
    const long long secondId = module->Tb_CurrentId(TableId::Kdata);
    module->Knj_Delete("Kcode", second);
    AddPerson(1, "三");
    // If the highest number plus one were given out again, the third person would get the deleted
    // row's identity and the two would be equal.
    EXPECT_GT(module->Tb_CurrentId(TableId::Kdata), secondId);
}

TEST_F(SchemaTest, ReconnectKeepsRowsAndAGarbageFileLeavesTheOldConnection) {
    SKIP_ON_SERVER();
    const std::string code = AddPerson(1, "山田　花子");
    module->MyDatabaseConnect(folder);
    EXPECT_TRUE(module->Knj_CodeLocate(code));
    EXPECT_EQ(module->KnjH[2], "山田　花子");

    QTemporaryDir other;
    QFile bad(other.filePath(kDatabaseFileName));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // SQLite opens a file without reading it, so such content only shows once a statement runs.
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    EXPECT_THROW(module->MyDatabaseConnect(other.path().toStdString()), RegisterError);
    EXPECT_EQ(module->DBaseDir(), folder);
    EXPECT_TRUE(module->Knj_CodeLocate(code));
}

TEST(ColumnText, ValuesAreCheckedByKind) {
    const TableDef& person = Table(TableId::Kdata);
    // Columns are picked by position: one inserted earlier in the definition shifts these indices.
    const ColumnDef& sex = person.columns[4];
    const ColumnDef& tosi = person.columns[6];
    const ColumnDef& name = person.columns[2];
    const ColumnDef& bday = person.columns[5];
    const ColumnDef& flag = person.columns[24];
    EXPECT_EQ(TextToStored(sex, "-1").toInt(), -1);
    EXPECT_THROW(TextToStored(sex, "40000"), RegisterError);
    EXPECT_THROW(TextToStored(tosi, "-3"), RegisterError);
    EXPECT_THROW(TextToStored(tosi, "abc"), RegisterError);
    // Empty text is stored as null, neither zero nor an error.
    EXPECT_TRUE(TextToStored(tosi, "").isNull());
    EXPECT_EQ(TextToStored(bday, "1980/06/01").toString(), "1980-06-01");
    // Well formed, but 1980 is a leap year and its February ends on the 29th.
    EXPECT_THROW(TextToStored(bday, "1980/02/30"), RegisterError);
    EXPECT_EQ(StoredToText(bday, TextToStored(bday, "1980/06/01")), "1980/06/01");
    EXPECT_EQ(TextToStored(flag, "TRUE").toInt(), 1);
    EXPECT_EQ(StoredToText(flag, QVariant(0)), "False");
    // Thirty bytes of code page 932: sixteen kanji keep fifteen.
    const std::string sixteen = "漢字漢字漢字漢字漢字漢字漢字漢字";
    EXPECT_EQ(TextToStored(name, sixteen).toString().size(), 15);
    const ColumnDef& weight = Table(TableId::K_Karada).columns[5];
    EXPECT_EQ(StoredToText(weight, TextToStored(weight, "58")), "58");
    EXPECT_EQ(StoredToText(weight, TextToStored(weight, " 22.9")), "22.9");
    EXPECT_THROW(TextToStored(weight, "22,9"), RegisterError);
}

}  // namespace
}  // namespace santei::testing
