// The person, body measurement and history routines of the data module.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "common/dates.h"
#include "common/format.h"
#include "common/numbers.h"
#include "common/text.h"
#include "register/column_text.h"
#include "register/td_m1.h"
#include "register/td_m1_internal.h"
#include "common/fields.h"

namespace santei {
namespace {

constexpr int kLastRunningNumber = 9999;

// Kdata columns this program gives values to: code, name, reading, sex,
// birthday, age, registration day and the reference flag. All others belong
// to other programs and keep their stored values when a row is rewritten.
constexpr int kOwnPersonColumns[] = {1, 2, 3, 4, 5, 6, 7, 24};

}  // namespace

std::string TD_M1::Knj_NewAppend(int kind) {
    RequireConnection();
    if (kind < 0 || kind > 99) throw RegisterError(Format("利用者の種別 %d は使えません。", kind));
    Tb_Cancel(TableId::Kdata);
    const CivilDate today = ToCivil(Now());
    const std::string prefix = Format("%.2d%.2d%.2d", kind, YearShort(today.year), today.month);
    const std::string greatest = Tb_MaxByPrefix(TableId::Kdata, "Kcode", prefix, true);
    int number = greatest.empty() ? 1 : static_cast<int>(NumberRead(greatest.substr(std::min<std::size_t>(6, greatest.size()), 4))) + 1;
    const std::string code = FirstFreeCode(prefix, number);
    KnjNewCode = code;

    TableState& s = State(TableId::Kdata);
    s.beforeInsert = s.current;
    s.inserting = true;
    s.pending.assign(Table(TableId::Kdata).columns.size(), std::string());
    // The new-row event: the code goes into the row, and the buffer starts
    // empty so that nothing of a person shown before is carried over.
    if (!KnjNewCode.empty()) s.pending[1] = KnjNewCode;
    KnjNewCode.clear();
    KnjH = s.pending;
    MasterMoved(TableId::Kdata);
    return code;
}

std::string TD_M1::KnjH_Write() {
    RequireConnection();
    KnjListDirty = true;
    KnjH.resize(Table(TableId::Kdata).columns.size());
    TableState& s = State(TableId::Kdata);
    if (s.inserting) {
        Transaction tx(*this);
        RowTexts row = KnjH;
        const std::string made = s.pending[1];
        if (row[1].empty()) row[1] = made;
        NewPersonInsert(row, made);
        replacedCode_ = row[1] != made ? ReplacedCode{made, row[1], State(TableId::Kdata).current}
                                       : ReplacedCode{};
        tx.commit();
        KnjH[1] = row[1];
        return row[1];
    }
    if (Current(TableId::Kdata) <= 0) {
        WriteRow(TableId::Kdata, KnjH, true);
        return KnjH[1];
    }
    Transaction tx(*this);
    RowTexts row;
    Rec_ToStrings(row, TableId::Kdata);
    for (int i : kOwnPersonColumns) row[static_cast<std::size_t>(i)] = KnjH[static_cast<std::size_t>(i)];
    WriteRow(TableId::Kdata, row, false);
    tx.commit();
    return row[1];
}

void TD_M1::NewPersonInsert(RowTexts& row, const std::string& made) {
    // Only a code this module made moves on; a code the caller gave is kept.
    const bool movable = row[1] == made && made.size() == 10;
    auto next = [&] {
        return FirstFreeCode(made.substr(0, 6),
                             static_cast<int>(NumberRead(row[1].substr(6, 4))) + 1);
    };
    if (dialect_ == SqlDialect::SQLite) {
        // The save holds the file's write lock: no other program can take
        // the code between this check and the insert.
        if (movable && CodeTaken(made)) row[1] = next();
        WriteRow(TableId::Kdata, row, true);
        return;
    }
    // On the server two programs may make the same code at once; the unique
    // index lets one of them store it, and the other (which waited for the
    // first to finish) takes the next free code and tries again.
    constexpr int kAttempts = 200;
    for (int attempt = 1;; ++attempt) {
        if (WriteRow(TableId::Kdata, row, true, true)) return;
        if (!movable || attempt == kAttempts)
            throw RegisterError(Format("利用者コード %s は他の場所で登録されました。", row[1]));
        row[1] = next();
    }
}

std::string TD_M1::SaveCode(const std::string& code) {
    const TableState& s = State(TableId::Kdata);
    if (!replacedCode_.from.empty() && code == replacedCode_.from && !s.inserting &&
        s.current == replacedCode_.row)
        return replacedCode_.to;
    return code;
}

std::string TD_M1::Shoyou_PersonDaySave(TShoyouryuM& record, int kind) {
    RequireConnection();
    TShoyouryuM work = record;
    Transaction tx(*this);
    const std::string given = work.Knj.Kcode.str();
    const TableState& s = State(TableId::Kdata);
    if (given.empty()) {
        work.Knj.Kcode = Knj_NewAppend(kind);
    } else if (!(s.inserting && s.pending.size() > 1 && s.pending[1] == given)) {
        // Writing over whatever row the search ended on would give this
        // person another person's row.
        if (!Knj_CodeLocate(given))
            throw RegisterError(Format("利用者コード %s は登録されていません。,"
                                       "他の場所で削除された可能性があります。", given));
    }
    Shoyou2KnjH(work);
    const std::string code = KnjH_Write();
    work.Knj.Kcode = code;
    work.Sg.KCode = code;
    Shoyou_KaradaSave(work);
    ByouReki_Save(work.Sg);
    tx.commit();
    record = work;
    return code;
}

void TD_M1::KnjH_Read() { Rec_ToStrings(KnjH, TableId::Kdata); }

bool TD_M1::Knj_Locate(const std::string& columns, const std::vector<std::string>& values) {
    Tb_Cancel(TableId::Kdata);
    const TableDef& def = Table(TableId::Kdata);
    const QStringList names = QString::fromStdString(columns).split(';', Qt::SkipEmptyParts);
    if (names.isEmpty() || static_cast<std::size_t>(names.size()) != values.size())
        throw RegisterError("検索の項目と値の数が合いません。");
    std::string where;
    std::vector<QVariant> binds;
    for (int i = 0; i < names.size(); ++i) {
        const int c = ColumnIndex(def, ColumnOf(TableId::Kdata, names[i].trimmed().toStdString()));
        const ColumnDef& column = def.columns[static_cast<std::size_t>(c)];
        const std::string& text = values[static_cast<std::size_t>(i)];
        QVariant v = (column.kind == ColumnKind::String || column.kind == ColumnKind::Memo)
                         ? QVariant(QString::fromStdString(text))
                         : TextToStored(column, text);
        std::string cond;
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) {
            const std::string n = SqlName(column.name);
            const bool text = column.kind == ColumnKind::String || column.kind == ColumnKind::Memo;
            cond = text ? "(" + n + " IS NULL OR " + n + " = '')" : n + " IS NULL";
        } else {
            cond = SqlName(column.name) + " = ?";
            binds.push_back(v);
        }
        where += (where.empty() ? "" : " AND ") + cond;
    }
    const long long found = FindRow(TableId::Kdata, where, binds, false);
    if (found > 0) SetCurrent(TableId::Kdata, found);
    return found > 0;
}

