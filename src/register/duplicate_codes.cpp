#include "register/duplicate_codes.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

#include <set>

#include "common/format.h"
#include "register/qt_text.h"
#include "register/schema.h"
#include "register/td_m1_internal.h"

namespace santei {
namespace {

using register_detail::Run;

// The person tables: their code column and their date column.
struct PersonTable {
    const char* table;
    const char* code;
    const char* day;
    const char* caption;
};
constexpr PersonTable kPersonTables[] = {
    {"K_Karada", "Kcode", "Hkday", "身体測定"}, {"K_Msav", "Kcode", "Hsday", "目標"},
    {"K_Ssav", "Kcode", "Sday", "食事調査"},    {"K_Taijyuu", "Kcode", "Hkday", "体重"},
    {"K_Byou2", "KCode", "Hkday", "履歴"},
};

std::string DayText(const QVariant& value) {
    if (value.isNull()) return {};
    QDate day = value.toDate();
    if (!day.isValid()) day = QDate::fromString(value.toString().left(10).replace('/', '-'), Qt::ISODate);
    return day.isValid() ? Std(day.toString(Qt::ISODate)) : std::string();
}

const char* CaptionOf(const std::string& table) {
    for (const PersonTable& t : kPersonTables)
        if (table == t.table) return t.caption;
    return "";
}

}  // namespace

std::vector<DuplicateCode> DuplicateCodesFind(const QSqlDatabase& db) {
    std::vector<DuplicateCode> found;
    QSqlQuery codes = Run(db, "SELECT Kcode FROM Kdata GROUP BY Kcode HAVING COUNT(*) > 1 ORDER BY Kcode", {});
    while (codes.next()) found.push_back({Std(codes.value(0).toString()), {}, {}});
    for (DuplicateCode& d : found) {
        QSqlQuery persons = Run(db, "SELECT Id, Name, Yomi, Tday FROM Kdata WHERE Kcode = ? ORDER BY Id",
                                {QVariant(Q(d.code))});
        while (persons.next())
            d.persons.push_back({persons.value(0).toLongLong(), Std(persons.value(1).toString()),
                                 Std(persons.value(2).toString()), DayText(persons.value(3))});
        for (const PersonTable& t : kPersonTables) {
            QSqlQuery rows = Run(db,
                                 Format("SELECT Id, %s FROM %s WHERE %s = ? ORDER BY Id", t.day, t.table, t.code),
                                 {QVariant(Q(d.code))});
            while (rows.next()) d.rows.push_back({t.table, rows.value(0).toLongLong(), DayText(rows.value(1))});
        }
    }
    return found;
}

Renumbering RenumberingPlan(const QSqlDatabase& db, const std::vector<DuplicateCode>& duplicates) {
    Renumbering plan;
    plan.codeColumns["Kdata"] = "Kcode";
    for (const PersonTable& t : kPersonTables) plan.codeColumns[t.table] = t.code;
    std::set<std::string> taken;
    QSqlQuery all = Run(db, "SELECT DISTINCT Kcode FROM Kdata", {});
    while (all.next()) taken.insert(Std(all.value(0).toString()));
    for (const DuplicateCode& d : duplicates) {
        // Every person but the first gets a code of its own.
        std::vector<std::string> codes{d.code};
        for (std::size_t p = 1; p < d.persons.size(); ++p) {
            const std::string prefix = d.code.size() >= 6 ? d.code.substr(0, 6) : d.code;
            std::string code;
            for (int running = 1; running <= 9999; ++running) {
                const std::string number = std::to_string(running);
                code = prefix + std::string(4 - number.size(), '0') + number;
                if (!taken.count(code)) break;
            }
            taken.insert(code);
            codes.push_back(code);
            plan.rows["Kdata"][d.persons[p].id] = code;
        }
        // Each row goes with the person registered last on or before its day.
        std::vector<int> moved(d.persons.size(), 0);
        for (const CodedRow& row : d.rows) {
            std::size_t owner = 0;
            for (std::size_t p = 1; p < d.persons.size(); ++p)
                if (!row.day.empty() && !d.persons[p].registered.empty() && d.persons[p].registered <= row.day)
                    owner = p;
            if (owner == 0) continue;
            plan.rows[row.table][row.id] = codes[owner];
            ++moved[owner];
        }
        for (std::size_t p = 1; p < d.persons.size(); ++p)
            plan.messages.push_back(Format("コード %s の %s (No %s) をコード %s にしました。", d.code,
                                           d.persons[p].name, std::to_string(d.persons[p].id), codes[p]) +
                                    Format("その人の記録 %s 行も移しました。", std::to_string(moved[p])));
    }
    return plan;
}

std::vector<std::string> DuplicateCodesReport(const std::vector<DuplicateCode>& duplicates) {
    std::vector<std::string> lines;
    for (const DuplicateCode& d : duplicates) {
        lines.push_back(Format("コード %s を %s 人が使っています。", d.code, std::to_string(d.persons.size())));
        for (const DuplicatePerson& p : d.persons)
            lines.push_back(Format("  No %s  %s (%s)  初登録 %s", std::to_string(p.id), p.name, p.reading,
                                   p.registered.empty() ? std::string("-") : p.registered));
        for (const CodedRow& r : d.rows)
            lines.push_back(Format("    %s %s 番  %s", CaptionOf(r.table), std::to_string(r.id),
                                   r.day.empty() ? std::string("日付なし") : r.day));
    }
    return lines;
}

}  // namespace santei
