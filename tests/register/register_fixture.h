#pragma once
// A data module on a temporary folder with scripted questions and an
// in-memory settings store.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariant>
#include <deque>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/dates.h"
#include "register/td_m1.h"
#include "pg_server.h"
#include "register_doubles.h"

// Column values in failure messages as their text.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isNull() ? std::string("NULL") : value.toString().toStdString());
}

namespace santei::testing {

// Runs a query on a connection of its own, to look at the file as another
// program would.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& file) : name_("raw_" + std::to_string(++counter())) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", QString::fromStdString(name_));
        db.setDatabaseName(QString::fromStdString(file));
        db.open();
    }
    // The register the module is connected to, file or server.
    explicit RawDatabase(const TD_M1& module) : name_("raw_" + std::to_string(++counter())) {
        if (!module.onServer()) {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", QString::fromStdString(name_));
            db.setDatabaseName(QString::fromStdString(module.databaseFile()));
            db.open();
            return;
        }
        const RegisterServer& s = module.server();
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", QString::fromStdString(name_));
        db.setHostName(QString::fromStdString(s.host));
        db.setPort(s.port);
        db.setDatabaseName(QString::fromStdString(s.database));
        db.setUserName(QString::fromStdString(s.user));
        db.open();
    }
    ~RawDatabase() {
        QSqlDatabase::database(QString::fromStdString(name_), false).close();
        QSqlDatabase::removeDatabase(QString::fromStdString(name_));
    }
    std::vector<std::vector<QVariant>> Rows(const std::string& sql) {
        std::vector<std::vector<QVariant>> out;
        QSqlQuery q(QSqlDatabase::database(QString::fromStdString(name_), false));
        EXPECT_TRUE(q.exec(QString::fromStdString(sql))) << sql;
        while (q.next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < q.record().count(); ++i) row.push_back(q.value(i));
            out.push_back(row);
        }
        return out;
    }
    long long Count(const std::string& sql) {
        auto rows = Rows(sql);
        return rows.empty() ? -1 : rows[0][0].toLongLong();
    }
    std::string Text(const std::string& sql) {
        auto rows = Rows(sql);
        return rows.empty() ? std::string("(no row)") : rows[0][0].toString().toStdString();
    }
    bool Exec(const std::string& sql) {
        QSqlQuery q(QSqlDatabase::database(QString::fromStdString(name_), false));
        return q.exec(QString::fromStdString(sql));
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string name_;
};

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetClockForTests(DayNumber(2024, 5, 10, 9, 0, 0));
        folder = dir.path().toStdString();
        if (ServerEngineChosen()) {
            std::string why;
            PgServer* server = PgServer::Shared(&why);
            ASSERT_NE(server, nullptr) << why;
            database = server->NewDatabase();
            ASSERT_FALSE(database.empty());
        }
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        ConnectSame(*module);
    }

    // Connects a module to this test's register (another program on it).
    void ConnectSame(TD_M1& m) {
        if (database.empty())
            m.MyDatabaseConnect(folder);
        else
            m.ServerConnect(PgServer::Shared()->Server(database));
    }
    bool OnServer() const { return !database.empty(); }

    // Makes every insert into the table fail, as a full disk or a broken
    // connection would; AllowInserts undoes it.
    void RefuseInserts(const std::string& table) {
        if (OnServer()) {
            ASSERT_TRUE(Raw().Exec("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger "
                                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"));
            ASSERT_TRUE(Raw().Exec("CREATE TRIGGER refuse BEFORE INSERT ON " + table +
                                   " FOR EACH ROW EXECUTE FUNCTION refuse()"));
        } else {
            ASSERT_TRUE(Raw().Exec("CREATE TRIGGER refuse BEFORE INSERT ON " + table +
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
    }
    void AllowInserts(const std::string& table) {
        ASSERT_TRUE(Raw().Exec(OnServer() ? "DROP TRIGGER refuse ON " + table : "DROP TRIGGER refuse"));
    }
    void TearDown() override {
        module.reset();
        SetClockForTests(-1);
    }

    // Registers a person the way the input screen does; returns the code.
    std::string AddPerson(int kind, const std::string& name, const std::string& yomi = "ﾃｽﾄ") {
        TShoyouryuM record;
        const std::string code = module->Knj_NewAppend(kind);
        record.Knj.Kcode = code;
        record.Knj.Name = name;
        record.Knj.Yomi = yomi;
        record.Knj.Sex = 1;
        record.Knj.Bday = static_cast<std::int32_t>(DayNumber(1980, 6, 1));
        record.Knj.Tosi = 43;
        record.Knj.Tday = DayNumber(2024, 5, 10);
        module->Shoyou2KnjH(record);
        module->KnjH_Write();
        return code;
    }

    RawDatabase Raw() { return RawDatabase(*module); }

    QTemporaryDir dir;
    std::string folder;
    std::string database;  // the server's database of this test; empty on the file
    ScriptedAsker asker;
    MemorySettings settings;
    std::unique_ptr<TD_M1> module;
};

// For a test of the register file itself (its folder, its file modes).
#define SKIP_ON_SERVER()                                                     \
    do {                                                                     \
        if (OnServer()) GTEST_SKIP() << "a test of the register file";       \
    } while (0)

}  // namespace santei::testing
