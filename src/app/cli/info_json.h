#pragma once
#include <ostream>
#include <span>
#include <string>

#include "app/cli/file_info.h"

namespace gv {

// A JSON string of any bytes: valid UTF-8 as it is, and each byte that is
// not part of valid UTF-8 as the lone surrogate U+DC80 + byte, so a file name
// survives exactly (Python's "surrogateescape" gives the bytes back).
std::string JsonString(const std::string& bytes);

// The summaries as one JSON array of objects, their keys as --info prints
// them; a count with its parts is an object of "count" and the parts.
void PrintSummariesJson(std::span<const FileSummary> summaries, std::ostream& out);

}  // namespace gv
