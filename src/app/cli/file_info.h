#pragma once
#include <ostream>
#include <string>

#include "interchange/model_conversion.h"
#include "model/messages.h"

namespace gv {

// Prints the `key: value` block of one object, texture or vehicle file,
// followed by a blank line. False (after the reader's message) when the file
// cannot be read.
// A model of another tool is read through the importer with `models`.
bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages, const ImportOptions& models = {});

}  // namespace gv
