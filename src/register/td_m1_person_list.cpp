// The person list of the search screen, kept with the data module.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "common/dates.h"
#include "common/fields.h"
#include "common/numbers.h"
#include "common/width.h"
#include "register/td_m1.h"

namespace santei {
namespace {

std::string Text(const QVariant& v) { return v.isNull() ? std::string() : v.toString().toStdString(); }

// Completed years on `today` for a stored "yyyy-mm-dd" birthday; an empty
// or unreadable one has no age. Read by hand: it runs once per person.
int AgeToday(const QVariant& stored, const CivilDate& today) {
    if (stored.isNull()) return 0;
    const QString t = stored.toString();
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return 0;
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 1 || m < 1 || d < 1) return 0;
    int age = today.year - y - 1;
    if (m < today.month || (m == today.month && today.day >= d)) ++age;
    return std::clamp(age, 0, 255);
}

// The kind of a code: the number its first two characters read as.
int CodeKind(const std::string& code) {
    if (code.size() >= 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9')
        return (code[0] - '0') * 10 + (code[1] - '0');
    return static_cast<int>(NumberRead(code.substr(0, 2)));
}

}  // namespace

void TD_M1::KnjList_Make(int kind) {
    // One pass over the person table in its own order; the current row stays.
    Where w = ViewWhere(TableId::Kdata);
    KnjListLines.clear();
    listRows_.clear();
    if (w.none) return;
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    std::string columns;
    for (const char* c : {"Id", "Kcode", "Name", "Yomi", "Sex", "Bday", "Chikucood", "Br0", "Br1",
                          "Br2", "Br3"})
        columns += (columns.empty() ? "" : ", ") + SqlName(c);
    const QString sql = QString::fromStdString("SELECT " + columns + " FROM " + SqlName("Kdata") +
                                               w.sql + " ORDER BY " + SqlName("Id"));
    // Without values the statement runs as it is (the server prepares it
    // for nothing otherwise).
    bool ran = false;
    if (w.binds.empty()) {
        ran = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const auto& v : w.binds) q.addBindValue(v);
        ran = q.exec();
    }
    if (!ran)
        throw RegisterError("データベースの操作に失敗しました。" + q.lastError().text().toStdString());
    const CivilDate today = ToCivil(Now());
    while (q.next()) {
        ListRow row;
        row.code = Text(q.value(1));
        if (CodeKind(row.code) != kind) continue;
        row.id = q.value(0).toLongLong();
        row.name = Text(q.value(2));
        row.yomi = Text(q.value(3));
        row.sexText = q.value(4).isNull() ? std::string() : StageName(q.value(4).toInt());
        row.age = AgeToday(q.value(5), today);
        row.chiku = Text(q.value(6));
        for (int i = 0; i < 4; ++i) row.br[static_cast<std::size_t>(i)] = Text(q.value(7 + i));
        std::string line = row.name + "," + IntText(row.id) + "," + row.code + "," + row.yomi + "," +
                           row.sexText + "," + IntText(row.age) + "," + row.chiku;
        for (const auto& b : row.br) line += ",\"" + b + "\"";
        KnjListLines.push_back(std::move(line));
        listRows_.push_back(std::move(row));
    }
}

void TD_M1::KnjList_Parse() {
    // The entries come from the values themselves, not from splitting the
    // joined lines again, so a comma or an apostrophe in a name cannot shift
    // a person's fields.
    KnjListEntries.clear();
    KnjListEntries.reserve(listRows_.size());
    for (std::size_t i = 0; i < listRows_.size(); ++i) {
        const ListRow& r = listRows_[i];
        KnjListEntry e;
        e.position = static_cast<int>(i);
        e.Knj.Name = r.name;
        e.Knj.Id = static_cast<std::int32_t>(r.id);
        e.Knj.Kcode = r.code;
        e.Knj.Yomi = r.yomi;
        e.Knj.SexText = r.sexText;
        e.Knj.Tosi = static_cast<std::int8_t>(std::clamp(r.age, 0, 127));
        e.Chikucood = r.chiku;
        KnjListEntries.push_back(std::move(e));
    }
}

void TD_M1::KnjList_Refresh(int kind) {
    if (!KnjListDirty && kind == listKind_) return;
    KnjList_Make(kind);
    KnjList_Parse();
    listKind_ = kind;
    KnjListDirty = false;
}

}  // namespace santei
