#pragma once
// Stand-ins for what a data module asks of the program (the folder
// questions, the settings store) and a look at the register file from a
// connection of its own, for the register tests and the person screens'
// tests alike (no test framework of their own).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "register/td_m1.h"

namespace santei::testing {

class ScriptedAsker : public FolderAsker {
public:
    std::deque<bool> continues;          // answers to the continue-or-stop question
    std::deque<std::string> folders;     // folders the chooser returns
    std::vector<std::string> questions;  // texts asked
    std::vector<std::string> chooserStarts;
    int fatalExits = 0;

    bool askContinue(const std::string& title, const std::string& text) override {
        questions.push_back(title + "|" + text);
        if (continues.empty()) return false;
        const bool answer = continues.front();
        continues.pop_front();
        return answer;
    }
    std::string chooseFolder(const std::string&, const std::string& start) override {
        chooserStarts.push_back(start);
        if (folders.empty()) return {};
        std::string f = folders.front();
        folders.pop_front();
        return f;
    }
    std::deque<bool> restores;             // answers to the restore question
    std::vector<std::string> restoreQuestions;
    bool askRestore(const std::string& title, const std::string& text) override {
        restoreQuestions.push_back(title + "|" + text);
        if (restores.empty()) return false;
        const bool answer = restores.front();
        restores.pop_front();
        return answer;
    }
    std::deque<std::string> passwords;   // answers to the password question
    int passwordQuestions = 0;
    std::string askPassword(const std::string&, const std::string&) override {
        ++passwordQuestions;
        if (passwords.empty()) return {};
        std::string p = passwords.front();
        passwords.pop_front();
        return p;
    }
    // The server settings form: each answer edits what the form shows
    // (nullopt: cancel); every opening is recorded with what it showed.
    struct ServerForm {
        std::string message;
        RegisterServer shown;
    };
    std::deque<std::function<bool(RegisterServer&, bool&)>> serverEdits;
    std::deque<std::string> formPasswords;  // typed into the form's password field, one per form
    std::vector<ServerForm> serverForms;
    bool editServer(const std::string&, const std::string& message, RegisterServer& server,
                    bool& useServer, std::string& password) override {
        serverForms.push_back({message, server});
        if (serverEdits.empty()) return false;
        auto edit = serverEdits.front();
        serverEdits.pop_front();
        if (!formPasswords.empty()) {
            password = formPasswords.front();
            formPasswords.pop_front();
        }
        return edit(server, useServer);
    }
    void fatalExit() override { ++fatalExits; }
};

class MemorySettings : public SettingsPort {
public:
    std::map<std::string, std::string> values;
    std::string readStr(const std::string& section, const std::string& key,
                        const std::string& def) override {
        auto it = values.find(section + "/" + key);
        return it == values.end() || it->second.empty() ? def : it->second;
    }
    void writeStr(const std::string& section, const std::string& key,
                  const std::string& value) override {
        values[section + "/" + key] = value;
    }
};

// The first value of a query's first row on the register file, as another
// program sees it; -1 when the query fails or finds nothing.
inline long long RegisterCount(const std::string& file, const std::string& sql) {
    const QString name = "register_count";
    long long n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(file));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QString::fromStdString(sql)) && q.next()) n = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return n;
}

// Runs a statement on the register file from a connection of its own.
inline bool RegisterExec(const std::string& file, const std::string& sql) {
    const QString name = "register_exec";
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(QString::fromStdString(file));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QString::fromStdString(sql));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace santei::testing
