#pragma once
// The questions the register and the engine ask, answered through the
// program's dialogs (and so through the dialog seam in tests).
#include <string>

#include "engine/comp_test.h"
#include "engine/santei_choice.h"
#include "register/folder_asker.h"

namespace santei::app {

// The database folder questions: continue-or-stop, the folder chooser, a
// new register, the fatal exit.
class SeamFolderAsker : public FolderAsker {
public:
    bool askContinue(const std::string& title, const std::string& text) override;
    // The chosen existing folder; empty when cancelled, so that cancelling
    // never reconnects to the folder the chooser started at.
    std::string chooseFolder(const std::string& title, const std::string& start) override;
    bool askNewRegister(const std::string& title, const std::string& text) override;
    // A backup in place of a damaged register: "戻す" / "戻さない".
    bool askRestore(const std::string& title, const std::string& text) override;
    // The server's password in a field that hides what is typed.
    std::string askPassword(const std::string& title, const std::string& text) override;
    // The server settings form; what the user typed comes back even when
    // the connection then fails, so the next form shows it again.
    bool editServer(const std::string& title, const std::string& message, RegisterServer& server,
                    bool& useServer, std::string& password) override;
    void fatalExit() override;
};

// The two questions of the composition conversion test.
class SeamCompTestQuestions : public CompTestQuestions {
public:
    bool AskContinueStop(const std::string& title, const std::string& text, int fontSize) override;
    bool AskOkNoDefNo(const std::string& title, const std::string& text, int fontSize) override;
};

}  // namespace santei::app
