#pragma once
#include <optional>
#include <string>

#include "formats/conversion_keywords.h"
#include "formats/object_formats.h"
#include "model/messages.h"

namespace gv {

// Converts the object file at `path` in place to GEO (TO_GEO) or OBX
// (TO_OBX), reading it by its first bytes as OBX, GEO or 3D Studio. The new
// file replaces the old one atomically. True when the file holds the asked
// format afterwards, also when it already did ("File is already ...", after
// it was read as a sound file); false after the messages otherwise, the file
// untouched.
bool ConvertObjectFile(ConversionKeyword target, const std::string& path, Messages& messages);

// What a conversion reads: an OBX, GEO or 3D Studio file, told by its first
// bytes, into `object`. The kind read, or nothing after the messages ("Cannot
// convert file.", the reader's, "Cannot load file." unless the file is of the
// 3D Studio kind or of the `target` kind, whose reader's message says it all).
std::optional<ObjectFileKind> ReadConversionSource(const std::string& path, ObjectRecord& object,
                                                   Messages& messages,
                                                   ObjectFileKind target = ObjectFileKind::UNRECOGNISED);

}  // namespace gv
