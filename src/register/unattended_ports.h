#pragma once
// What a data module asks of the program, for tools that run without a user
// (the register copy, benchmarks, test helpers): no question is answered and
// no setting is kept, so every choice falls back to its default.
#include <string>

#include "register/folder_asker.h"

namespace santei {

class NoQuestions : public FolderAsker {
public:
    bool askContinue(const std::string&, const std::string&) override { return false; }
    std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
    void fatalExit() override {}
};

class NoSettings : public SettingsPort {
public:
    std::string readStr(const std::string&, const std::string&, const std::string& d) override {
        return d;
    }
    void writeStr(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace santei
