#pragma once
#include <span>
#include <string>
#include <string_view>

#include "formats/object_loading.h"

namespace gv {

struct NamedObjectFormat {
    const char* extension;  // lower case, without the dot
    const char* name;       // as --info shows it: "GEO", "OBX", "3DS", ...
    const ObjectFormat& format;
};

// The object reader for a file extension (any case); nothing for others.
const NamedObjectFormat* ObjectFormatForExtension(std::string_view extension);

// The reader a start-up object path is opened with: by its extension, and
// GEO when the extension names no object format.
const NamedObjectFormat& ObjectFormatForPath(std::string_view path);

// The format a file's first bytes name (OBX "OBX", GEO "3DG", 3D Studio
// "MM"), which wins over its extension; nothing for a file without one.
const NamedObjectFormat* ObjectFormatBySignature(const std::string& path);

// What a conversion reads a file as, told by its first bytes.
enum class ObjectFileKind { UNRECOGNISED, OBX, GEO, STUDIO_3DS };
ObjectFileKind ObjectFileKindOf(std::span<const uint8_t> bytes);

}  // namespace gv
