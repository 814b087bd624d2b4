// A facility's whole register moved to the server: 10,000 persons with their
// body measurements, targets, surveys and survey lines, weight rows and
// history rows, and the dishes and code tables beside them. Every table
// ends with the same count on both sides, and persons read back the same
// through the data module. A row the server refuses is named, and nothing
// of the copy stays behind.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <tuple>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include "common/format.h"
#include "register/register_copy.h"
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include "register_fixture.h"
#include "server_roles.h"

namespace santei::testing {
namespace {

constexpr int kPersons = 10000;

// Fills a register file with direct statements (the module's own saves
// would take minutes for this many rows). Every insert into a table names
// the columns of the first one.
class FileFiller {
  public:
    explicit FileFiller(const std::string& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kName);
        db.setDatabaseName(QString::fromStdString(file));
        db.open();
    }
    ~FileFiller() {
        statements_.clear();  // before the connection goes
        QSqlDatabase::database(kName, false).close();
        QSqlDatabase::removeDatabase(kName);
    }
    // Inserts one row; the identity it was given.
    long long Insert(const std::string& table,
                     const std::vector<std::pair<const char*, QVariant>>& values) {
        QSqlQuery& q = Prepared(table, values);
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            q.bindValue(i, values[i].second);
        if (!q.exec())
            ADD_FAILURE() << table << ": " << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    void Exec(const char* sql) {
        QSqlQuery q(QSqlDatabase::database(kName, false));
        EXPECT_TRUE(q.exec(sql)) << sql;
    }

  private:
    static constexpr const char* kName = "file_filler";
    // One prepared statement per table, kept for the whole fill.
    QSqlQuery& Prepared(const std::string& table,
                        const std::vector<std::pair<const char*, QVariant>>& values) {
        auto it = statements_.find(table);
        if (it != statements_.end())
            return it->second;
        std::string names, marks;
        for (const auto& v : values) {
            names += (names.empty() ? "" : ", ") + std::string(v.first);
            marks += marks.empty() ? "?" : ", ?";
        }
        QSqlQuery q(QSqlDatabase::database(kName, false));
        EXPECT_TRUE(q.prepare(QString::fromStdString("INSERT INTO " + table + " (" + names +
                                                     ") VALUES (" + marks + ")")))
            << table;
        return statements_.emplace(table, q).first->second;
    }
    std::map<std::string, QSqlQuery> statements_;
};

std::string CodeOf(int person) {
    // Ten thousand persons over the twelve months of 2023.
    return Format("0123%.2d%.4d", 1 + person % 12, 1 + person / 12);
}

QString Day(int offset) {
    return QDate(2023, 1, 1).addDays(offset).toString(Qt::ISODate);
}

// The register of the test: every table holds rows, values of every kind,
// names with quotes and commas, memos with line breaks, backslashes, tabs,
// control and four-byte characters, floats that a rounded copy would
// change, and empty (null) columns.
void FillRegister(const std::string& file) {
    FileFiller f(file);
    f.Exec("BEGIN");
    for (int i = 0; i < 300; ++i)
        f.Insert("Rdata", {{"Rcode", QString("R%1").arg(i)},
                           {"Rname", QString("料理'%1, 和風").arg(i)},
                           {"Kcal", 123.456789 + i},
                           {"Salt", 0.1 * i},
                           {"Yb1", QVariant()}});
    for (int i = 0; i < 40; ++i)
        f.Insert("MasCood",
                 {{"m_CdNo", i}, {"m_Sex", QString("性別%1").arg(i)}, {"m_y4", "その他"}});
    for (int i = 0; i < 25; ++i)
        f.Insert("MasSavData", {{"shubetu", i % 3}, {"Kcal", 1800.0 + i / 3.0}, {"Z3", -i}});
    for (int i = 0; i < kPersons; ++i) {
        const QString code = QString::fromStdString(CodeOf(i));
        f.Insert("Kdata",
                 {{"Kcode", code},
                  {"Name", QString("山田　花子'%1, \"様\"").arg(i)},
                  {"Yomi", QString("ﾔﾏﾀﾞ %1").arg(i)},
                  {"Sex", i % 2},
                  {"Bday", QString("19%1-0%2-1%3").arg(40 + i % 60).arg(1 + i % 9).arg(i % 10)},
                  {"Tosi", 20 + i % 70},
                  {"Tday", Day(i % 365)},
                  {"Chikucood", QString("A%1").arg(i % 7)},
                  {"Br0", i % 5 == 0 ? QVariant() : QVariant("備考")},
                  {"Mem0", "一行目\n二行目\\終\t\x01𠮷"},
                  {"SanshouF", i % 3 == 0 ? 1 : 0}});
        for (int k = 0; k < 2; ++k)
            f.Insert("K_Karada", {{"Kcode", code},
                                  {"Hkday", Day(i % 300 + k)},
                                  {"Kyoudo", 1 + k},
                                  {"Sinchou", 150.0 + (i % 40) / 3.0},
                                  {"Taijyu", 50.1 + k + i % 30},
                                  {"BMI", 21.0 / 3.0}});
        f.Insert("K_Msav", {{"Kcode", code},
                            {"Hsday", Day(i % 300)},
                            {"Taijyu", 55.5},
                            {"Kcal", 1650.25},
                            {"Z3", i % 2 ? 1e-7 * i : -1.5e300}});
        const long long survey = f.Insert("K_Ssav", {{"Kcode", code},
                                                     {"Sday", Day(i % 300)},
                                                     {"LabelStr", "朝食"},
                                                     {"Karada_Id", 2 * i + 1},
                                                     {"Kcal", 512.5},
                                                     {"Hyouka", i % 5},
                                                     {"Rmemo", QString("感想 %1\r\n次回").arg(i)}});
        for (int k = 0; k < 3; ++k)
            f.Insert("K_SsavSub", {{"K_SsavId", survey},
                                   {"dn1", k},
                                   {"dn2", i % 4},
                                   {"Gno", k + 1},
                                   {"Rcood", QString("R%1").arg((i + k) % 300)},
                                   {"Z1", 0.3 * k},
                                   {"Z2", 1.0}});
        for (int k = 0; k < 2; ++k)
            f.Insert("K_Taijyuu", {{"Kcode", code},
                                   {"Hkday", Day(i % 300 + k)},
                                   {"TjAsa1", 60.2 - k},
                                   {"TjYru1", 60.9 - k},
                                   {"St1", k ? QVariant() : QVariant("朝")}});
        f.Insert("K_Byou2", {{"KCode", code},
                             {"Hkday", Day(i % 300)},
                             {"Bi0", i % 9},
                             {"Bm0", "高血圧"},
                             {"Kh0", "既往, 歴"},
                             {"JinM", QString("人%1").arg(i)}});
    }
    f.Exec("COMMIT");
}

// Two persons with one code, as two programs registering at the same moment
// once could make them, beside a person holding the next code: 山田 花子
// (No 1) and 鈴木 次郎 (No 3) share 0124060001.
void PlantDuplicates(const std::string& file) {
    FileFiller f(file);
    f.Exec("BEGIN");
    for (const auto& [code, name, reading, day] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"0124060001", "山田 花子", "ﾔﾏﾀﾞ ﾊﾅｺ", "2024-06-03"},
             {"0124060002", "佐藤 一郎", "ｻﾄｳ ｲﾁﾛｳ", "2024-06-03"},
             {"0124060001", "鈴木 次郎", "ｽｽﾞｷ ｼﾞﾛｳ", "2024-06-10"}})
        f.Insert("Kdata", {{"Kcode", code}, {"Name", name}, {"Yomi", reading}, {"Tday", day}});
    for (const auto& [code, day] : std::vector<std::pair<const char*, const char*>>{
             {"0124060001", "2024-06-03"}, {"0124060001", "2024-06-10"}, {"0124060002", "2024-06-03"}})
        f.Insert("K_Karada", {{"Kcode", code}, {"Hkday", day}, {"Taijyu", 60.5}});
    f.Insert("K_Byou2", {{"KCode", "0124060001"}, {"Hkday", "2024-06-12"}, {"Bm0", "次郎さんの記録"}});
    f.Exec("COMMIT");
}

