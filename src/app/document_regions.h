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

// One stretch of a document's bytes that the history compares and restores:
// a fixed table, a string or a vector. The selection and the hidden marks
// are regions of their own, restored with the document but never a change
// of their own. The texture's tint and kinds are the renderer's, not part of it.
struct DocumentRegion {
    DocumentKind document;
    bool selection;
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
