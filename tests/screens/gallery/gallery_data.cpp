#include "gallery_data.h"

#include <QDir>
#include <QFile>

#include "../../app/app_fixture.h"  // CopyTree

#include "common/dates.h"
#include "common/fields.h"
#include "common/width.h"
#include "engine/food_check.h"
#include "engine/group_table.h"
#include "engine/reference_code.h"
#include "engine/target_calc.h"
#include "register/td_m1.h"

namespace santei::gallery {
bool GalleryInstallation::Make(QString& reason) {
    const QString data = SANTEI_DATA_SOURCE;
    struct Copy {
        QString from, to;
    };
    for (const Copy& c : {Copy{data + "/btext", Btext()}, Copy{data + "/help", Program() + "/help"},
                          Copy{data + "/TolvikData", root + "/TolvikData"}}) {
        if (!CopyTree(c.from, c.to)) {
            reason = "cannot copy " + c.from + " to " + c.to;
            return false;
        }
    }
    QFile::copy(data + "/santei.INI", Program() + "/santei.INI");
    QFile(Program() + "/santei.INI").setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QDir().mkpath(Database());
    QDir().mkpath(Runtime());
    QFile::setPermissions(Runtime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

std::string PersonCalculate(EngineState& state) {
    state.ShoyouInit(state.ShoyouM);
    PersonHeader& p = state.ShoyouM.Knj;
    p.Name = "山田　太郎";
    p.Sex = kMale;
    p.SexText = StageName(kMale);
    p.Kyoudo = 1;
    p.KyoudoText = ActivityName(1);
    p.Tosi = 40;
    p.Sinchou = 170;
    p.Taijyu = 65;
    const TaiiResult body = BodyCalc(170, 65);
    p.HTaijyu = static_cast<float>(body.standardWeight);
    p.BMI = static_cast<float>(body.bmi);
    state.tables.SanteiMemo.clear();
    state.tables.HoseiVal = state.defaults.hosei;  // as the calculation screen starts
    const ShoyouCalcResult result = ShoyouCalc(state, kMethodCurrentWeight);
    RefTextBuild(state.tables);
    return result.error;
}

QStringList ResidentsTableLines() {
    // A nursing home's residents with a few staff meals: mostly older women,
    // some older men, two activity levels, heights and weights where known.
    return {"No,年齢,性,活動,身長,体重,人数",
            "1,68,男,低い,162,58,3",
            "2,75,男,低い,160,56,4",
            "3,82,男,低い,158,52,2",
            "4,68,女,低い,150,50,5",
            "5,78,女,低い,147,46,7",
            "6,86,女,低い,145,42,5",
            "7,45,女,普通,157,53,2",
            "8,35,男,普通,171,67,2"};
}

std::vector<GroupRow> ResidentsRows() {
    const QStringList lines = ResidentsTableLines();
    std::vector<GroupRow> rows;
    for (int i = 1; i < lines.size(); ++i)
        rows.push_back(GroupRowFromCells(CsvLineSplit(lines[i].toStdString())));
    return rows;
}

std::string ResidentsJinM() {
    GroupGridRows grid{{}};
    const QStringList lines = ResidentsTableLines();
    for (int i = 1; i < lines.size(); ++i) grid.push_back(CsvLineSplit(lines[i].toStdString()));
    return JinMFromGrid(grid);
}

GroupCalcResult ResidentsCalculate(EngineState& state) {
    state.ShoyouInit(state.ShoyouM);
    state.tables.SanteiMemo.clear();
    state.tables.HoseiVal = state.defaults.hosei;
    return GroupCalc(state, ResidentsRows(), kMethodNationalAverage);
}

BalanceTexts PlanBalance(const EngineState& state) {
    TwelveGrams twelve{};
    for (int g = 1; g <= kFoodGroupCount; ++g) twelve[g] = state.tables.ShgGram[g];
    const CheckFigures figures = CheckCalc(CheckSplit(twelve), state.tables.foodComp.matrix, 0);
    return CheckBalanceFields(CheckBalanceTexts(figures));
}

PlanCells PlanCellsOf(const EngineState& state) {
    PlanCells cells{};
    for (int g = 1; g <= kFoodGroupCount; ++g) cells[g] = GramCellText(state.tables.ShgGram[g]);
    return cells;
}

void RegisterFill(TD_M1& module, int count) {
    static const char* const kFamily[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺",
                                          "山本", "中村", "小林", "加藤", "吉田", "山田",
                                          "佐々木", "山口", "松本", "井上", "木村", "林"};
    static const char* const kFamilyYomi[] = {"ｻﾄｳ", "ｽｽﾞｷ", "ﾀｶﾊｼ", "ﾀﾅｶ", "ｲﾄｳ", "ﾜﾀﾅﾍﾞ",
                                              "ﾔﾏﾓﾄ", "ﾅｶﾑﾗ", "ｺﾊﾞﾔｼ", "ｶﾄｳ", "ﾖｼﾀﾞ", "ﾔﾏﾀﾞ",
                                              "ｻｻｷ", "ﾔﾏｸﾞﾁ", "ﾏﾂﾓﾄ", "ｲﾉｳｴ", "ｷﾑﾗ", "ﾊﾔｼ"};
    static const char* const kMen[] = {"一郎", "健太", "誠", "翔太", "大輔", "浩"};
    static const char* const kWomen[] = {"花子", "陽子", "美咲", "恵子", "由美", "さくら"};
    static const char* const kMenYomi[] = {"ｲﾁﾛｳ", "ｹﾝﾀ", "ﾏｺﾄ", "ｼｮｳﾀ", "ﾀﾞｲｽｹ", "ﾋﾛｼ"};
    static const char* const kWomenYomi[] = {"ﾊﾅｺ", "ﾖｳｺ", "ﾐｻｷ", "ｹｲｺ", "ﾕﾐ", "ｻｸﾗ"};
    for (int i = 0; i < count; ++i) {
        const bool woman = i % 5 < 3;
        const int age = 18 + (i * 37) % 70;
        TShoyouryuM record;
        PersonHeader& p = record.Knj;
        p.Kcode = module.Knj_NewAppend(1);
        p.Name = std::string(kFamily[i % 18]) + "　" + (woman ? kWomen : kMen)[(i / 18) % 6];
        p.Yomi = std::string(kFamilyYomi[i % 18]) + " " + (woman ? kWomenYomi : kMenYomi)[(i / 18) % 6];
        p.Sex = woman ? kFemale : kMale;
        p.SexText = StageName(p.Sex);
        p.Kyoudo = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 1);
        p.KyoudoText = ActivityName(p.Kyoudo);
        p.Tosi = static_cast<std::int8_t>(age);
        p.Bday = static_cast<std::int32_t>(DayNumber(2026 - age, 1 + i % 12, 1 + i % 28));
        p.Tday = DayNumber(2026, 1 + i % 11, 1 + i % 27);
        p.SanteiDate = p.Tday;  // measured on the day of registration
        p.Sinchou = static_cast<float>((woman ? 148 : 160) + (i * 7) % 22);
        p.Taijyu = static_cast<float>((woman ? 44 : 55) + (i * 11) % 30);
        const TaiiResult body = BodyCalc(p.Sinchou, p.Taijyu);
        p.HTaijyu = static_cast<float>(body.standardWeight);
        p.BMI = static_cast<float>(body.bmi);
        module.Shoyou2KnjH(record);
        module.KnjH_Write();
        module.Shoyou_KaradaSave(record);
    }
}

}  // namespace santei::gallery
