#pragma once
#include <iostream>
#include <string>
#include <string_view>

#include "model/messages.h"

namespace gv {

// The command line's messages: one line each on standard error, after the
// file it is about ("truck.geo: File is already a .GEO file."), as a run
// over many files must say which one a message is for.
class StderrMessages : public Messages {
public:
    explicit StderrMessages(std::ostream& stream = std::cerr) : out(stream) {}
    // The file the following messages are about, as the user named it; empty
    // for messages about no file.
    void About(std::string path) { subject = std::move(path); }
    void ShowMessage(std::string_view text) override {
        Write(text);
        ++count;
    }
    void FatalError(std::string_view text) override {
        Write(text);
        ++count;
        fatal = true;
    }
    int Count() const { return count; }
    bool Fatal() const { return fatal; }

private:
    void Write(std::string_view text) {
        if (!subject.empty()) out << subject << ": ";
        out << text << '\n';
    }
    std::ostream& out;
    std::string subject;
    int count = 0;
    bool fatal = false;
};

}  // namespace gv
