// gvedit-import MODEL [OUTPUT]: reads a model of another tool through assimp
// and writes the editor's hand-back of it to OUTPUT (standard output when
// absent). Run by the editor as a child process, so that whatever the library
// does to its process never reaches the editor's documents. Status 1 with the
// library's reason on standard error for a model it cannot read, 3 when
// memory ran out.
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "interchange/assimp_scene.h"
#include "interchange/hand_back.h"

namespace {

constexpr int STATUS_UNREADABLE = 1, STATUS_USAGE = 2, STATUS_OUT_OF_MEMORY = 3;

// The faults of a library the editor must survive, on demand for its tests.
void SimulateFault([[maybe_unused]] const std::string& output) {
#ifdef GV_IMPORT_FAULTS
    const char* fault = std::getenv("GVEDIT_IMPORT_TEST_FAULT");
    if (!fault) return;
    const std::string kind = fault;
    if (kind == "crash") std::raise(SIGSEGV);
    if (kind == "hang") {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
    }
    if (kind == "memory") {
        // Address space runs out long before the pages are touched.
        std::vector<char*> hoard;
        for (;;) hoard.push_back(new char[size_t(64) << 20]), hoard.back()[0] = 1;
    }
    if (kind == "garbage") {
        std::ofstream(output.empty() ? "/dev/stdout" : output) << "GVHB garbage";
        std::exit(0);
    }
#endif
}

// Beside the hand-back, or in the temporary folder when that is a pipe.
std::string ImageBase(const std::string& output) {
    if (!output.empty()) return output + "-image";
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/gvedit-import-" + std::to_string(getpid());
}

bool Write(const std::string& output, const std::vector<uint8_t>& bytes) {
    const char* data = reinterpret_cast<const char*>(bytes.data());
    if (output.empty()) return std::cout.write(data, std::streamsize(bytes.size())).flush().good();
    std::ofstream file(output, std::ios::binary);
    return file.write(data, std::streamsize(bytes.size())).flush().good();
}

int Run(const std::string& model, const std::string& output) {
    SimulateFault(output);
    auto result = gv::ReadModelScene(model, ImageBase(output));
    if (auto* reason = std::get_if<std::string>(&result)) {
        std::cerr << *reason << "\n";
        return STATUS_UNREADABLE;
    }
    if (!Write(output, gv::WriteHandBack(std::get<gv::ImportedMesh>(result)))) {
        std::cerr << "cannot write the answer\n";
        return STATUS_UNREADABLE;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: gvedit-import MODEL [OUTPUT]\n";
        return STATUS_USAGE;
    }
    try {
        return Run(argv[1], argc == 3 ? argv[2] : "");
    } catch (const std::bad_alloc&) {
        std::cerr << "out of memory\n";
        return STATUS_OUT_OF_MEMORY;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return STATUS_UNREADABLE;
    }
}
