// The editor as a module that gvedit loads only when it opens windows, so
// that a command-line run never loads the toolkit.
#include <string>
#include <vector>

#include "app/qt/editor_session.h"

extern "C" __attribute__((visibility("default"))) int gv_run_editor(int* argc, char** argv) {
    const std::vector<std::string> files(argv + 1, argv + *argc);
    return gv::RunEditor(argv[0], files);
}
