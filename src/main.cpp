#include <iostream>
#include <string>
#include <vector>

#include "app/cli/command_line_tools.h"
#include "app/qt/editor_session.h"
#include "app/qt/png_writer.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The tools run without a toolkit, so they never need a display.
    if (const auto status = gv::RunCommandLineTools(args, std::cout, std::cerr, gv::WriteTargetPng)) return *status;
    return gv::RunEditor(argc, argv, args);
}
