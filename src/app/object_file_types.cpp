#include "app/object_file_types.h"

#include "app/editor.h"
#include "formats/obx_format.h"
#include "model/message_texts.h"

namespace gv {

namespace {

bool LoadObx(const std::string& path, LoadMode mode, Editor& editor, Messages& messages) {
    // A file chosen in a dialog that then cannot be read says so.
    ObjectFormat format = ObxFormat();
    format.cannotOpenText = text::CANNOT_OPEN_FILE;
    return LoadObjectFile(path, mode, editor.object, format, messages);
}

bool SaveObx(const std::string& path, Editor& editor, Messages& messages) {
    return WriteObx(path, editor.object, messages);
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
        {"geo", nullptr, true, nullptr},
        {"obx", LoadObx, true, SaveObx},
        {"3ds", nullptr, true, nullptr},
        {"asc", nullptr, true, nullptr},
        {"3d1", nullptr, true, nullptr},
        {"3d2", nullptr, true, nullptr},
        {"vhc", nullptr, false, nullptr},
    };
    return table;
}

}  // namespace gv
