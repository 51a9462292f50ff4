#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/object.h"
#include "model/vehicle.h"
#include "texture/texture_image.h"

namespace gv {

// The three documents of the editor, by number.
enum DocumentKind : uint8_t { OBJECT_DOCUMENT = 0, TEXTURE_DOCUMENT = 1, VEHICLE_DOCUMENT = 2 };
inline constexpr int DOCUMENT_KINDS = 3;

// The records the documents live in.
struct DocumentRecords {
    ObjectRecord& object;
    TextureImage& texture;
    VehicleRecord& vehicle;
};

// What a region's bytes are to the history. The selection is restored with
// the document but is never a change of its own; hiding and showing are
// changes, though no file keeps them, so they leave a document as saved.
enum class RegionRole : uint8_t { CONTENT, SELECTION, VISIBILITY };

// One stretch of a document's bytes that the history compares and restores:
// a fixed table, a string or a vector. The texture's tint and kinds are the
// renderer's, not part of it.
struct DocumentRegion {
    DocumentKind document;
    RegionRole role;
    std::span<uint8_t> fixed;               // empty for a resizable region
    std::string* text = nullptr;            // or one of these
    std::vector<uint8_t>* bytes = nullptr;

    std::span<uint8_t> Bytes() const;
    void Resize(size_t size) const;  // only a resizable region
    bool Resizable() const { return text || bytes; }
};

// Every region of the records, always in the same order, so that the regions
// of two sets of records pair up by index.
std::vector<DocumentRegion> DocumentRegions(const DocumentRecords& records);

}  // namespace gv
