#include "register/register_error.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

class PersonTest : public RegisterTest {
protected:
    // A row of a detail table written the way another program would.
    void AppendDetail(TableId table, const std::vector<std::pair<int, std::string>>& values) {
        RowTexts row(Table(table).columns.size());
        for (const auto& [i, v] : values) row[static_cast<std::size_t>(i)] = v;
        module->Rec_AppendWrite(row, table);
    }
    // Gives the current person one row in every detail table and a survey
    // with two lines.
    void FillDetails(const std::string& code) {
        AppendDetail(TableId::K_Karada, {{1, code}, {2, "2024/05/10"}, {5, "50"}});
        AppendDetail(TableId::K_Msav, {{1, code}, {2, "2024/05/10"}, {3, "48"}});
        AppendDetail(TableId::K_Taijyuu, {{1, code}, {2, "2024/05/10"}, {3, "50.5"}});
        AppendDetail(TableId::K_Byou2, {{1, code}, {2, "2024/05/10"}, {3, "5"}});
        AppendDetail(TableId::K_Ssav, {{1, code}, {2, "2024/05/10"}, {3, "昼食"}});
        const std::string survey = std::to_string(module->Tb_CurrentId(TableId::K_Ssav));
        AppendDetail(TableId::K_SsavSub, {{1, survey}, {2, "1"}, {5, "R1"}});
        AppendDetail(TableId::K_SsavSub, {{1, survey}, {2, "2"}, {5, "R2"}});
    }
};

TEST_F(PersonTest, FirstCodesOfAMonthPerKind) {
    EXPECT_EQ(AddPerson(1, "個人"), "0124050001");
    EXPECT_EQ(AddPerson(2, "グループ"), "0224050001");
    EXPECT_EQ(AddPerson(1, "個人二"), "0124050002");
    SetClockForTests(DayNumber(1999, 12, 31));
    EXPECT_EQ(AddPerson(1, "前世紀"), "0199120001");
    SetClockForTests(DayNumber(2024, 6, 1));
    EXPECT_EQ(AddPerson(1, "翌月"), "0124060001");
}

TEST_F(PersonTest, NextCodeFollowsTheGreatestEvenAfterADeletion) {
    for (int i = 1; i <= 5; ++i) AddPerson(1, "人" + std::to_string(i));
    module->Knj_Delete("Kcode", "0124050003");
    EXPECT_EQ(module->Knj_NewAppend(1), "0124050006");
}

TEST_F(PersonTest, TwoProgramsRegisteringAtOnceNeverShareACode) {
    // A second program on the same folder makes the same new code, then
    // saves first: this program's person takes the next free code.
    TD_M1 other(settings, asker, DatabasePlaces{folder, folder, "", {}});
    ConnectSame(other);
    const std::string mine = module->Knj_NewAppend(1);
    EXPECT_EQ(other.Knj_NewAppend(1), mine);
    other.KnjH[2] = "先に保存";
    other.KnjH_Write();
    module->KnjH[2] = "後で保存";
    module->KnjH_Write();
    EXPECT_EQ(module->KnjH[1], "0124050002");
    EXPECT_EQ(Raw().Count("SELECT COUNT(DISTINCT Kcode) FROM Kdata"), 2);
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata WHERE Kcode = '0124050002' AND Name = '後で保存'"), 1);
}

TEST_F(PersonTest, RunningNumberBeyond9999IsRefused) {
    module->Knj_NewAppend(1);
    module->KnjH[1] = "0124059999";
    module->KnjH[2] = "最後";
    module->KnjH_Write();
    try {
        module->Knj_NewAppend(1);
        FAIL() << "a tenth thousand code was made";
    } catch (const RegisterError& e) {
        EXPECT_NE(std::string(e.what()).find("9999"), std::string::npos);
    }
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata"), 1);
}

