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

std::nullopt_t Reject(Messages& messages, const char* text) {
    messages.ShowMessage(text);
    return std::nullopt;
}

const ObjectFormat* SourceFormat(ObjectFileKind kind) {
    switch (kind) {
        case ObjectFileKind::OBX: return &ObxFormat();
        case ObjectFileKind::GEO: return &GeoFormat();
        case ObjectFileKind::STUDIO_3DS: return &Studio3dsFormat();
        case ObjectFileKind::UNRECOGNISED: break;
    }
    return nullptr;
}

}  // namespace

std::optional<ObjectFileKind> ReadConversionSource(const std::string& path, ObjectRecord& object,
                                                   Messages& messages, ObjectFileKind target) {
    const FileContents file = ReadWholeFile(path, MAX_SOURCE_BYTES);
    if (file.status == FileContents::NOT_REGULAR) return Reject(messages, text::NOT_REGULAR_FILE);
    if (file.status != FileContents::OK) return Reject(messages, text::CANNOT_CONVERT_FILE);
    const ObjectFileKind kind = ObjectFileKindOf(file.bytes);
    const ObjectFormat* format = SourceFormat(kind);
    if (!format) return Reject(messages, text::CANNOT_CONVERT_FILE);
    if (file.bytes.size() > format->maxBytes) return Reject(messages, format->invalidText);
    resetObject(object);
    if (!LoadObjectBytes(file.bytes, LoadMode::Open, object, format->read, messages)) {
        // The 3D Studio reader's own message says it all, as does a reader's
        // for a file that needed no conversion.
        if (kind != ObjectFileKind::STUDIO_3DS && kind != target) messages.ShowMessage(text::CANNOT_LOAD_FILE);
        return std::nullopt;
    }
    return kind;
}

bool ConvertObjectFile(ConversionKeyword target, const std::string& path, Messages& messages) {
    const bool toObx = target == ConversionKeyword::TO_OBX;
    const ObjectFileKind targetKind = toObx ? ObjectFileKind::OBX : ObjectFileKind::GEO;
    auto object = std::make_unique<ObjectRecord>();
    // A file already in the asked format is read all the same: "already" must
    // not pass a broken file as converted.
    const auto kind = ReadConversionSource(path, *object, messages, targetKind);
    if (!kind) return false;
    if (*kind == targetKind) {
        messages.ShowMessage(toObx ? text::ALREADY_OBX : text::ALREADY_GEO);
        return true;
    }
    return toObx ? WriteObx(path, *object, messages) : WriteGeo(path, *object, messages);
}

}  // namespace gv