// The check lists a shared code with its persons and rows; the command
// line says so with exit status 3.
TEST(RegisterCheckTest, FindsPersonsSharingACodeWithTheirRows) {
    QTemporaryDir folder;
    const std::string from = folder.path().toStdString();
    {
        ScriptedAsker a;
        MemorySettings s;
        TD_M1(s, a, DatabasePlaces{from, from, "", {}}).MyDatabaseConnect(from);
    }
    PlantDuplicates(from + "/" + kDatabaseFileName);
    ScriptedAsker asker;
    MemorySettings settings;
    const std::vector<DuplicateCode> found = RegisterCheck(from, asker, settings);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].code, "0124060001");
    ASSERT_EQ(found[0].persons.size(), 2u);
    EXPECT_EQ(found[0].persons[0].name, "山田 花子");
    EXPECT_EQ(found[0].persons[1].id, 3);
    EXPECT_EQ(found[0].persons[1].registered, "2024-06-10");
    ASSERT_EQ(found[0].rows.size(), 3u);
    EXPECT_EQ(found[0].rows[2].table, "K_Byou2");
    EXPECT_EQ(found[0].rows[2].day, "2024-06-12");

    const std::string cli = std::string(SANTEI_PROGRAM_DIR) + "/santei-cli";
    const std::string out = folder.filePath("check.txt").toStdString();
    const int status = std::system(("'" + cli + "' register check --from '" + from + "' > '" + out + "'").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 3);
    QFile printed(QString::fromStdString(out));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(printed.readAll());
    for (const char* expected : {"コード 0124060001 を 2 人が使っています。", "No 3  鈴木 次郎 (ｽｽﾞｷ ｼﾞﾛｳ)  初登録 2024-06-10",
                                 "履歴 1 番  2024-06-12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << text.toStdString();
}

// A few persons, each with a row in every table of theirs, and a dish.
// Person `bad` (if any) has a body row whose day the server cannot read.
void FillFew(const std::string& file, int persons, int bad = -1) {
    FileFiller f(file);
    f.Exec("BEGIN");
    f.Insert("Rdata", {{"Rname", "ご飯"}});
    for (int i = 0; i < persons; ++i) {
        const QString code = QString::fromStdString(CodeOf(i));
        f.Insert("Kdata", {{"Kcode", code}, {"Name", QString("利用者%1").arg(i)}});
        f.Insert("K_Karada", {{"Kcode", code}, {"Hkday", i == bad ? QString("2023-02-30") : Day(i)}});
        f.Insert("K_Msav", {{"Kcode", code}, {"Kcal", 1800.0}});
        const long long survey = f.Insert("K_Ssav", {{"Kcode", code}, {"LabelStr", "昼食"}});
        for (int k = 0; k < 2; ++k) f.Insert("K_SsavSub", {{"K_SsavId", survey}, {"dn1", k}});
        f.Insert("K_Taijyuu", {{"Kcode", code}, {"TjAsa1", 60.0}});
        f.Insert("K_Byou2", {{"KCode", code}, {"Bm0", "メモ"}});
    }
    f.Exec("COMMIT");
}

// A register file to copy from, beside the test's empty server database.
class CopyToServerTest : public RegisterTest {
  protected:
    void SetUp() override {
        if (!ServerEngineChosen())
            GTEST_SKIP() << "runs with the server";
        RegisterTest::SetUp();
        ASSERT_TRUE(fileFolder.isValid());
        from = fileFolder.path().toStdString();
        file = std::make_unique<TD_M1>(fileSettings, fileAsker, DatabasePlaces{from, from, "", {}});
        file->MyDatabaseConnect(from);
        module.reset();  // the test's database stays empty for the copy
    }
    std::vector<TableCount> Copy() {
        return RegisterCopyToServer(from, PgServer::Shared()->Server(database), asker, settings);
    }
    // The test's module on the server database, after the copy.
    void ConnectModule() {
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        ConnectSame(*module);
    }

    QTemporaryDir fileFolder;
    std::string from;
    ScriptedAsker fileAsker;
    MemorySettings fileSettings;
    std::unique_ptr<TD_M1> file;
};

TEST_F(CopyToServerTest, TenThousandPersonsWithTheirRowsArriveWhole) {
    FillRegister(file->databaseFile());
    const std::vector<TableCount> counts = Copy();
    ASSERT_EQ(counts.size(), static_cast<std::size_t>(kTableCount));
    const std::map<std::string, long long> expected = {{"Rdata", 300},
                                                       {"Kdata", kPersons},
                                                       {"K_Karada", 2 * kPersons},
                                                       {"K_Msav", kPersons},
                                                       {"K_Ssav", kPersons},
                                                       {"K_SsavSub", 3 * kPersons},
                                                       {"K_Taijyuu", 2 * kPersons},
                                                       {"MasCood", 40},
                                                       {"MasSavData", 25},
                                                       {"K_Byou2", kPersons}};
    for (const auto& c : counts) {
        EXPECT_EQ(c.from, expected.at(c.table)) << c.table;
        EXPECT_EQ(c.to, c.from) << c.table;
    }
    ConnectModule();
    for (const auto& [table, count] : expected)
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM " + table), count) << table;
    // The server plans the first searches with the moved rows in its figures.
    EXPECT_EQ(Raw().Count("SELECT reltuples::bigint FROM pg_class WHERE relname = 'kdata'"),
              kPersons);

    // The first, a middle and the last person read back the same on both
    // sides, with every row of their own.
    TD_M1& server = *module;
    TD_M1& onFile = *file;
    for (int person : {0, 4321, kPersons - 1}) {
        const std::string code = CodeOf(person);
        SCOPED_TRACE(code);
        ASSERT_TRUE(onFile.Knj_CodeLocate(code));
        ASSERT_TRUE(server.Knj_CodeLocate(code));
        EXPECT_EQ(server.KnjH, onFile.KnjH);
        ASSERT_TRUE(server.KaradaH_ReadLast());
        ASSERT_TRUE(onFile.KaradaH_ReadLast());
        EXPECT_EQ(server.KaradaH, onFile.KaradaH);
        ASSERT_TRUE(server.ByouH_ReadLast());
        ASSERT_TRUE(onFile.ByouH_ReadLast());
        EXPECT_EQ(server.ByouH, onFile.ByouH);
        for (TableId t :
             {TableId::K_Karada, TableId::K_Msav, TableId::K_Ssav, TableId::K_Taijyuu}) {
            const auto there = server.Tb_RowsWhere(t, "Kcode", code);
            const auto here = onFile.Tb_RowsWhere(t, "Kcode", code);
            EXPECT_FALSE(here.rows.empty()) << Table(t).name;
            EXPECT_EQ(there.ids, here.ids) << Table(t).name;
            EXPECT_EQ(there.rows, here.rows) << Table(t).name;
        }
        // The survey lines still name their survey.
        const std::string survey =
            std::to_string(onFile.Tb_RowsWhere(TableId::K_Ssav, "Kcode", code).ids.at(0));
        const auto lines = server.Tb_RowsWhere(TableId::K_SsavSub, "K_SsavId", survey);
        EXPECT_EQ(lines.rows.size(), 3u);
        EXPECT_EQ(lines.rows, onFile.Tb_RowsWhere(TableId::K_SsavSub, "K_SsavId", survey).rows);
    }
    for (const auto& [table, column, value] :
         std::vector<std::tuple<TableId, std::string, std::string>>{
             {TableId::Rdata, "Rcode", "R299"},
             {TableId::MasCood, "m_CdNo", "39"},
             {TableId::MasSavData, "shubetu", "2"}}) {
        const auto there = server.Tb_RowsWhere(table, column, value);
        EXPECT_FALSE(there.rows.empty()) << Table(table).name;
        EXPECT_EQ(there.rows, onFile.Tb_RowsWhere(table, column, value).rows) << Table(table).name;
    }
}

TEST_F(CopyToServerTest, ARowTheServerRefusesIsNamedAndNothingIsStored) {
    // The file takes any text in a date column; the server takes dates only.
    // The bad row sits in the middle of a batch of rows that would fit.
    long long bad = 0;
    {
        FileFiller f(file->databaseFile());
        f.Exec("BEGIN");
        for (int i = 0; i < 200; ++i) {
            f.Insert("Kdata", {{"Kcode", QString::fromStdString(CodeOf(i))}, {"Name", "名前"}});
            const long long id =
                f.Insert("K_Karada", {{"Kcode", QString::fromStdString(CodeOf(i))},
                                      {"Hkday", i == 120 ? QString("2023-02-30") : Day(i)}});
            if (i == 120)
                bad = id;
        }
        f.Exec("COMMIT");
    }
    try {
        Copy();
        FAIL() << "a date the server cannot read was copied";
    } catch (const RegisterError& e) {
        EXPECT_NE(
            std::string(e.what()).find(Format("K_Karada 表の %d 番の行をコピーできません。", bad)),
            std::string::npos)
            << e.what();
    }
    ConnectModule();
    for (const auto& def : TableDefs())
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM " + def.name), 0) << def.name;

    // Put right on the file, the register copies into the same database.
    module.reset();
    {
        FileFiller f(file->databaseFile());
        f.Exec("UPDATE K_Karada SET Hkday = '2023-02-28' WHERE Hkday = '2023-02-30'");
    }
    const auto counts = Copy();
    EXPECT_EQ(counts[2].table, "K_Karada");
    EXPECT_EQ(counts[2].to, 200);
}

// Rows the server ends with that the source did not have (here a trigger of
// the server's adds one): the counts differ, and nothing is stored.
TEST_F(CopyToServerTest, ACopyThatDoesNotAddUpStoresNothing) {
    FillRegister(file->databaseFile());
    ConnectModule();
    ASSERT_TRUE(Raw().Exec("CREATE FUNCTION one_more() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN INSERT INTO k_karada (id, kcode) OVERRIDING SYSTEM VALUE "
                           "VALUES (99999999, '9999999999') ON CONFLICT DO NOTHING; RETURN NULL; END $$"));
    ASSERT_TRUE(Raw().Exec("CREATE TRIGGER one_more AFTER INSERT ON kdata FOR EACH STATEMENT "
                           "EXECUTE FUNCTION one_more()"));
    module.reset();
    try {
        Copy();
        FAIL() << "a copy that does not add up was reported as done";
    } catch (const RegisterError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("K_Karada 表の行数が合いません。"), std::string::npos) << said;
        EXPECT_NE(said.find("コピー先には何も保存していません。"), std::string::npos) << said;
    }
    ConnectModule();
    for (const auto& def : TableDefs())
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM " + def.name), 0) << def.name;
}

