#pragma once
// A PostgreSQL server of Debian's packages for the register tests: made with
// initdb in a temporary folder, listening only on a unix socket inside that
// folder, started once per test program and stopped when the program ends,
// even when it dies (a watchdog process stops the server when the test
// program's end of a pipe closes). The server refuses to run as root, so as
// root it runs as the ordinary user of tests/common/unprivileged.h.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../common/unprivileged.h"
#include "register/register_server.h"

namespace santei::testing {

inline constexpr const char* kPgBin = "/usr/lib/postgresql/15/bin";
inline constexpr const char* kPgUser = "santei";

class PgServer {
public:
    // The server of this test program, started on first use; null (and
    // `why` says why) when it cannot run here.
    static PgServer* Shared(std::string* why = nullptr) {
        static std::unique_ptr<PgServer> server;
        static std::string failure;
        static bool tried = false;
        if (!tried) {
            tried = true;
            auto s = std::make_unique<PgServer>();
            failure = s->Start();
            if (failure.empty()) {
                server = std::move(s);
                std::atexit([] { server.reset(); });
            }
        }
        if (why) *why = failure;
        return server.get();
    }

    ~PgServer() { Stop(); }

    // The settings that reach a database of this server.
    RegisterServer Server(const std::string& database) const {
        RegisterServer s;
        s.host = socketFolder_;
        s.port = kPort;
        s.database = database;
        s.user = kPgUser;
        s.tlsMode = "disable";
        return s;
    }
    std::string Uri(const std::string& database) const {
        return "postgresql://" + std::string(kPgUser) + "@/" + database + "?host=" + socketFolder_ +
               "&port=" + std::to_string(kPort) + "&sslmode=disable";
    }

    // A new, empty database under a name of its own; empty when it could not be made.
    std::string NewDatabase() {
        static std::atomic<int> counter{0};
        const std::string name = "register_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
        return Admin("CREATE DATABASE " + name) ? name : std::string();
    }
    // A statement run on the maintenance database as the superuser.
    bool Admin(const std::string& sql) {
        const QString connection = "pg_server_admin";
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
            const RegisterServer s = Server("postgres");
            db.setHostName(QString::fromStdString(s.host));
            db.setPort(s.port);
            db.setDatabaseName("postgres");
            db.setUserName(kPgUser);
            if (db.open()) ok = QSqlQuery(db).exec(QString::fromStdString(sql));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return ok;
    }
    const std::string& socketFolder() const { return socketFolder_; }
    const std::string& dataFolder() const { return dataFolder_; }

    // Empty when the server runs; else why not.
    std::string Start() {
        if (::access((std::string(kPgBin) + "/initdb").c_str(), X_OK) != 0)
            return "no PostgreSQL 15 server installed (scripts/deps.sh installs postgresql-15)";
        if (!QSqlDatabase::isDriverAvailable("QPSQL")) return "no Qt PostgreSQL driver (libqt6sql6-psql)";
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/santei-pg-XXXXXX");
        if (!dir_->isValid()) return "no temporary folder";
        const std::string root = dir_->path().toStdString();
        dataFolder_ = root + "/data";
        socketFolder_ = root;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::chown(root.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return "cannot hand the folder to an ordinary user";
        }
        const std::string initdb = std::string(kPgBin) + "/initdb";
        if (Run({initdb, "-D", dataFolder_, "-U", kPgUser, "-A", "trust", "-E", "UTF8",
                 "--locale=C", "--no-sync"}, root + "/initdb.log") != 0)
            return "initdb failed: " + Log(root + "/initdb.log");
        // The test superuser comes in without a password; every other user
        // of the socket must give one (the password tests make such users).
        {
            QFile hba(QString::fromStdString(dataFolder_ + "/pg_hba.conf"));
            if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return "cannot write pg_hba.conf";
            hba.write("local all santei trust\nlocal all all scram-sha-256\n");
        }
        if (Run({PgCtl(), "-D", dataFolder_, "-l", root + "/server.log", "-w", "-t", "60", "-o",
                 Options(), "start"}, root + "/pg_ctl.log") != 0)
            return "the server did not start: " + Log(root + "/server.log");
        StartWatchdog();
        running_ = true;
        return {};
    }

    // Stops the server at once (as a crash would) and starts it again on the
    // same data, for tests of what survives.
    bool Restart(bool crash) { return StopForNow(crash) && StartAgain(); }
    // The server down (its data kept) until StartAgain.
    bool StopForNow(bool crash = false) {
        return Run({PgCtl(), "-D", dataFolder_, "-m", crash ? "immediate" : "fast", "-w", "stop"},
                   dir_->path().toStdString() + "/pg_ctl.log") == 0;
    }
    bool StartAgain() {
        return Run({PgCtl(), "-D", dataFolder_, "-l", dir_->path().toStdString() + "/server.log",
                    "-w", "-t", "60", "-o", Options(), "start"},
                   dir_->path().toStdString() + "/pg_ctl.log") == 0;
    }

    void Stop() {
        if (!running_) return;
        running_ = false;
        // Closing our end makes the watchdog stop the server.
        ::close(watchdogPipe_);
        int status = 0;
        while (::waitpid(watchdog_, &status, 0) < 0 && errno == EINTR) {
        }
        dir_.reset();
    }

private:
    static constexpr int kPort = 54329;

    // A socket in the test's folder only, no network. Without fsync a
    // stopped server keeps what it committed (the files stay in the
    // system's cache); only a power cut would lose it.
    std::string Options() const {
        return "-k " + socketFolder_ + " -p " + std::to_string(kPort) +
               " -c listen_addresses= -c fsync=off -c full_page_writes=off -c max_connections=40";
    }

    static std::string PgCtl() { return std::string(kPgBin) + "/pg_ctl"; }

    static std::string Log(const std::string& file) {
        QFile f(QString::fromStdString(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(2000).toStdString() : std::string();
    }

    // Runs a server program as the ordinary user, its output into `log`.
    int Run(std::vector<std::string> words, const std::string& log) {
        return RunUnprivileged(dir_->path().toStdString(), [&]() -> int {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (fd >= 0) {
                ::dup2(fd, STDOUT_FILENO);
                ::dup2(fd, STDERR_FILENO);
                ::close(fd);
            }
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            return 127;
        });
    }

    void StartWatchdog() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        std::fflush(nullptr);
        watchdog_ = ::fork();
        if (watchdog_ == 0) {
            ::dup2(fds[0], STDIN_FILENO);  // dup2 clears close-on-exec
            ::close(fds[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, STDOUT_FILENO), ::dup2(null, STDERR_FILENO);
            ::setsid();  // a signal to the test program's group leaves the watchdog alone
            if (::geteuid() == 0) {
                const passwd* nobody = ::getpwnam("nobody");
                if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                    ::setuid(nobody->pw_uid) != 0)
                    ::_exit(1);
            }
            const std::string pgctl = PgCtl();
            ::execl("/bin/sh", "sh", "-c", "cat >/dev/null; exec \"$0\" -D \"$1\" -m immediate -w stop",
                    pgctl.c_str(), dataFolder_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[0]);
        watchdogPipe_ = fds[1];
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::string dataFolder_;
    std::string socketFolder_;
    pid_t watchdog_ = -1;
    int watchdogPipe_ = -1;
    bool running_ = false;
};

// Whether this test program runs the register on the server
// (SANTEI_TEST_ENGINE=postgresql).
inline bool ServerEngineChosen() {
    const char* engine = std::getenv("SANTEI_TEST_ENGINE");
    return engine && std::string(engine) == "postgresql";
}

}  // namespace santei::testing
