#include "texture/texture_files.h"

#include "formats/file_io.h"
#include "model/message_texts.h"
#include "texture/bmx_format.h"
#include "texture/pcx_format.h"

namespace gv {

namespace {

// More than any texture within the limits encodes to in either format (a PCX
// run-length codes a texel in at most two bytes, plus row padding).
constexpr size_t MAX_TEXTURE_FILE_BYTES = size_t{1} << 30;

// The signature of a file too large to read still names its format.
TextureKind KindOfFileStart(const std::string& path) { return TextureKindOf(ReadFileStart(path, 3)); }

const char* InvalidText(TextureKind kind) {
    return kind == TextureKind::BMX ? text::NOT_VALID_BMX : text::NOT_VALID_PCX;
}

}  // namespace

TextureKind TextureKindOf(std::span<const uint8_t> bytes) {
    const bool bmx = bytes.size() >= 3 && bytes[0] == 'B' && bytes[1] == 'M' && bytes[2] == 'X';
    return bmx ? TextureKind::BMX : TextureKind::PCX;
}

const char* TextureKindName(TextureKind kind) { return kind == TextureKind::BMX ? "BMX" : "PCX"; }

std::optional<TextureKind> LoadTextureFile(const std::string& path, LoadedImage& image, Messages& messages) {
    const FileContents file = ReadWholeFile(path, MAX_TEXTURE_FILE_BYTES);
    if (file.status == FileContents::TOO_LARGE) {
        messages.ShowMessage(InvalidText(KindOfFileStart(path)));
        return std::nullopt;
    }
    if (file.status != FileContents::OK) {
        const bool regular = file.status != FileContents::NOT_REGULAR;
        messages.ShowMessage(regular ? text::CANNOT_OPEN_FILE : text::NOT_REGULAR_FILE);
        return std::nullopt;
    }
    const TextureKind kind = TextureKindOf(file.bytes);
    const ImageReadStatus status =
        kind == TextureKind::BMX ? DecodeBmx(file.bytes, image) : DecodePcx(file.bytes, image);
    if (status != ImageReadStatus::OK) {
        messages.ShowMessage(InvalidText(kind));
        return std::nullopt;
    }
    return kind;
}

bool WriteTextureFile(TextureKind kind, const std::string& path, const LoadedImage& image, Messages& messages) {
    const std::vector<uint8_t> bytes = kind == TextureKind::BMX ? EncodeBmx(image) : EncodePcx(image);
    if (WriteFileAtomically(path, bytes)) return true;
    messages.ShowMessage(text::CANNOT_WRITE_FILE);
    return false;
}

}  // namespace gv
