#include "app/cli/command_line_tools.h"

#include <algorithm>

#include "app/cli/check_command.h"
#include "app/cli/file_info.h"
#include "app/cli/render_command.h"
#include "app/cli/stderr_messages.h"
#include "app/cli/thumbnail_command.h"
#include "formats/conversion_keywords.h"
#include "formats/object_conversion.h"
#include "model/message_texts.h"
#include "texture/texture_conversion.h"

namespace gv {

namespace {

constexpr const char* USAGE =
    "Usage: gvedit [FILE...] [-- FILE...]\n"
    "       gvedit 2geo:FILE | 2obx:FILE | 2pcx:FILE | 2bmx:FILE ...\n"
    "       gvedit --info FILE...\n"
    "       gvedit --render FILE... --output OUT.png [OPTION...]\n"
    "       gvedit --thumbnail FILE OUT.png SIZE\n"
    "       gvedit --check VEHICLE... [OBJECT] [TEXTURE] [--json]\n"
    "       gvedit --help | --version\n"
    "\n"
    "Edits the objects (.geo, .obx, .3ds, .asc, .3d1, .3d2), textures (.pcx, .acx,\n"
    ".bmx) and vehicles (.vhc, .vhd, .vhx) of the game.\n"
    "\n"
    "  FILE...        open these files in the editor (after --, also names that\n"
    "                 start with '-')\n"
    "  2geo:FILE      convert an object file to GEO in place (likewise 2obx, 2pcx, 2bmx)\n"
    "  --info FILE... print a summary of each file\n"
    "  --render FILE... --output OUT.png\n"
    "                 draw the object, texture and vehicle named into OUT.png (the 3D\n"
    "                 view) and OUT-texture.png (the texture window); options:\n"
    "    --size WxH            3D view size (default 320x256)\n"
    "    --texture-size WxH    texture window size (default 256x256)\n"
    "    --shade-selected N    0 wireframe, 1 flat, 2 Gouraud, 3 textured (default 3)\n"
    "    --shade-unselected N  likewise (default 0)\n"
    "    --select-all          select every face, vertex and texture point first\n"
    "    --view top|front|side|iso  look from above, the front, the side or three-quarters\n"
    "                          from above (default: the editor's start-up camera)\n"
    "    --fit                 frame everything, as View > Frame All does\n"
    "  --thumbnail FILE OUT.png SIZE\n"
    "                 a SIZE x SIZE preview of an object, texture or vehicle\n"
    "  --check VEHICLE... [OBJECT] [TEXTURE] [--json]\n"
    "                 check each vehicle's structure (with the relative vertices of the\n"
    "                 object and the size of the texture, when named): one\n"
    "                 'FILE: error: ...' or 'FILE: warning: ...' line per finding, or\n"
    "                 JSON with --json; status 1 when an error was found\n"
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
        messages.About(path);
        if (!DescribeFile(path, out, messages)) {
            err << path << ": not read\n";
            allRead = false;
        }
    }
    return allRead ? 0 : 1;
}

bool Convert(const ConversionRequest& request, Messages& messages) {
    switch (request.keyword) {
        case ConversionKeyword::TO_GEO:
        case ConversionKeyword::TO_OBX: return ConvertObjectFile(request.keyword, request.path, messages);
        case ConversionKeyword::TO_PCX: return ConvertTexture(request.path, TextureKind::PCX, messages);
        case ConversionKeyword::TO_BMX: return ConvertTexture(request.path, TextureKind::BMX, messages);
    }
    return false;
}

// Every conversion argument in order; the plain ones do not matter to a run
// that converts, as the program ends right after it.
int RunConversions(std::span<const std::string> args, std::ostream& err) {
    StderrMessages messages(err);
    bool allConverted = true;
    for (const std::string& argument : args) {
        const auto request = ParseConversionKeyword(argument);
        if (!request) continue;
        messages.About(request->path);
        if (Convert(*request, messages)) continue;
        err << argument << ": not converted\n";
        allConverted = false;
    }
    return allConverted ? 0 : 1;
}

}  // namespace

std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err, const PngWriter& writePng) {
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
    if (first == "--render") return RunRender(args.subspan(1), out, err, writePng);
    if (first == "--thumbnail") return RunThumbnail(args.subspan(1), err, writePng);
    if (first == "--check") return RunCheck(args.subspan(1), out, err);
    // Everything after "--" names a file, whatever it looks like.
    const std::span<const std::string> options(args.begin(), std::find(args.begin(), args.end(), "--"));
    if (std::any_of(options.begin(), options.end(), [](const std::string& a) { return ParseConversionKeyword(a); }))
        return RunConversions(options, err);
    const auto option =
        std::find_if(options.begin(), options.end(), [](const std::string& a) { return a.starts_with('-'); });
    if (option != options.end()) {
        err << "Unknown option " << *option << "\n" << USAGE;
        return 2;
    }
    return std::nullopt;
}

}  // namespace gv
