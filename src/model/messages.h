#pragma once
#include <string_view>

namespace gv {

// Where operations report to the user. The editor shows message boxes, the
// command line writes to standard error, tests record.
class Messages {
public:
    virtual ~Messages() = default;
    // An information message with an OK button.
    virtual void ShowMessage(std::string_view text) = 0;
    // An error after which the program is asked to quit; the caller abandons
    // the operation that failed and returns at once.
    virtual void FatalError(std::string_view text) = 0;
};

}  // namespace gv
