#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "interchange/imported_mesh.h"

namespace gv {

// How much the importer may take before it is stopped.
struct ImporterLimits {
    int cpuSeconds = 60;
    uint64_t addressSpaceBytes = uint64_t(4) << 30;
    std::chrono::milliseconds wallClock{90'000};
};

// A folder of the importer's files, removed with everything in it when the
// last owner lets go (after the texture flow has read an embedded image).
class ImportFolder {
public:
    explicit ImportFolder(std::string path) : path(std::move(path)) {}
    ImportFolder(const ImportFolder&) = delete;
    ImportFolder& operator=(const ImportFolder&) = delete;
    ~ImportFolder();
    const std::string path;
};

struct ImportOutcome {
    std::optional<ImportedMesh> mesh;  // checked as a file from outside
    std::string message;               // why there is none, naming the model
    std::shared_ptr<ImportFolder> folder;
};

// Runs `importer` on `model` in a child process under the limits and reads
// its answer. A crash, hang or memory blow-up of the child is a message.
ImportOutcome RunImporter(const std::string& importer, const std::string& model, const ImporterLimits& limits = {});

// gvedit-import beside the running program, in the build tree above it, in
// lib/gvedit of an installed copy, else as the PATH finds it.
std::string FindImporter();

}  // namespace gv
