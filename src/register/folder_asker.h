#pragma once
// What the register needs from the rest of the program without depending on
// widgets or on the settings file: the application hands in implementations
// (the dialog seam, the settings store); tests hand in scripted ones.
#include <string>

namespace santei {

struct RegisterServer;

// The questions asked while looking for the database folder.
class FolderAsker {
public:
    virtual ~FolderAsker() = default;
    // The continue-or-stop question ("続行" / "中止"); `text` is a comma text
    // (each comma a line break). True for "続行".
    virtual bool askContinue(const std::string& title, const std::string& text) = 0;
    // The folder chooser; empty when cancelled.
    virtual std::string chooseFolder(const std::string& title, const std::string& start) = 0;
    // Whether to make a new, empty register in a folder that holds none
    // (an OK / NO question, the pointer on NO). Without an answer: no.
    virtual bool askNewRegister(const std::string& /*title*/, const std::string& /*text*/) {
        return false;
    }
    // Whether to put a backup in place of a damaged register (a yes / no
    // question; `text` is a comma text). Without an answer: no.
    virtual bool askRestore(const std::string& /*title*/, const std::string& /*text*/) {
        return false;
    }
    // The password of the register's server, asked in a password field;
    // empty when cancelled. Never stored beyond the run.
    virtual std::string askPassword(const std::string& /*title*/, const std::string& /*text*/) {
        return {};
    }
    // The server settings form: why the connection failed (`message`,
    // plain text; empty when the user opened the form) above the settings,
    // which the user edits in place. `useServer` false: the user chose the
    // database folder instead. `password`: what the user typed into the
    // form's password field (empty when nothing), for the server as edited;
    // it is never stored. False when cancelled.
    virtual bool editServer(const std::string& /*title*/, const std::string& /*message*/,
                            RegisterServer& /*server*/, bool& /*useServer*/,
                            std::string& /*password*/) {
        return false;
    }
    // Ends the program at once with the fatal message naming the program.
    virtual void fatalExit() = 0;
};

// The settings store, one value per section and key.
class SettingsPort {
public:
    virtual ~SettingsPort() = default;
    virtual std::string readStr(const std::string& section, const std::string& key,
                                const std::string& defaultValue) = 0;
    virtual void writeStr(const std::string& section, const std::string& key,
                          const std::string& value) = 0;
};

}  // namespace santei
