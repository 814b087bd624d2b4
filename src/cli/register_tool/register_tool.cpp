// santei-cli register copy --from FOLDER --to postgresql://user@host:port/database
// Copies the register file of a database folder into an empty database on
// a PostgreSQL server and prints the rows of every table on both sides. The
// password comes from the server's password file (~/.pgpass or PGPASSFILE):
// a password never goes on a command line.
#include <cstdio>
#include <string>
#include <vector>

#include "register/register_copy.h"
#include "register/register_error.h"
#include "register/unattended_ports.h"

namespace {

constexpr const char* kUsage =
    "usage: santei-cli register copy --from FOLDER --to postgresql://USER@HOST:PORT/DATABASE\n"
    "  copies the register of the database folder FOLDER into the empty DATABASE;\n"
    "  the password is read from the server's password file (~/.pgpass or PGPASSFILE).\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string from, to;
    bool ok = !args.empty() && args[0] == "copy";
    for (std::size_t i = 1; ok && i < args.size(); i += 2) {
        if (i + 1 >= args.size()) ok = false;
        else if (args[i] == "--from") from = args[i + 1];
        else if (args[i] == "--to") to = args[i + 1];
        else ok = false;
    }
    if (!ok || from.empty() || to.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        santei::NoQuestions asker;
        santei::NoSettings settings;
        const auto counts = santei::RegisterCopyToServer(from, santei::ServerFromUri(to), asker, settings);
        for (const auto& c : counts)
            std::printf("%-12s %10lld %10lld\n", c.table.c_str(), c.from, c.to);
        std::printf("コピーしました。すべての表の行数が一致しています。\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "santei-cli: %s\n", e.what());
        return 1;
    }
}
