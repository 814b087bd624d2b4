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
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        module->MyDatabaseConnect(folder);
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

    RawDatabase Raw() { return RawDatabase(module->databaseFile()); }

    QTemporaryDir dir;
    std::string folder;
    ScriptedAsker asker;
    MemorySettings settings;
    std::unique_ptr<TD_M1> module;
};

}  // namespace santei::testing
