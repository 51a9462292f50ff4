/*
 * Finds the reader for an object file, by its extension or by its first bytes. Both ways end at
 * the table in Formats(): a path is cut down to its lower-case extension and looked up, and a
 * recognised signature is turned into an extension and looked up the same way. The pointers and
 * references handed out lead to entries of that static table, so callers do not own them.
 */
#include "formats/object_formats.h"

#include <array>

#include "formats/asc_format.h"
#include "formats/file_io.h"
#include "formats/file_names.h"
#include "formats/geo_reader.h"
#include "formats/legacy_3d_reader.h"
#include "formats/obx_format.h"
#include "formats/studio3ds_reader.h"

namespace gv {

namespace {

const std::array<NamedObjectFormat, 6>& Formats() {
    // The first entry must stay GEO, because ObjectFormatForPath falls back on index 0.
    static const std::array<NamedObjectFormat, 6> formats{{
        {"geo", "GEO", GeoFormat()},
        {"obx", "OBX", ObxFormat()},
        {"3ds", "3DS", Studio3dsFormat()},
        {"asc", "ASC", AscFormat()},
        {"3d1", "3D1", Format3d1()},
        {"3d2", "3D2", Format3d2()},
    }};
    return formats;
}

bool StartsWith(std::span<const uint8_t> bytes, std::string_view signature) {
    // The length test comes first, so that an empty or two-byte file is not read past its end.
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin(),
                      [](char c, uint8_t byte) { return uint8_t(c) == byte; });
}

}  // namespace

const NamedObjectFormat* ObjectFormatForExtension(std::string_view extension) {
    for (const NamedObjectFormat& format : Formats())
        if (EqualsIgnoringCase(extension, format.extension)) return &format;
    return nullptr;
}

const NamedObjectFormat& ObjectFormatForPath(std::string_view path) {
    const NamedObjectFormat* format = ObjectFormatForExtension(LowerExtension(path));
    return format ? *format : Formats()[0];
}

const NamedObjectFormat* ObjectFormatBySignature(const std::string& path) {
    // Three bytes cover the longest signature.
    switch (ObjectFileKindOf(ReadFileStart(path, 3))) {
        case ObjectFileKind::OBX: return ObjectFormatForExtension("obx");
        case ObjectFileKind::GEO: return ObjectFormatForExtension("geo");
        case ObjectFileKind::STUDIO_3DS: return ObjectFormatForExtension("3ds");
        case ObjectFileKind::UNRECOGNISED: break;
    }
    return nullptr;
}

ObjectFileKind ObjectFileKindOf(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, "OBX")) return ObjectFileKind::OBX;
    if (StartsWith(bytes, "3DG")) return ObjectFileKind::GEO;
    if (StartsWith(bytes, "MM")) return ObjectFileKind::STUDIO_3DS;
    return ObjectFileKind::UNRECOGNISED;
}

}  // namespace gv
