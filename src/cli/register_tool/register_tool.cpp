// santei-cli register copy --from FOLDER --to postgresql://user@host:port/database
//     [--renumber-duplicates]
// Copies the register file of a database folder into an empty database on
// a PostgreSQL server and prints the rows of every table on both sides. The
// password comes from the server's password file (~/.pgpass or PGPASSFILE):
// a password never goes on a command line.
// santei-cli register check --from FOLDER
// Lists the person codes that more than one person holds, with the persons
// and their rows; exit 0 when there are none, 3 when there are.
#include <cstdio>
#include <string>
#include <vector>

#include "register/register_copy.h"
#include "register/register_error.h"
#include "register/unattended_ports.h"

namespace {

constexpr const char* kUsage =
    "usage: santei-cli register copy --from FOLDER --to postgresql://USER@HOST:PORT/DATABASE\n"
    "                                [--renumber-duplicates]\n"
    "  copies the register of the database folder FOLDER into the empty DATABASE;\n"
    "  the password is read from the server's password file (~/.pgpass or PGPASSFILE).\n"
    "  --renumber-duplicates gives every person of a code that several persons hold,\n"
    "  but the first, a new code, with their rows.\n"
    "usage: santei-cli register check --from FOLDER\n"
    "  lists the person codes that several persons hold (exit 3 when there are any).\n";

constexpr int kDuplicatesFound = 3;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string from, to;
    bool renumber = false;
    const bool copy = !args.empty() && args[0] == "copy";
    const bool check = !args.empty() && args[0] == "check";
    bool ok = copy || check;
    for (std::size_t i = 1; ok && i < args.size(); ++i) {
        if (copy && args[i] == "--renumber-duplicates") renumber = true;
        else if (i + 1 >= args.size()) ok = false;
        else if (args[i] == "--from") from = args[++i];
        else if (copy && args[i] == "--to") to = args[++i];
        else ok = false;
    }
    if (!ok || from.empty() || (copy && to.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        santei::NoQuestions asker;
        santei::NoSettings settings;
        if (check) {
            const auto duplicates = santei::RegisterCheck(from, asker, settings);
            for (const std::string& line : santei::DuplicateCodesReport(duplicates))
                std::printf("%s\n", line.c_str());
            if (duplicates.empty()) {
                std::printf("同じコードの人はいません。\n");
                return 0;
            }
            return kDuplicatesFound;
        }
        std::vector<std::string> messages;
        const auto counts = santei::RegisterCopyToServer(from, santei::ServerFromUri(to), asker, settings,
                                                         {.renumberDuplicates = renumber, .messages = &messages});
        for (const std::string& line : messages) std::printf("%s\n", line.c_str());
        for (const auto& c : counts)
            std::printf("%-12s %10lld %10lld\n", c.table.c_str(), c.from, c.to);
        std::printf("コピーしました。すべての表の行数が一致しています。\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "santei-cli: %s\n", e.what());
        return 1;
    }
}
