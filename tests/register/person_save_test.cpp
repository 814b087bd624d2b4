// The save before a calculation: the person, the day's body row and the
// day's history row, also when another program registers at the same time.
#include <atomic>
#include <thread>

#include "day_save_record.h"
#include "register/register_error.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

class PersonSaveTest : public RegisterTest {
protected:
    // A person as the input screen hands it over, with a weight and a
    // history memo that tell whose rows are whose.
    static TShoyouryuM Person(const std::string& name, float weight) {
        return DaySaveRecord(name, weight, name + "のメモ", DayNumber(2024, 5, 10));
    }

    // Every body and history row with the name of the person it belongs to.
    std::vector<std::vector<QVariant>> BodyRows() {
        return Raw().Rows(
            "SELECT k.Name, b.Taijyu FROM K_Karada b LEFT JOIN Kdata k ON k.Kcode = b.Kcode "
            "ORDER BY b.Id");
    }
    std::vector<std::vector<QVariant>> HistoryRows() {
        return Raw().Rows(
            "SELECT k.Name, h.Bm0 FROM K_Byou2 h LEFT JOIN Kdata k ON k.Kcode = h.KCode "
            "ORDER BY h.Id");
    }
    std::unique_ptr<TD_M1> SecondProgram() {
        auto other = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        ConnectSame(*other);
        return other;
    }
};

TEST_F(PersonSaveTest, TwoProgramsRegisteringAtOnceKeepEveryRowWithItsPerson) {
    // Both programs make the same new code; the second one saves first.
    auto other = SecondProgram();
    TShoyouryuM sato = Person("佐藤", 50);
    TShoyouryuM suzuki = Person("鈴木", 70);
    sato.Knj.Kcode = module->Knj_NewAppend(1);
    suzuki.Knj.Kcode = other->Knj_NewAppend(1);
    ASSERT_EQ(sato.Knj.Kcode.str(), suzuki.Knj.Kcode.str());

    EXPECT_EQ(other->Shoyou_PersonDaySave(suzuki, 1), "0124050001");
    EXPECT_EQ(module->Shoyou_PersonDaySave(sato, 1), "0124050002");

    EXPECT_EQ(sato.Knj.Kcode.str(), "0124050002");
    EXPECT_EQ(sato.Sg.KCode.str(), "0124050002");
    EXPECT_EQ(module->KnjH[1], "0124050002");
    EXPECT_EQ(Raw().Rows("SELECT Kcode, Name FROM Kdata ORDER BY Kcode"),
              (std::vector<std::vector<QVariant>>{{"0124050001", "鈴木"}, {"0124050002", "佐藤"}}));
    EXPECT_EQ(BodyRows(), (std::vector<std::vector<QVariant>>{{"鈴木", 70.0}, {"佐藤", 50.0}}));
    EXPECT_EQ(HistoryRows(),
              (std::vector<std::vector<QVariant>>{{"鈴木", "鈴木のメモ"}, {"佐藤", "佐藤のメモ"}}));
}

TEST_F(PersonSaveTest, LaterWritesOfTheSaveFollowTheCodeTheWriteHandsBack) {
    // The routines one by one, as a screen may call them: the record still
    // carries the code that the other program took.
    auto other = SecondProgram();
    TShoyouryuM sato = Person("佐藤", 50);
    sato.Knj.Kcode = module->Knj_NewAppend(1);
    TShoyouryuM suzuki = Person("鈴木", 70);
    suzuki.Knj.Kcode = other->Knj_NewAppend(1);
    other->Shoyou_PersonDaySave(suzuki, 1);

    module->Shoyou2KnjH(sato);
    EXPECT_EQ(module->KnjH_Write(), "0124050002");
    module->Shoyou_KaradaSave(sato);
    sato.Sg.KCode = sato.Knj.Kcode;
    module->ByouReki_Save(sato.Sg);
    EXPECT_EQ(sato.Sg.KCode.str(), "0124050002");
    EXPECT_EQ(BodyRows(), (std::vector<std::vector<QVariant>>{{"鈴木", 70.0}, {"佐藤", 50.0}}));
    EXPECT_EQ(HistoryRows(),
              (std::vector<std::vector<QVariant>>{{"鈴木", "鈴木のメモ"}, {"佐藤", "佐藤のメモ"}}));

    // Once 鈴木 is the current person, his own code means him again.
    ASSERT_TRUE(module->Knj_CodeLocate("0124050001"));
    TShoyouryuM later = Person("鈴木", 71);
    later.Knj.Kcode = "0124050001";
    later.Knj.SanteiDate = DayNumber(2024, 5, 11);
    module->Shoyou_KaradaSave(later);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Karada WHERE Kcode = '0124050001' AND Taijyu = 71"), 1);
}

