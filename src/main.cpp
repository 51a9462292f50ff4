#include <iostream>
#include <string>
#include <vector>

#include "app/command_line_tools.h"
#include "app/render_png/png_writer.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto status = gv::RunCommandLineTools(args, std::cout, std::cerr, gv::WriteTargetPng)) return *status;
    // The editor's windows come with the application shell; until then the
    // files named are summarised.
    std::vector<std::string> info{"--info"};
    info.insert(info.end(), args.begin(), args.end());
    return gv::RunCommandLineTools(info, std::cout, std::cerr).value_or(0);
}