TEST_F(PersonTest, UnpostedNewRowIsDroppedByTheNextOne) {
    module->Knj_NewAppend(1);
    EXPECT_TRUE(module->Tb_Inserting(TableId::Kdata));
    EXPECT_EQ(module->Knj_NewAppend(1), "0124050001");
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata"), 0);
    module->KnjH[2] = "名前";
    module->KnjH_Write();
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM Kdata WHERE Kcode = '0124050001'"), 1);
}

TEST_F(PersonTest, NewPersonCarriesNothingOfThePersonShownBefore) {
    const std::string a = AddPerson(1, "甲");
    ASSERT_TRUE(Raw().Exec("UPDATE Kdata SET Tel1 = '03-1111', Chikucood = 'A1', Mem0 = 'メモ'"));
    ASSERT_TRUE(module->Knj_CodeLocate(a));
    EXPECT_EQ(module->KnjH[8], "03-1111");
    const std::string b = AddPerson(1, "乙");
    auto rows = Raw().Rows("SELECT Tel1, Chikucood, Mem0, Name FROM Kdata WHERE Kcode = '" + b + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_TRUE(rows[0][2].isNull());
    EXPECT_EQ(rows[0][3].toString(), "乙");
}

TEST_F(PersonTest, RewriteKeepsColumnsOfOtherPrograms) {
    const std::string a = AddPerson(1, "甲");
    ASSERT_TRUE(Raw().Exec("UPDATE Kdata SET Tel1 = '03-1111', Yf1 = 1, Mem0 = 'メモ'"));
    AddPerson(1, "乙");  // the buffer now holds another person
    ASSERT_TRUE(module->Knj_Locate("Kcode", {a}));
    TShoyouryuM record;
    record.Knj.Kcode = a;
    record.Knj.Name = "甲改";
    record.Knj.Sex = kNotChosen;
    module->Shoyou2KnjH(record);
    module->KnjH_Write();
    auto rows = Raw().Rows("SELECT Tel1, Yf1, Mem0, Name, Sex FROM Kdata WHERE Kcode = '" + a + "'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "03-1111");
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[0][2].toString(), "メモ");
    EXPECT_EQ(rows[0][3].toString(), "甲改");
    EXPECT_EQ(rows[0][4].toInt(), -1);
}

TEST_F(PersonTest, PersonTextsRoundTrip) {
    const std::string a = AddPerson(1, "山田　花子", "ﾔﾏﾀﾞ ﾊﾅｺ");
    ASSERT_TRUE(module->Knj_CodeLocate(a));
    EXPECT_EQ(module->KnjH[5], "1980/06/01");
    EXPECT_EQ(module->KnjH[24], "False");
    PersonHeader p;
    module->KnjH[24] = "1";
    module->KnjH2Shoyou(p);
    EXPECT_EQ(p.Kcode.str(), a);
    EXPECT_EQ(p.Name.str(), "山田　花子");
    EXPECT_EQ(p.Yomi.str(), "ﾔﾏﾀﾞ ﾊﾅｺ");
    EXPECT_EQ(p.Sex, 1);
    EXPECT_EQ(p.Tosi, 43);
    EXPECT_EQ(p.Bday, static_cast<std::int32_t>(DayNumber(1980, 6, 1)));
    EXPECT_EQ(p.Tday, DayNumber(2024, 5, 10));
    EXPECT_TRUE(module->SanshouF);
    module->KnjH[4] = "-1";
    module->KnjH2Shoyou(p);
    EXPECT_EQ(p.Sex, kNotChosen);
}

TEST_F(PersonTest, DeletionRemovesOnlyThatPersonsRows) {
    const std::string a = AddPerson(1, "甲");
    FillDetails(a);
    const std::string b = AddPerson(1, "乙");
    FillDetails(b);
    module->Knj_Delete("Kcode", a);
    RawDatabase raw = Raw();
    for (const char* t : {"K_Karada", "K_Msav", "K_Ssav", "K_Taijyuu", "K_Byou2"}) {
        EXPECT_EQ(raw.Count(std::string("SELECT COUNT(*) FROM ") + t + " WHERE Kcode = '" + a + "'"), 0) << t;
        EXPECT_EQ(raw.Count(std::string("SELECT COUNT(*) FROM ") + t + " WHERE Kcode = '" + b + "'"), 1) << t;
    }
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_SsavSub"), 2);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_SsavSub WHERE K_SsavId NOT IN (SELECT Id FROM K_Ssav)"), 0);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata"), 1);
    EXPECT_TRUE(module->KnjListDirty);

    module->Knj_Delete("Kcode", "0124059998");  // nobody: nothing happens
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata"), 1);
}

