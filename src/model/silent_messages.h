#pragma once
#include <string_view>

#include "model/messages.h"

namespace gv {

// For checks whose failures are answered by the caller, not told to the user.
class SilentMessages : public Messages {
public:
    void ShowMessage(std::string_view) override {}
    void FatalError(std::string_view) override {}
};

}  // namespace gv
