#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/document_regions.h"

namespace gv {

// A document as a recovery copy keeps it: every byte of its records, with
// the file it came from.
struct RecoveryCopy {
    DocumentKind document = OBJECT_DOCUMENT;
    std::string path;       // the document's file, kept on recovery
    std::string extension;  // what decides how it is saved
};

std::vector<uint8_t> EncodeRecoveryCopy(const RecoveryCopy& copy, const DocumentRecords& records);

// Reads a copy into the records of its document, only when the whole copy is
// sound (sizes, counts and every index inside its table); the records are
// untouched otherwise. Nothing for a damaged or foreign file.
std::optional<RecoveryCopy> DecodeRecoveryCopy(std::span<const uint8_t> bytes, const DocumentRecords& records);

}  // namespace gv
