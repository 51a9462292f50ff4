#pragma once
#include <iostream>
#include <string_view>

#include "model/messages.h"

namespace gv {

// The command line's messages: one line each on standard error.
class StderrMessages : public Messages {
public:
    explicit StderrMessages(std::ostream& stream = std::cerr) : out(stream) {}
    void ShowMessage(std::string_view text) override {
        out << text << '\n';
        ++count;
    }
    void FatalError(std::string_view text) override {
        out << text << '\n';
        ++count;
        fatal = true;
    }
    int Count() const { return count; }
    bool Fatal() const { return fatal; }

private:
    std::ostream& out;
    int count = 0;
    bool fatal = false;
};

}  // namespace gv