// Another program saves persons into the folder all through the copy: the
// copy is of one moment of the register and adds up, or it stores nothing;
// it never reports a failure over rows it stored.
TEST_F(CopyToServerTest, AProgramSavingDuringTheCopyNeverLeavesAHalfCopy) {
    FillRegister(file->databaseFile());
    file.reset();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl(REGISTER_KILL_HELPER, REGISTER_KILL_HELPER, from.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    FILE* rounds = ::fdopen(pipeFds[0], "r");
    char line[64];
    ASSERT_TRUE(std::fgets(line, sizeof line, rounds)) << "the saving program did not start";
    std::vector<TableCount> counts;
    std::string failure;
    try {
        counts = Copy();
    } catch (const RegisterError& e) {
        failure = e.what();
    }
    ::kill(writer, SIGKILL);
    int status = 0;
    ::waitpid(writer, &status, 0);
    std::fclose(rounds);
    ConnectModule();
    if (!failure.empty()) {
        for (const auto& def : TableDefs())
            EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM " + def.name), 0) << def.name << ": " << failure;
        return;
    }
    for (const auto& c : counts) {
        EXPECT_EQ(c.to, c.from) << c.table;
        EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM " + c.table), c.from) << c.table;
    }
}

// A shared code is refused with the way out named; with the renumbering the
// second person takes the next free code and the rows made since their
// registration go with them.
TEST_F(CopyToServerTest, PersonsSharingACodeAreRenumberedOnRequest) {
    PlantDuplicates(file->databaseFile());
    try {
        Copy();
        FAIL() << "a shared code was copied";
    } catch (const RegisterError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("コード 0124060001"), std::string::npos) << said;
        EXPECT_NE(said.find("--renumber-duplicates"), std::string::npos) << said;
    }
    std::vector<std::string> messages;
    const auto counts = RegisterCopyToServer(from, PgServer::Shared()->Server(database), asker, settings,
                                             {.renumberDuplicates = true, .messages = &messages});
    EXPECT_EQ(messages, std::vector<std::string>{"コード 0124060001 の 鈴木 次郎 (No 3) をコード 0124060003 "
                                                 "にしました。その人の記録 2 行も移しました。"});
    for (const auto& c : counts) EXPECT_EQ(c.to, c.from) << c.table;
    ConnectModule();
    for (const auto& [sql, code] : std::vector<std::pair<std::string, std::string>>{
             {"SELECT Kcode FROM Kdata WHERE Id = 1", "0124060001"},
             {"SELECT Kcode FROM Kdata WHERE Id = 3", "0124060003"},
             {"SELECT Kcode FROM K_Karada WHERE Id = 1", "0124060001"},
             {"SELECT Kcode FROM K_Karada WHERE Id = 2", "0124060003"},
             {"SELECT Kcode FROM K_Karada WHERE Id = 3", "0124060002"},
             {"SELECT KCode FROM K_Byou2 WHERE Id = 1", "0124060003"}})
        EXPECT_EQ(Raw().Text(sql), code) << sql;
    ASSERT_TRUE(module->Knj_CodeLocate("0124060003"));
    EXPECT_EQ(module->KnjH[2], "鈴木 次郎");
}