std::string TD_M1::FirstFreeCode(const std::string& prefix, int number) {
    for (number = std::max(number, 1);; ++number) {
        if (number > kLastRunningNumber)
            throw RegisterError(
                "今月の新しいコードはこれ以上作れません。,(同じ月の登録は9999件までです)");
        const std::string code = Format("%s%.*d", prefix, 4, number);
        if (!CodeTaken(code)) return code;
    }
}

bool TD_M1::CodeTaken(const std::string& code) {
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    q.prepare(QString::fromStdString("SELECT 1 FROM " + SqlName("Kdata") + " WHERE " +
                                     SqlName("Kcode") + " = ? LIMIT 1"));
    q.addBindValue(QString::fromStdString(code));
    if (!q.exec())
        throw RegisterError("データベースの操作に失敗しました。" + q.lastError().text().toStdString());
    return q.next();
}

bool TD_M1::Knj_CodeLocate(const std::string& code) {
    const bool found = Tb_Locate(TableId::Kdata, "Kcode", code);
    if (found) KnjH_Read();
    return found;
}

void TD_M1::Shoyou2KnjH(const TShoyouryuM& record) {
    const PersonHeader& k = record.Knj;
    KnjH.resize(30);
    KnjH[0] = IntText(k.Id);
    KnjH[1] = k.Kcode.str();
    KnjH[2] = k.Name.str();
    KnjH[3] = k.Yomi.str();
    KnjH[4] = ChoiceCodeText(k.Sex);
    KnjH[5] = DayToDateText(k.Bday);
    KnjH[6] = IntText(k.Tosi);
    KnjH[7] = DayToDateText(k.Tday);
    KnjH[24] = BoolText(SanshouF);
}

void TD_M1::KnjH2Shoyou(PersonHeader& k) {
    KnjH.resize(30);
    auto whole = [](const std::string& t) {
        try {
            return IntRead(t);
        } catch (const TextRuleError&) {
            return 0;
        }
    };
    k.Id = whole(KnjH[0]);
    k.Sex = ChoiceCodeRead(KnjH[4], kLactation);
    k.Tosi = static_cast<std::int8_t>(std::clamp(whole(KnjH[6]), 0, 127));
    k.Kcode = KnjH[1];
    k.Name = KnjH[2];
    k.Yomi = KnjH[3];
    k.Bday = static_cast<std::int32_t>(DateTextToDay(KnjH[5]));
    k.Tday = DateTextToDay(KnjH[7]);
    const QString flag = QString::fromStdString(KnjH[24]).trimmed().toLower();
    SanshouF = flag == "true" || flag == "1";
}

