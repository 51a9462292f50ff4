#include "app/command_line_tools.h"

#include "app/file_info.h"
#include "app/stderr_messages.h"
#include "model/message_texts.h"

namespace gv {

namespace {

constexpr const char* USAGE =
    "Usage: gvedit [FILE...]\n"
    "       gvedit 2geo:FILE | 2obx:FILE | 2pcx:FILE | 2bmx:FILE ...\n"
    "       gvedit --info FILE...\n"
    "       gvedit --help | --version\n"
    "\n"
    "Edits the objects (.geo, .obx, .3ds, .asc, .3d1, .3d2), textures (.pcx, .acx,\n"
    ".bmx) and vehicles (.vhc, .vhd, .vhx) of the game.\n"
    "\n"
    "  FILE...        open these files in the editor\n"
    "  2geo:FILE      convert an object file to GEO in place (likewise 2obx, 2pcx, 2bmx)\n"
    "  --info FILE... print a summary of each file\n"
    "  --help         print this text\n"
    "  --version      print the program's name and version\n";

int RunInfo(std::span<const std::string> paths, std::ostream& out, std::ostream& err) {
    if (paths.empty()) {
        err << "--info needs at least one file\n";
        return 1;
    }
    StderrMessages messages(err);
    bool allRead = true;
    for (const std::string& path : paths) {
        if (!DescribeFile(path, out, messages)) {
            err << path << ": not read\n";
            allRead = false;
        }
    }
    return allRead ? 0 : 1;
}

}  // namespace

std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err) {
    if (args.empty()) return std::nullopt;
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        out << USAGE;
        return 0;
    }
    if (first == "--version") {
        out << text::PROGRAM_TITLE << '\n';
        return 0;
    }
    if (first == "--info") return RunInfo(args.subspan(1), out, err);
    if (first.starts_with("--")) {
        err << "Unknown option " << first << "\n" << USAGE;
        return 2;
    }
    return std::nullopt;
}

}  // namespace gv
