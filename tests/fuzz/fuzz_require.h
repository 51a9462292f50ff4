#pragma once
#include <cstdlib>

namespace gv::fuzz {

// A fault the harness exists to find: stop here so that the fuzzer keeps the input.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace gv::fuzz
