// The raw view of the search screen: a person's rows in each table, single
// cells written bound and checked against their column, rows deleted by
// identity; the person list of a kind through the typed layer.
#include "register/person_register.h"
#include "register/register_error.h"
#include "register_fixture.h"

namespace santei::testing {
namespace {

class PersonRawTest : public RegisterTest {
protected:
    void Append(TableId table, const std::vector<std::pair<int, std::string>>& values) {
        RowTexts row(Table(table).columns.size());
        for (const auto& [i, v] : values) row[static_cast<std::size_t>(i)] = v;
        module->Rec_AppendWrite(row, table);
    }
    // The person current, with two body rows and a survey of two lines.
    long long Fill(const std::string& code, const std::string& weight) {
        module->Knj_CodeLocate(code);
        Append(TableId::K_Karada, {{1, code}, {2, "2024/05/09"}, {5, weight}});
        Append(TableId::K_Karada, {{1, code}, {2, "2024/05/10"}, {5, weight}});
        Append(TableId::K_Ssav, {{1, code}, {2, "2024/05/10"}, {3, "昼食"}});
        const long long survey = module->Tb_CurrentId(TableId::K_Ssav);
        Append(TableId::K_SsavSub, {{1, std::to_string(survey)}, {2, "1"}, {5, "R1"}});
        Append(TableId::K_SsavSub, {{1, std::to_string(survey)}, {2, "2"}, {5, "R2"}});
        return survey;
    }
    PersonRegister Reg() { return PersonRegister(*module); }
};

TEST_F(PersonRawTest, RowsOfThePersonOnlyWhoeverIsCurrent) {
    const std::string a = AddPerson(1, "甲");
    const long long surveyA = Fill(a, "50");
    const std::string b = AddPerson(1, "乙");
    Fill(b, "70");
    const auto body = Reg().RawRows(TableId::K_Karada, a);
    ASSERT_EQ(body.rows.size(), 2u);
    EXPECT_EQ(body.rows[0][1], a);
    EXPECT_EQ(body.rows[0][2], "2024/05/09");
    EXPECT_EQ(body.rows[1][5], "50");
    EXPECT_LT(body.ids[0], body.ids[1]);
    const auto lines = Reg().SurveyLines(surveyA);
    ASSERT_EQ(lines.rows.size(), 2u);
    EXPECT_EQ(lines.rows[1][5], "R2");
    EXPECT_TRUE(Reg().RawRows(TableId::K_Msav, a).rows.empty());
    EXPECT_TRUE(Reg().SurveyLines(0).rows.empty());
    const auto person = Reg().RawRows(TableId::Kdata, b);
    ASSERT_EQ(person.rows.size(), 1u);
    EXPECT_EQ(person.rows[0][2], "乙");
}

TEST_F(PersonRawTest, CellsAreWrittenBoundAndChecked) {
    const std::string a = AddPerson(1, "甲");
    Fill(a, "50");
    const std::string b = AddPerson(1, "乙");
    Fill(b, "70");
    const long long row = Reg().RawRows(TableId::K_Karada, a).ids[1];

    Reg().RawCellWrite(TableId::K_Karada, row, 5, "51.5");
    Reg().RawCellWrite(TableId::K_Karada, row, 1, a);  // the same code: stays the person's
    const std::string hostile = "x'); DELETE FROM K_Karada; --";
    const long long person = Reg().RawRows(TableId::Kdata, a).ids[0];
    Reg().RawCellWrite(TableId::Kdata, person, 15, hostile);  // Chikucood, 14 bytes
    EXPECT_EQ(Reg().RawRows(TableId::K_Karada, a).rows[1][5], "51.5");
    EXPECT_EQ(Reg().RawRows(TableId::Kdata, a).rows[0][15], hostile.substr(0, 14));
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Karada"), 4);

    struct Refused {
        TableId table;
        long long id;
        int column;
        const char* text;
    };
    const Refused refused[] = {
        {TableId::K_Karada, row, 5, "51,5kg"},     // not a number
        {TableId::K_Karada, row, 2, "2024/02/30"}, // no such day
        {TableId::K_Karada, row, 0, "99"},         // the identity
        {TableId::K_Karada, row, 11, "1"},         // beyond the columns
        {TableId::Kdata, person, 1, ""},           // a required column
        {TableId::K_Karada, 999999, 5, "50"},      // a row that is gone
    };
    for (const Refused& r : refused)
        EXPECT_THROW(Reg().RawCellWrite(r.table, r.id, r.column, r.text), RegisterError) << r.text;
    EXPECT_EQ(Reg().RawRows(TableId::K_Karada, a).rows[1][5], "51.5");
    EXPECT_EQ(Reg().RawRows(TableId::K_Karada, a).rows[1][2], "2024/05/10");
    EXPECT_EQ(Reg().RawRows(TableId::K_Karada, b).rows[1][5], "70");
}

TEST_F(PersonRawTest, RowDeleteTakesThatRowOnly) {
    const std::string a = AddPerson(1, "甲");
    const long long survey = Fill(a, "50");
    const auto lines = Reg().SurveyLines(survey);
    EXPECT_TRUE(Reg().RawRowDelete(TableId::K_SsavSub, lines.ids[0]));
    EXPECT_FALSE(Reg().RawRowDelete(TableId::K_SsavSub, lines.ids[0]));
    ASSERT_EQ(Reg().SurveyLines(survey).rows.size(), 1u);
    EXPECT_EQ(Reg().SurveyLines(survey).rows[0][5], "R2");
    EXPECT_EQ(Raw().Count("SELECT COUNT(*) FROM K_Karada"), 2);
}

TEST_F(PersonRawTest, PersonListOfAKindFollowsWrites) {
    const std::string a = AddPerson(1, "甲", "ｺｳ");
    AddPerson(2, "グループ", "ｸﾞﾙｰﾌﾟ");
    EXPECT_EQ(Reg().PersonList(1).size(), 1u);
    ASSERT_EQ(Reg().PersonList(2).size(), 1u);
    EXPECT_EQ(Reg().PersonList(2)[0].Knj.Name.str(), "グループ");
    const long long person = Reg().RawRows(TableId::Kdata, a).ids[0];
    Reg().RawCellWrite(TableId::Kdata, person, 2, "甲野, \"太郎\" 100%");
    ASSERT_EQ(Reg().PersonList(1).size(), 1u);
    EXPECT_EQ(Reg().PersonList(1)[0].Knj.Name.str(), "甲野, \"太郎\" 100%");
    EXPECT_TRUE(Reg().PersonCurrentSet(a));
    EXPECT_FALSE(Reg().PersonCurrentSet("0199999999"));
}

}  // namespace
}  // namespace santei::testing
