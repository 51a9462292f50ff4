#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_line_tools.h"
#include "app/cli/display_check.h"
#include "app/cli/png_writer.h"

namespace {

// The folder of the running program, from which the editor module loads.
std::string ProgramFolder() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return ".";
    const std::string program(path.data(), static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

// Beside the program in the build folder, in libexec/gvedit of an installed copy.
int RunEditorModule(int& argc, char** argv) {
    const std::string folder = ProgramFolder();
    std::string error;
    for (const std::string& module : {folder + "/gvedit-qt.so", folder + "/../libexec/gvedit/gvedit-qt.so"}) {
        void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            error = dlerror();
            continue;
        }
        using Run = int (*)(int*, char**);
        if (auto run = reinterpret_cast<Run>(dlsym(library, "gv_run_editor"))) return run(&argc, argv);
        error = dlerror();
    }
    std::cerr << "gvedit: cannot load the editor: " << error << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The tools run without the toolkit, so they never need a display.
    if (const auto status = gv::RunCommandLineTools(args, std::cout, std::cerr, gv::WriteTargetPng)) return *status;
    if (const auto missing = gv::MissingDisplay()) {
        std::cerr << *missing;
        return 1;
    }
    return RunEditorModule(argc, argv);
}