// The copied rows are the register as it stood, not a dietitian's changes:
// the audit notes the copy once per table of the clients (who, how many
// rows) instead of row by row, and records every change again afterwards,
// also after a copy that failed.
TEST_F(CopyToServerTest, TheAuditNotesACopyOncePerTableAndRecordsChangesAfterIt) {
    FillFew(file->databaseFile(), 3, 1);
    EXPECT_THROW(Copy(), RegisterError);
    const std::string triggersOn =
        "SELECT COUNT(*) FROM pg_trigger WHERE tgname LIKE '%\\_audit' AND tgenabled = 'O'";
    ConnectModule();
    EXPECT_EQ(Raw().Count(triggersOn), 7);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log"), 0);
    module.reset();

    {
        FileFiller f(file->databaseFile());
        f.Exec("UPDATE K_Karada SET Hkday = '2023-02-28' WHERE Hkday = '2023-02-30'");
    }
    Copy();
    ConnectModule();
    std::vector<std::vector<QVariant>> notes;
    for (const std::string table :
         {"k_byou2", "k_karada", "k_msav", "k_ssav", "k_ssavsub", "k_taijyuu", "kdata"})
        notes.push_back(
            {QString::fromStdString(table), "santei", "COPY", table == "k_ssavsub" ? "6" : "3"});
    EXPECT_EQ(Raw().Rows("SELECT table_name, changed_by, operation, new_row ->> 'rows' FROM audit_log "
                         "ORDER BY table_name"),
              notes);
    EXPECT_EQ(Raw().Count(triggersOn), 7);
    const std::string code = AddPerson(1, "後から");
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log WHERE operation = 'INSERT' AND kcode = '" +
                          code + "'"),
              1);
}

