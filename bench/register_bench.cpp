// The person register with 100,000 persons, on the embedded file and on a
// PostgreSQL server: a new person code, the person list of the search
// screen, and one new person saved (the person row alone, and with the
// day's body and history rows as the input screen saves them). The saves
// run on the server with its audit of who changed what and, side by side,
// on a second server register made without it. The server is one of
// Debian's packages started in a temporary folder, as the register tests
// start theirs; where none can run, its cases are skipped with the reason.
#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/dates.h"
#include "common/format.h"
#include "day_save_record.h"
#include "pg_server.h"
#include "register/register_copy_audit.h"
#include "register/td_m1.h"
#include "register/unattended_ports.h"

namespace {

using namespace santei;

using santei::testing::PgServer;

constexpr int kPersons = 100000;
// Rows per insert statement while filling: few round trips to the server,
// and well below either engine's limit of bound values per statement.
constexpr int kRowsPerInsert = 500;
constexpr int kColumns = 9;
static_assert(kRowsPerInsert * kColumns < 32766, "within SQLite's bound values per statement");

// The server register without its audit: the register as it was before
// the audit came, for the cost of the audit.
enum class Engine { File, Server, ServerWithoutAudit };

// Inserts rows [from, to) of the register in one statement.
void InsertPersons(const QSqlDatabase& db, int from, int to, int running[2][25]) {
    std::string sql = "INSERT INTO Kdata (Kcode, Name, Yomi, Sex, Bday, Tosi, Tday, Chikucood, Br0) VALUES ";
    for (int i = from; i < to; ++i) sql += i == from ? "(?, ?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    QSqlQuery q(db);
    if (!q.prepare(QString::fromStdString(sql))) throw std::runtime_error(q.lastError().text().toStdString());
    int at = 0;
    auto bind = [&](const QVariant& v) { q.bindValue(at++, v); };
    for (int i = from; i < to; ++i) {
        const int kind = (i % 10 == 0) ? 2 : 1;
        const int monthIndex = i % 25;  // 2022/05 .. 2024/05
        const int year = 2022 + (4 + monthIndex) / 12;
        const int month = (4 + monthIndex) % 12 + 1;
        const int number = ++running[kind - 1][monthIndex];
        bind(QString::fromStdString(Format("%.2d%.2d%.2d%.4d", kind, year - 2000, month, number)));
        bind(QString("山田　花子%1").arg(i));
        bind(QString("ﾔﾏﾀﾞ ﾊﾅｺ%1").arg(i));
        bind(i % 2);
        bind(QString("19%1-0%2-1%3").arg(40 + i % 60).arg(1 + i % 9).arg(i % 10));
        bind(30 + i % 50);
        bind(QString("2024-05-01"));
        bind(QString("A%1").arg(i % 100));
        bind(QString("memo"));
    }
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
}

// A register of 100,000 persons over 25 months, the current month (May
// 2024) holding 4,000 of them; one in ten is a group. Filled in one
// transaction through the module's own connection, with the server's audit
// paused as for a register copy.
struct Register {
    QTemporaryDir dir;
    NoQuestions asker;
    NoSettings settings;
    std::unique_ptr<TD_M1> module;
    std::string skipped;  // why this engine cannot run here

