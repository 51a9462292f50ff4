#pragma once
#include <string_view>

#include "model/messages.h"

namespace gv::bench {

// The benchmarks measure the operations, not their messages.
class SilentMessages : public Messages {
public:
    void ShowMessage(std::string_view) override {}
    void FatalError(std::string_view) override {}
};

}  // namespace gv::bench
