#include "app/object_file_types.h"

#include "app/editor.h"
#include "formats/asc_format.h"
#include "formats/geo4_export.h"
#include "formats/geo_writer.h"
#include "formats/object_formats.h"
#include "formats/obx_format.h"
#include "interchange/gltf_writer.h"
#include "interchange/obj_writer.h"
#include "model/message_texts.h"
#include "vehicle/vhc_format.h"

namespace gv {

namespace {

// A file chosen in a dialog that then cannot be opened says so, whatever its
// format's reader reports by itself. A file that says what it is in its
// first bytes is read as that, whatever its extension.
ObjectLoad LoaderOf(ObjectFormat format) {
    format.cannotOpenText = text::CANNOT_OPEN_FILE;
    return [format](const std::string& path, LoadMode mode, Editor& editor, Messages& messages) {
        ObjectFormat chosen = format;
        if (const NamedObjectFormat* byContent = ObjectFormatBySignature(path)) {
            chosen = byContent->format;
            chosen.cannotOpenText = format.cannotOpenText;
        }
        return LoadObjectFile(path, mode, editor.object, chosen, messages);
    };
}

// The reader of an extension the object formats know.
ObjectLoad FormatLoader(const char* extension) { return LoaderOf(ObjectFormatForExtension(extension)->format); }

// The VHC object reader reports nothing of its own.
ObjectLoad VhcLoader() {
    ObjectFormat format = VhcObjectFormat();
    format.read = [](std::span<const uint8_t> bytes, ObjectRecord& object, Messages& messages) {
        if (ReadVhcObject(bytes, object, messages)) return true;
        messages.ShowMessage(text::CANNOT_LOAD_FILE);
        return false;
    };
    return LoaderOf(format);
}

using Writer = bool (*)(const std::string&, const ObjectRecord&, Messages&);

ObjectSave SaverOf(Writer write) {
    return [write](const std::string& path, Editor& editor, Messages& messages) {
        return write(path, editor.object, messages);
    };
}

// The exports take the current texture with the object.
using ExportWriter = bool (*)(const std::string&, const ObjectRecord&, const TextureImage&, Messages&);

ObjectSave ExporterOf(ExportWriter write) {
    return [write](const std::string& path, Editor& editor, Messages& messages) {
        return write(path, editor.object, editor.texture, messages);
    };
}

}  // namespace

ObjectFileType* ObjectFileTypes::Find(std::string_view extension) {
    for (ObjectFileType& type : types)
        if (type.extension == extension) return &type;
    return nullptr;
}

ObjectFileTypes DefaultObjectFileTypes() {
    ObjectFileTypes table;
    table.types = {
        {"geo", FormatLoader("geo"), true, SaverOf(WriteGeo)},
        {"obx", FormatLoader("obx"), true, SaverOf(WriteObx)},
        {"3ds", FormatLoader("3ds"), true, nullptr},
        {"asc", FormatLoader("asc"), true, SaverOf(WriteAsc)},
        {"3d1", FormatLoader("3d1"), true, nullptr},
        {"3d2", FormatLoader("3d2"), true, nullptr},
        {"vhc", VhcLoader(), false, nullptr},
    };
    table.types.push_back({"glb", nullptr, true, ExporterOf(WriteGlb), true});
    table.types.push_back({"obj", nullptr, true, ExporterOf(WriteObj), true});
    table.textExport = SaverOf(Write3dg4);
    return table;
}

}  // namespace gv