    explicit Register(Engine engine) {
        SetClockForTests(DayNumber(2024, 5, 10, 9, 0, 0));
        const std::string folder = dir.path().toStdString();
        module = std::make_unique<TD_M1>(settings, asker, DatabasePlaces{folder, folder, "", {}});
        if (engine == Engine::File) {
            module->MyDatabaseConnect(folder);
        } else {
            PgServer* server = PgServer::Shared(&skipped);
            if (!server) return;
            const std::string database = server->NewDatabase();
            if (database.empty()) {
                skipped = "no database could be made on the server";
                return;
            }
            module->ServerConnect(server->Server(database));
        }
        const QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(module->connectionName()), false);
        if (engine == Engine::ServerWithoutAudit)
            for (const char* sql : {"DROP FUNCTION audit_log_row() CASCADE", "DROP TABLE audit_log"})
                if (!QSqlQuery(db).exec(sql)) throw std::runtime_error(sql);
        QSqlQuery(db).exec("BEGIN");
        const bool auditPaused = engine == Engine::Server && CopyAuditPause(db);
        int running[2][25] = {};
        for (int i = 0; i < kPersons; i += kRowsPerInsert)
            InsertPersons(db, i, std::min(i + kRowsPerInsert, kPersons), running);
        if (auditPaused) CopyAuditResume(db, {});
        QSqlQuery(db).exec("COMMIT");
        // What the server's background analysis does soon after such a fill:
        // the searches are planned for the table's real size.
        if (engine != Engine::File) QSqlQuery(db).exec("ANALYZE kdata");
    }
};

// The register of the engine, made on first use; null (and the benchmark
// skipped with the reason) when the engine cannot run here.
TD_M1* Shared(Engine engine, benchmark::State& state) {
    static std::unique_ptr<Register> registers[3];
    std::unique_ptr<Register>& r = registers[static_cast<int>(engine)];
    if (!r) r = std::make_unique<Register>(engine);
    if (!r->skipped.empty()) {
        state.SkipWithError(("no PostgreSQL server: " + r->skipped).c_str());
        return nullptr;
    }
    return r->module.get();
}

void BM_NewCode(benchmark::State& state, Engine engine) {
    TD_M1* m = Shared(engine, state);
    if (!m) return;
    std::string code;
    for (auto _ : state) {
        code = m->Knj_NewAppend(1);
        benchmark::DoNotOptimize(code);
    }
    m->Tb_Cancel(TableId::Kdata);
    state.SetLabel(code);
}
BENCHMARK_CAPTURE(BM_NewCode, sqlite, Engine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewCode, postgresql, Engine::Server)->Unit(benchmark::kMillisecond);

void BM_PersonList(benchmark::State& state, Engine engine) {
    TD_M1* m = Shared(engine, state);
    if (!m) return;
    for (auto _ : state) {
        m->KnjListDirty = true;
        m->KnjList_Refresh(1);
        benchmark::DoNotOptimize(m->KnjListEntries.data());
    }
    state.counters["persons"] = static_cast<double>(m->KnjListEntries.size());
}
BENCHMARK_CAPTURE(BM_PersonList, sqlite, Engine::File)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PersonList, postgresql, Engine::Server)->Unit(benchmark::kMillisecond);

void BM_SaveNewPerson(benchmark::State& state, Engine engine) {
    TD_M1* m = Shared(engine, state);
    if (!m) return;
    for (auto _ : state) {
        m->Knj_NewAppend(1);
        m->KnjH[2] = "新規";
        m->KnjH[4] = "1";
        m->KnjH_Write();
    }
}
BENCHMARK_CAPTURE(BM_SaveNewPerson, sqlite, Engine::File)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_SaveNewPerson, postgresql, Engine::Server)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK_CAPTURE(BM_SaveNewPerson, postgresql_without_audit, Engine::ServerWithoutAudit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// A new person registered before a calculation, as the input screen does:
// the person, the day's body row and the day's history row in one save.
void BM_DaySaveNewPerson(benchmark::State& state, Engine engine) {
    TD_M1* m = Shared(engine, state);
    if (!m) return;
    for (auto _ : state) {
        TShoyouryuM r = santei::testing::DaySaveRecord("新規", 55, "初回", Now());
        m->Shoyou_PersonDaySave(r, 1);
    }
}
BENCHMARK_CAPTURE(BM_DaySaveNewPerson, sqlite, Engine::File)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_DaySaveNewPerson, postgresql, Engine::Server)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_DaySaveNewPerson, postgresql_without_audit, Engine::ServerWithoutAudit)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace
