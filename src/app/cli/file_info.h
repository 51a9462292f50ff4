#pragma once
#include <ostream>
#include <string>

#include "model/messages.h"

namespace gv {

// Prints the `key: value` block of one object, texture or vehicle file,
// followed by a blank line. False (after the reader's message) when the file
// cannot be read.
bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages);

}  // namespace gv
