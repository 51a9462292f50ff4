#pragma once
#include <ostream>
#include <span>
#include <string>

namespace gv {

// --check FILE... [--json]: checks every vehicle named, with the object and
// texture named beside it (the last of each kind), and prints the findings
// as "FILE: error: ..." / "FILE: warning: ..." lines or, with --json, as one
// JSON document. 1 when a finding is an error or a file could not be read.
int RunCheck(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace gv