TEST_F(PersonSaveTest, TwoThreadsRegisteringAtOnceKeepEveryRowWithItsPerson) {
    // Two programs, each on a connection of its own, register persons as
    // fast as they can; the codes are made before the save, so they clash.
    constexpr int kEach = 15;
    std::atomic<int> failures{0};
    auto run = [&](const std::string& who, float weight) {
        try {
            ScriptedAsker ownAsker;
            MemorySettings ownSettings;
            TD_M1 m(ownSettings, ownAsker, DatabasePlaces{folder, folder, "", {}});
            ConnectSame(m);
            for (int i = 0; i < kEach; ++i) {
                TShoyouryuM r = Person(who + std::to_string(i), weight + static_cast<float>(i));
                r.Knj.Kcode = m.Knj_NewAppend(1);
                std::this_thread::yield();
                m.Shoyou_PersonDaySave(r, 1);
            }
        } catch (const std::exception&) {
            ++failures;
        }
    };
    std::thread a(run, "A", 40.0f);
    std::thread b(run, "B", 60.0f);
    a.join();
    b.join();
    ASSERT_EQ(failures.load(), 0);

    EXPECT_EQ(Raw().Count("SELECT COUNT(DISTINCT Kcode) FROM Kdata"), 2 * kEach);
    const auto body = BodyRows();
    const auto history = HistoryRows();
    ASSERT_EQ(body.size(), 2u * kEach);
    ASSERT_EQ(history.size(), 2u * kEach);
    for (const auto& row : body) {
        const std::string name = row[0].toString().toStdString();
        ASSERT_FALSE(name.empty());
        const float base = name[0] == 'A' ? 40.0f : 60.0f;
        EXPECT_EQ(row[1].toDouble(), base + std::stoi(name.substr(1))) << name;
    }
    for (const auto& row : history)
        EXPECT_EQ(row[1].toString(), row[0].toString() + "のメモ");
}

TEST_F(PersonSaveTest, AFailedSaveStoresNothingAndCanBeTriedAgain) {
    RefuseInserts("K_Byou2");
    TShoyouryuM sato = Person("佐藤", 50);
    EXPECT_THROW(module->Shoyou_PersonDaySave(sato, 1), RegisterError);
    EXPECT_EQ(sato, Person("佐藤", 50));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata"), 0);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Karada"), 0);

    AllowInserts("K_Byou2");
    EXPECT_EQ(module->Shoyou_PersonDaySave(sato, 1), "0124050001");
    EXPECT_EQ(BodyRows(), (std::vector<std::vector<QVariant>>{{"佐藤", 50.0}}));
    EXPECT_EQ(HistoryRows(), (std::vector<std::vector<QVariant>>{{"佐藤", "佐藤のメモ"}}));
}

TEST_F(PersonSaveTest, AFailedSaveOfANewPersonKeepsItsUnpostedRow) {
    TShoyouryuM sato = Person("佐藤", 50);
    sato.Knj.Kcode = module->Knj_NewAppend(1);
    RefuseInserts("K_Karada");
    EXPECT_THROW(module->Shoyou_PersonDaySave(sato, 1), RegisterError);
    EXPECT_TRUE(module->Tb_Inserting(TableId::Kdata));
    AllowInserts("K_Karada");
    EXPECT_EQ(module->Shoyou_PersonDaySave(sato, 1), "0124050001");
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata"), 1);
    EXPECT_EQ(BodyRows(), (std::vector<std::vector<QVariant>>{{"佐藤", 50.0}}));
}

TEST_F(PersonSaveTest, RegisteredPersonIsRewrittenOnItsOwnRow) {
    const std::string first = AddPerson(1, "甲");
    TShoyouryuM sato = Person("佐藤", 50);
    const std::string code = module->Shoyou_PersonDaySave(sato, 1);
    sato.Knj.Name = "佐藤改";
    sato.Knj.Taijyu = 51;
    ASSERT_TRUE(module->Knj_CodeLocate(first));  // the search ended on another person
    EXPECT_EQ(module->Shoyou_PersonDaySave(sato, 1), code);
    EXPECT_EQ(Raw().Rows("SELECT Kcode, Name FROM Kdata ORDER BY Kcode"),
              (std::vector<std::vector<QVariant>>{{QString::fromStdString(first), "甲"},
                                                  {QString::fromStdString(code), "佐藤改"}}));
    EXPECT_EQ(BodyRows(), (std::vector<std::vector<QVariant>>{{"佐藤改", 51.0}}));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Byou2"), 1);
}

TEST_F(PersonSaveTest, PersonDeletedElsewhereIsNotWrittenOverAnother) {
    const std::string first = AddPerson(1, "甲");
    TShoyouryuM gone = Person("乙", 50);
    gone.Knj.Kcode = "0124050099";
    try {
        module->Shoyou_PersonDaySave(gone, 1);
        FAIL() << "a person that is not registered was saved";
    } catch (const RegisterError& e) {
        EXPECT_NE(std::string(e.what()).find("0124050099"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Raw().Rows("SELECT Kcode, Name FROM Kdata"),
              (std::vector<std::vector<QVariant>>{{QString::fromStdString(first), "甲"}}));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Karada"), 0);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Byou2"), 0);
}

}  // namespace
}  // namespace santei::testing
