#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "interchange/model_conversion.h"
#include "model/messages.h"

namespace gv {

// A count with what it is made of: "30 (2 sprites, 4 lines, 24 triangles)".
struct Breakdown {
    int64_t count = 0;
    std::vector<std::pair<std::string, int64_t>> parts;
};

struct InfoField {
    std::string key;
    std::variant<std::string, int64_t, Breakdown> value;
};

// What --info says of one object, texture or vehicle file, in order.
using FileSummary = std::vector<InfoField>;

// Nothing (after the reader's message) when the file cannot be read.
// A model of another tool is read through the importer with `models`.
std::optional<FileSummary> SummariseFile(const std::string& path, Messages& messages, const ImportOptions& models = {});

// The `key: value` block of a summary, followed by a blank line.
void PrintSummary(const FileSummary& summary, std::ostream& out);

// Prints the block of one file; false (after the reader's message) when the
// file cannot be read.
bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages, const ImportOptions& models = {});

}  // namespace gv