// Only the tables' owner may switch their audit off; a role that may fill
// them but owns them not copies with every row recorded under its name.
TEST_F(CopyToServerTest, ACopyByARoleThatDoesNotOwnTheTablesRecordsEveryRow) {
    FillFew(file->databaseFile(), 2);
    ConnectModule();
    const RegisterServer mover = LoginRole("mover", database);
    std::string tables;
    for (const auto& def : TableDefs()) tables += (tables.empty() ? "" : ", ") + SqlName(def.name);
    ASSERT_TRUE(Raw().Exec("GRANT ALL ON " + tables + " TO " + mover.user));
    ASSERT_TRUE(Raw().Exec("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO " + mover.user));
    module.reset();

    asker.passwords = {kRolePassword};
    RegisterCopyToServer(from, mover, asker, settings);
    ConnectModule();
    EXPECT_EQ(Raw().Rows("SELECT table_name, COUNT(*) FROM audit_log WHERE changed_by = '" + mover.user +
                         "' AND operation = 'INSERT' GROUP BY table_name ORDER BY table_name"),
              (std::vector<std::vector<QVariant>>{{"k_byou2", 2},
                                                  {"k_karada", 2},
                                                  {"k_msav", 2},
                                                  {"k_ssav", 2},
                                                  {"k_ssavsub", 4},
                                                  {"k_taijyuu", 2},
                                                  {"kdata", 2}}));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM audit_log WHERE operation = 'COPY'"), 0);
}

}  // namespace
}  // namespace santei::testing
