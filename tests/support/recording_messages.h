/*
 * Keeps copies of the texts reported through Messages, so that a test can examine them afterwards.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "model/messages.h"

namespace gv::test {

// Records what an operation reported, in order.
class RecordingMessages : public Messages {
public:
    void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
    // Returns to the caller, so the code under test runs on after a fatal error.
    void FatalError(std::string_view text) override { fatal.emplace_back(text); }
    bool Silent() const { return shown.empty() && fatal.empty(); }

    std::vector<std::string> shown;
    std::vector<std::string> fatal;
};

}  // namespace gv::test
