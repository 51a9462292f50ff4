/*
 * Loads an object file into a record in two steps: LoadObjectFile reads the bytes within the
 * format's size limit and handles a failed read, then LoadObjectBytes runs the format's reader on
 * them.
 */
#include "formats/object_loading.h"

#include <memory>

#include "formats/file_io.h"
#include "model/message_texts.h"

namespace gv {

bool LoadObjectBytes(std::span<const uint8_t> bytes, LoadMode mode, ObjectRecord& object,
                     const ObjectReader& reader, Messages& messages) {
    auto scratch = std::make_unique<ObjectRecord>(object);
    if (mode == LoadMode::Open) resetObject(*scratch);
    // After the reset, so that Open counts the emptied record and Merge the faces already there.
    if (!countFaces(*scratch, messages)) return false;
    if (!reader(bytes, *scratch, messages)) return false;
    // Still on the scratch copy, so that the object is replaced in one go by a refreshed record.
    refreshObject(*scratch, messages);
    object = *scratch;
    return true;
}

bool LoadObjectFile(const std::string& path, LoadMode mode, ObjectRecord& object,
                    const ObjectFormat& format, Messages& messages) {
    const FileContents file = ReadWholeFile(path, format.maxBytes);
    if (file.status == FileContents::TOO_LARGE) {
        messages.ShowMessage(format.invalidText);
        return false;
    }
    if (file.status == FileContents::NOT_REGULAR) {
        messages.ShowMessage(text::NOT_REGULAR_FILE);
        return false;
    }
    if (file.status != FileContents::OK) {
        if (format.cannotOpenText) messages.ShowMessage(format.cannotOpenText);
        return false;
    }
    return LoadObjectBytes(file.bytes, mode, object, format.read, messages);
}

}  // namespace gv
