#pragma once
// Person codes held by more than one person in a register file (two
// programs that once registered at the same moment could do that): found,
// listed, and, for a copy to the server, given new codes.
#include <QSqlDatabase>

#include <map>
#include <string>
#include <vector>

namespace santei {

// A row of a person's own table (body, targets, surveys, weights, history).
struct CodedRow {
    std::string table;
    long long id = 0;
    std::string day;  // its date, "yyyy-mm-dd"; empty when it has none
};

struct DuplicatePerson {
    long long id = 0;
    std::string name, reading, registered;  // registered: the first registration day
};

// One code and everyone who has it, the first registered first.
struct DuplicateCode {
    std::string code;
    std::vector<DuplicatePerson> persons;
    std::vector<CodedRow> rows;  // every row of the code in the person tables
};

std::vector<DuplicateCode> DuplicateCodesFind(const QSqlDatabase& db);

// New codes for every person of a duplicated code but the first: the same
// kind, year and month, the next running number no person has. A row of
// the code goes with the person registered last on or before its day (rows
// before the second person was registered can only be the first's); rows
// of the first person stay. `messages` says, one line per person, what
// changes.
struct Renumbering {
    // table → identity → new code, Kdata's persons among them
    std::map<std::string, std::map<long long, std::string>> rows;
    std::map<std::string, std::string> codeColumns;  // table → its person code column
    std::vector<std::string> messages;
};
Renumbering RenumberingPlan(const QSqlDatabase& db, const std::vector<DuplicateCode>& duplicates);

// The listing of `register check`: one block per code.
std::vector<std::string> DuplicateCodesReport(const std::vector<DuplicateCode>& duplicates);

}  // namespace santei