TEST_F(PersonTest, DetailTablesShowTheCurrentPersonsRowsInOrder) {
    const std::string a = AddPerson(1, "甲");
    FillDetails(a);
    const std::string b = AddPerson(1, "乙");
    FillDetails(b);
    AppendDetail(TableId::K_Karada, {{1, b}, {2, "2024/05/11"}, {5, "51"}});
    ASSERT_TRUE(module->Knj_CodeLocate(a));
    EXPECT_EQ(module->Tb_RecordCount(TableId::K_Karada), 1);
    ASSERT_TRUE(module->Knj_CodeLocate(b));
    EXPECT_EQ(module->Tb_RecordCount(TableId::K_Karada), 2);
    RowTexts row;
    ASSERT_TRUE(module->Tb_First(TableId::K_Karada));
    module->Rec_ToStrings(row, TableId::K_Karada);
    EXPECT_EQ(row[2], "2024/05/10");
    ASSERT_TRUE(module->Tb_Next(TableId::K_Karada));
    module->Rec_ToStrings(row, TableId::K_Karada);
    EXPECT_EQ(row[2], "2024/05/11");
    EXPECT_FALSE(module->Tb_Next(TableId::K_Karada));
    // The survey lines follow the current survey.
    EXPECT_EQ(module->Tb_RecordCount(TableId::K_Ssav), 1);
    EXPECT_EQ(module->Tb_RecordCount(TableId::K_SsavSub), 2);
}

TEST_F(PersonTest, QuotesAndWildcardsAreOnlyValues) {
    const std::string a = AddPerson(1, "O'Brien");
    AddPerson(1, "100%");
    FillDetails(a);
    EXPECT_FALSE(module->Knj_CodeLocate("' OR '1'='1"));
    EXPECT_FALSE(module->Knj_CodeLocate("0124*"));
    EXPECT_TRUE(module->Knj_Locate("Name", {"O'Brien"}));
    EXPECT_EQ(module->Tb_CurrentId(TableId::Kdata), 1);
    EXPECT_TRUE(module->Knj_Locate("Name;Kcode", {"100%", "0124050002"}));
    EXPECT_FALSE(module->Knj_Locate("Name", {"100"}));
    module->Knj_Delete("Kcode", "%");
    module->Knj_Delete("Name", "*");
    module->Knj_Delete("Kcode", "x' OR '1'='1");
    EXPECT_EQ(module->Tb_DeleteWhere(TableId::K_Karada, "Kcode", a + "' OR '1'='1", false), 0);
    EXPECT_EQ(module->Tb_DeleteWhere(TableId::K_Karada, "Kcode", "", false), 0);
    EXPECT_EQ(module->Tb_FilterOn(TableId::Kdata, Filter_Text("Name", "O'Brien", false)), 1);
    module->Tb_FilterOff(TableId::Kdata);
    RawDatabase raw = Raw();
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM Kdata"), 2);
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM K_Karada"), 1);
    EXPECT_THROW(module->Knj_Locate("Kcode\" OR 1=1 --", {"x"}), RegisterError);
    EXPECT_THROW(module->Tb_Locate(TableId::Kdata, "Name; DROP TABLE Kdata", "x"), RegisterError);
}

TEST_F(PersonTest, NotConnectedIsAClearError) {
    TD_M1 idle(settings, asker, DatabasePlaces{folder, folder, "", {}});
    EXPECT_THROW(idle.Knj_NewAppend(1), RegisterError);
}

}  // namespace
}  // namespace santei::testing
