/*
 * Prints a short description of an object file to a stream. The extension picks the format, the
 * file is loaded into a temporary record, and the record's counts are written out. A false result
 * means that nothing was printed, because the extension has no object format or the load failed.
 */
#include "app/file_info.h"

#include <memory>

#include "formats/file_names.h"
#include "formats/object_formats.h"
#include "model/message_texts.h"
#include "model/object.h"

namespace gv {

namespace {

void PrintObject(const std::string& path, const char* format, const ObjectRecord& object, std::ostream& out) {
    const ObjectStats& stats = object.stats;
    out << "file: " << path << '\n'
        << "format: " << format << '\n'
        << "vertices: " << object.vertexCount << '\n'
        << "faces: " << stats.faceCount << " (" << stats.spriteCount << " sprites, " << stats.lineCount
        << " lines, " << stats.triangleCount << " triangles)\n"
        << "flags: " << object.flags << '\n'
        << "texture: " << object.textureName << "\n\n";
}

bool DescribeObject(const std::string& path, const char* formatName, const ObjectFormat& format,
                    std::ostream& out, Messages& messages) {
    auto object = std::make_unique<ObjectRecord>();
    // The reset comes before the load, so that whatever the loader leaves alone prints as a reset
    // object's value.
    resetObject(*object);
    if (!LoadObjectFile(path, LoadMode::Open, *object, format, messages)) return false;
    PrintObject(path, formatName, *object, out);
    return true;
}

}  // namespace

bool DescribeFile(const std::string& path, std::ostream& out, Messages& messages) {
    const std::string extension = LowerExtension(path);
    if (const NamedObjectFormat* object = ObjectFormatForExtension(extension)) {
        // The format is copied so that its message for a file that cannot be opened can differ
        // here without changing the shared entry.
        ObjectFormat format = object->format;
        format.cannotOpenText = text::CANNOT_OPEN_FILE;
        return DescribeObject(path, object->name, format, out, messages);
    }
    messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    return false;
}

}  // namespace gv
