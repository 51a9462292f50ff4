#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gv {

// "atom 4", "atoms 12, 13 and 17"; past eight, "atoms 1, 2, ... 8 and 5 more".
std::string NamedList(const char* singular, const char* plural, const std::vector<int32_t>& indices);

// A length or ratio for a finding: a Fixed16 as a decimal of up to three places.
std::string FixedText(int64_t fixed);
std::string RatioText(double value);

}  // namespace gv
