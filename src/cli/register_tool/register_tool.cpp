// santei-cli register copy --from FOLDER --to postgresql://user@host:port/database
//     [--renumber-duplicates]
// Copies the register file of a database folder into an empty database on
// a PostgreSQL server and prints the rows of every table on both sides. The
// password comes from the server's password file (~/.pgpass or PGPASSFILE):
// a password never goes on a command line.
// santei-cli register check --from FOLDER
// Lists the person codes that more than one person holds, with the persons
// and their rows; exit 0 when there are none, 3 when there are.
// santei-cli register backup --from FOLDER [--to FILE]
// santei-cli register restore --from FILE --to FOLDER
// A consistent copy of the folder's register, and a checked copy put back in
// place of it (the replaced register kept beside it, renamed).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "register/database_folder.h"
#include "register/register_backup.h"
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
    "  lists the person codes that several persons hold (exit 3 when there are any).\n"
    "usage: santei-cli register backup --from FOLDER [--to FILE]\n"
    "  writes a consistent copy of the register of FOLDER to FILE (default:\n"
    "  FOLDER/backup/Rymas-<date>-<time>.sqlite); an existing FILE is not overwritten.\n"
    "usage: santei-cli register restore --from FILE --to FOLDER\n"
    "  checks the copy FILE and puts it in place of the register of FOLDER; the\n"
    "  replaced register stays in FOLDER as Rymas-replaced-<date>-<time>.sqlite.\n";

constexpr int kDuplicatesFound = 3;
constexpr int kUsageError = 2;

struct Command {
    std::string name;
    std::map<std::string, std::string> options;  // "--from" -> value
    bool renumber = false;
};

// The command and its options; false when they do not fit together.
bool Parse(const std::vector<std::string>& args, Command& command) {
    static const std::map<std::string, std::vector<std::string>> kAllowed = {
        {"copy", {"--from", "--to"}},
        {"check", {"--from"}},
        {"backup", {"--from", "--to"}},
        {"restore", {"--from", "--to"}},
    };
    if (args.empty() || !kAllowed.count(args[0])) return false;
    command.name = args[0];
    const auto& allowed = kAllowed.at(command.name);
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (command.name == "copy" && args[i] == "--renumber-duplicates") {
            command.renumber = true;
            continue;
        }
        bool known = false;
        for (const auto& option : allowed) known = known || args[i] == option;
        if (!known || i + 1 >= args.size() || args[i + 1].empty()) return false;
        command.options[args[i]] = args[i + 1];
        ++i;
    }
    const bool needsTo = command.name != "check" && command.name != "backup";
    return command.options.count("--from") && (!needsTo || command.options.count("--to"));
}

std::string Option(const Command& command, const std::string& name) {
    const auto at = command.options.find(name);
    return at == command.options.end() ? std::string() : at->second;
}

int Check(const Command& command) {
    santei::NoQuestions asker;
    santei::NoSettings settings;
    const auto duplicates = santei::RegisterCheck(Option(command, "--from"), asker, settings);
    for (const std::string& line : santei::DuplicateCodesReport(duplicates)) std::printf("%s\n", line.c_str());
    if (duplicates.empty()) {
        std::printf("同じコードの人はいません。\n");
        return 0;
    }
    return kDuplicatesFound;
}

int Copy(const Command& command) {
    santei::NoQuestions asker;
    santei::NoSettings settings;
    std::vector<std::string> messages;
    const auto counts = santei::RegisterCopyToServer(
        Option(command, "--from"), santei::ServerFromUri(Option(command, "--to")), asker, settings,
        {.renumberDuplicates = command.renumber, .messages = &messages});
    for (const std::string& line : messages) std::printf("%s\n", line.c_str());
    for (const auto& c : counts) std::printf("%-12s %10lld %10lld\n", c.table.c_str(), c.from, c.to);
    std::printf("コピーしました。すべての表の行数が一致しています。\n");
    return 0;
}

int Backup(const Command& command) {
    const std::string file = santei::RegisterBackupWrite(Option(command, "--from"), Option(command, "--to"));
    std::printf("バックアップしました: %s\n", file.c_str());
    return 0;
}

int Restore(const Command& command) {
    const std::string folder = Option(command, "--to");
    const std::string kept = santei::KeptRegisterName(folder, "replaced");
    const bool replacing = santei::FileExists(santei::RegisterFileOf(folder));
    santei::RegisterRestore(Option(command, "--from"), folder, kept);
    std::printf("%s を %s に戻しました。\n", Option(command, "--from").c_str(),
                santei::RegisterFileOf(folder).c_str());
    if (replacing) std::printf("それまでのデータベースは %s として残しています。\n", kept.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), command)) {
        std::fputs(kUsage, stderr);
        return kUsageError;
    }
    try {
        if (command.name == "check") return Check(command);
        if (command.name == "copy") return Copy(command);
        if (command.name == "backup") return Backup(command);
        return Restore(command);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "santei-cli: %s\n", e.what());
        return 1;
    }
}
