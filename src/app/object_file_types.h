#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/object_loading.h"
#include "model/messages.h"

namespace gv {

struct Editor;

// Reads a file into the editor's object (Open resets it first, Merge
// appends); the document stays as it was when the read fails.
using ObjectLoad = std::function<bool(const std::string& path, LoadMode mode, Editor& editor, Messages& messages)>;
// Writes the editor's object; false (after reporting) when that failed.
using ObjectSave = std::function<bool(const std::string& path, Editor& editor, Messages& messages)>;

// One object file extension and what the editor can do with it. An empty
// function is a format this build cannot read or write.
struct ObjectFileType {
    std::string extension;  // lower case, no dot
    ObjectLoad load;
    bool mergeable = true;  // a vehicle opened as an object is never merged
    ObjectSave save;
    // Writing it exports a copy: the document keeps its file and its
    // unsaved changes.
    bool exports = false;
};

struct ObjectFileTypes {
    std::vector<ObjectFileType> types;
    // The text export, written by Save As of a .geo name under a filter other
    // than GEO's.
    ObjectSave textExport;

    ObjectFileType* Find(std::string_view extension);
};

// Every extension of the object file dialog, with the formats this build has.
ObjectFileTypes DefaultObjectFileTypes();

}  // namespace gv
