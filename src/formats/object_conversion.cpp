#include "formats/object_conversion.h"

#include <memory>

#include "formats/file_io.h"
#include "formats/geo_reader.h"
#include "formats/geo_writer.h"
#include "formats/object_formats.h"
#include "formats/obx_format.h"
#include "formats/studio3ds_reader.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// The largest file any of the three source formats accepts.
constexpr size_t MAX_SOURCE_BYTES = size_t(256) << 20;

bool Reject(Messages& messages, const char* text) {
    messages.ShowMessage(text);
    return false;
}

// The reader of a source file, or nothing (after the message) when there is
// nothing to convert.
const ObjectFormat* SourceFormat(ObjectFileKind kind, bool toObx, Messages& messages, bool& already) {
    switch (kind) {
        case ObjectFileKind::OBX:
            if (toObx) break;
            return &ObxFormat();
        case ObjectFileKind::GEO:
            if (!toObx) break;
            return &GeoFormat();
        case ObjectFileKind::STUDIO_3DS: return &Studio3dsFormat();
        case ObjectFileKind::UNRECOGNISED: messages.ShowMessage(text::CANNOT_CONVERT_FILE); return nullptr;
    }
    messages.ShowMessage(toObx ? text::ALREADY_OBX : text::ALREADY_GEO);
    already = true;
    return nullptr;
}

}  // namespace

bool ConvertObjectFile(ConversionKeyword target, const std::string& path, Messages& messages) {
    const bool toObx = target == ConversionKeyword::TO_OBX;
    const FileContents file = ReadWholeFile(path, MAX_SOURCE_BYTES);
    if (file.status != FileContents::OK) return Reject(messages, text::CANNOT_CONVERT_FILE);
    const ObjectFileKind kind = ObjectFileKindOf(file.bytes);
    bool already = false;
    const ObjectFormat* format = SourceFormat(kind, toObx, messages, already);
    if (!format) return already;
    if (file.bytes.size() > format->maxBytes) return Reject(messages, format->invalidText);

    auto object = std::make_unique<ObjectRecord>();
    resetObject(*object);
    if (!LoadObjectBytes(file.bytes, LoadMode::Open, *object, format->read, messages)) {
        // The 3D Studio reader's own message says it all.
        if (kind != ObjectFileKind::STUDIO_3DS) messages.ShowMessage(text::CANNOT_LOAD_FILE);
        return false;
    }
    return toObx ? WriteObx(path, *object, messages) : WriteGeo(path, *object, messages);
}

}  // namespace gv
