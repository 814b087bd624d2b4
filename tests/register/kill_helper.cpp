// Saves persons, their body rows, history rows and surveys in a loop, and
// deletes every second person again, printing the number of each finished
// round, until it is killed. Used by the kill test. With "hold <ms>" it
// instead keeps a save open for that long, as a second program on the same
// folder would. With "daysave" it registers persons as the input screen
// does before a calculation: person, body row and history row in one save.
// With "register <n>" it registers n persons that way and ends, for the
// test of several programs registering at once. The register is a folder,
// or a server named by "postgresql://...".
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

#include "common/dates.h"
#include "register/register_server.h"
#include "register/td_m1.h"
#include "register/unattended_ports.h"

int main(int argc, char** argv) {
    using namespace santei;
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    if (argc >= 4 && std::string(argv[2]) == "hold") {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hold");
            db.setDatabaseName(QString::fromStdString(folder + "/" + kDatabaseFileName));
            if (!db.open()) return 3;
            QSqlQuery q(db);
            if (!q.exec("BEGIN IMMEDIATE")) return 4;
            q.exec("INSERT INTO Kdata (Kcode, Name) VALUES ('0224050001', '他のプログラム')");
            std::printf("locked\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(argv[3])));
            if (!q.exec("COMMIT")) return 5;
        }
        QSqlDatabase::removeDatabase("hold");
        return 0;
    }
    NoQuestions asker;
    NoSettings settings;
    const bool server = folder.rfind("postgresql://", 0) == 0;
    TD_M1 m(settings, asker, DatabasePlaces{server ? "" : folder, server ? "" : folder, "", {}});
    if (server)
        m.ServerConnect(ServerFromUri(folder));
    else
        m.MyDatabaseConnect(folder);
    const std::string mode = argc >= 3 ? argv[2] : "";
    if (mode == "daysave" || mode == "register") {
        const int count = mode == "register" && argc >= 4 ? std::stoi(argv[3]) : 5000;
        for (int i = 0; i < count; ++i) {
            TShoyouryuM r;
            r.Knj.Name = (mode == "register" ? "R" + std::to_string(::getpid()) + "-" : "D") +
                         std::to_string(i);
            r.Knj.Sex = 1;
            r.Knj.Tosi = 50;
            r.Knj.Kyoudo = 1;
            r.Knj.Sinchou = 160.5f;
            r.Knj.Taijyu = 55;
            r.Knj.Tday = r.Knj.SanteiDate = r.Sg.Hkday = Now();
            r.Sg.Haibun = {30, 35, 30, 5};
            r.Sg.ByouKoz[0].memo = r.Knj.Name.str();
            m.Shoyou_PersonDaySave(r, 1);
            if (mode == "daysave") {
                std::printf("%d\n", i);
                std::fflush(stdout);
            }
        }
        return 0;
    }
    std::string previous;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        TShoyouryuM r;
        r.Knj.Kcode = m.Knj_NewAppend(1);
        r.Knj.Name = "P" + n;
        r.Knj.Yomi = "ﾖﾐ" + n;
        r.Knj.Sex = 1;
        r.Knj.Bday = static_cast<std::int32_t>(DayNumber(1970, 1, 1));
        r.Knj.Tosi = 50;
        r.Knj.Tday = Now();
        m.Shoyou2KnjH(r);
        m.KnjH_Write();

        r.Knj.SanteiDate = Now();
        r.Knj.Kyoudo = 1;
        r.Knj.Sinchou = 160.5f;
        r.Knj.Taijyu = 55;
        r.Knj.Fukui = 70;
        r.Knj.BMI = 21.4f;
        r.Knj.MTaijyu = 52;
        m.Shoyou_KaradaSave(r);

        TSgByouReki h;
        h.KCode = r.Knj.Kcode;
        h.Hkday = Now();
        for (auto& t : h.HShr_s) t = "v" + n;
        m.ByouReki_Save(h);

        RowTexts survey(Table(TableId::K_Ssav).columns.size());
        survey[1] = r.Knj.Kcode;
        survey[2] = "2024/05/10";
        survey[3] = "S" + n;
        m.Rec_AppendWrite(survey, TableId::K_Ssav);
        const std::string surveyId = std::to_string(m.Tb_CurrentId(TableId::K_Ssav));
        for (int line = 0; line < 3; ++line) {
            RowTexts sub(Table(TableId::K_SsavSub).columns.size());
            sub[1] = surveyId;
            sub[2] = std::to_string(line);
            sub[5] = "R" + n;
            m.Rec_AppendWrite(sub, TableId::K_SsavSub);
        }

        if (i % 2 == 1) m.Knj_Delete("Kcode", previous);
        previous = r.Knj.Kcode;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}