void TD_M1::Knj_Delete(const std::string& column, const std::string& value) {
    RequireConnection();
    Transaction tx(*this);
    if (!Tb_Locate(TableId::Kdata, column, value)) return;
    // The detail rows go by the located person's code, whatever column the
    // person was found by.
    RowTexts person;
    Rec_ToStrings(person, TableId::Kdata);
    const std::string code = person[1];
    if (!code.empty()) {
        Tb_DeleteWhere(TableId::K_Karada, "Kcode", code, false);
        Tb_DeleteWhere(TableId::K_Msav, "Kcode", code, false);
        Tb_DeleteWhereSub(TableId::K_Ssav, TableId::K_SsavSub, "Kcode", code, "K_SsavId");
        Tb_DeleteWhere(TableId::K_Taijyuu, "Kcode", code, false);
        Tb_DeleteWhere(TableId::K_Byou2, "KCode", code, false);
    }
    DeleteCurrent(TableId::Kdata);
    tx.commit();
    KnjListDirty = true;
    Tb_Flush(TableId::Kdata);
}

bool TD_M1::Detail_KcodeDayLocate(int kind, const std::string& code, double day) {
    TableId t;
    switch (kind) {
    case 1: t = TableId::K_Karada; break;
    case 2: t = TableId::K_Taijyuu; break;
    case 4: t = TableId::K_Byou2; break;
    default: return false;
    }
    RequireConnection();
    // The code and the day name the row, whichever person is current.
    const TableDef& def = Table(t);
    QSqlQuery q(Db());
    q.setForwardOnly(true);
    const std::string key = SqlName(def.columns[0].name);
    q.prepare(QString::fromStdString("SELECT " + key + " FROM " + SqlName(def.name) + " WHERE " +
                                     SqlName(def.linkColumn) + " = ? AND " + SqlName("Hkday") +
                                     " = ? ORDER BY " + key + " LIMIT 1"));
    q.addBindValue(QString::fromStdString(code));
    q.addBindValue(TextToStored(def.columns[2], DayToDateText(day)));
    if (!q.exec())
        throw RegisterError("データベースの操作に失敗しました。" + q.lastError().text().toStdString());
    if (!q.next()) return false;
    const long long id = q.value(0).toLongLong();
    q.finish();
    State(t).inserting = false;
    SetCurrent(t, id);
    return true;
}

bool TD_M1::KaradaH_ReadLast() {
    const bool found = Rec_ReadLast(KaradaH, TableId::K_Karada);
    if (found) lastKaradaCode_ = KaradaH[1];
    return found;
}

void TD_M1::Shoyou_KaradaSave(const TShoyouryuM& record) {
    const PersonHeader& k = record.Knj;
    RowTexts row = KaradaH;
    row.resize(11);
    row[0].clear();
    row[1] = SaveCode(k.Kcode.str());
    row[2] = DayToDateText(k.SanteiDate);
    row[3] = ChoiceCodeText(k.Kyoudo);
    row[4] = BodyValueText(k.Sinchou);
    row[5] = BodyValueText(k.Taijyu);
    row[6] = BodyValueText(k.Fukui);
    row[7] = BodyValueText(k.BMI);
    row[8] = BodyValueText(k.MTaijyu);
    Transaction tx(*this);
    if (Detail_KcodeDayLocate(1, row[1], k.SanteiDate)) {
        // The day's row is rewritten; its unused columns keep their values.
        RowTexts stored;
        Rec_ToStrings(stored, TableId::K_Karada);
        row[9] = stored[9];
        row[10] = stored[10];
        Rec_FromStrings(row, TableId::K_Karada);
    } else {
        // A new day carries the unused values of the person's row read last,
        // never those of another person.
        if (lastKaradaCode_ != row[1]) row[9].clear(), row[10].clear();
        Rec_AppendWrite(row, TableId::K_Karada);
    }
    tx.commit();
    KaradaH = row;
    lastKaradaCode_ = row[1];
}

bool TD_M1::ByouH_ReadLast() { return Rec_ReadLast(ByouH, TableId::K_Byou2); }

void TD_M1::ByouReki2ByouH(TSgByouReki& record) { santei::ByouReki2ByouH(record, ByouH); }

void TD_M1::ByouH2ByouReki(TSgByouReki& record) { santei::ByouH2ByouReki(ByouH, record); }

void TD_M1::ByouReki_Save(TSgByouReki& record) {
    record.KCode = SaveCode(record.KCode.str());
    ByouReki2ByouH(record);
    Transaction tx(*this);
    if (Detail_KcodeDayLocate(4, record.KCode.str(), record.Hkday))
        Rec_FromStrings(ByouH, TableId::K_Byou2);
    else
        Rec_AppendWrite(ByouH, TableId::K_Byou2);
    tx.commit();
}

}  // namespace santei
