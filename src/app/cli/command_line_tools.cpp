/*
 * Decides from the arguments whether a windowless tool should run, runs it and hands back its exit
 * status, or hands back nothing so that the editor starts. The import options are taken out first,
 * wherever they stand before a "--", so that the first argument left can pick the tool. When it
 * picks none, a conversion keyword anywhere before "--" starts the conversions, and only then is a
 * leftover '-' argument refused as unknown. Info and conversions keep going after a file that
 * fails and return 1 at the end.
 */
#include "app/cli/command_line_tools.h"

#include <algorithm>

#include "app/cli/check_command.h"
#include "app/cli/drop_test_command.h"
#include "app/cli/file_info.h"
#include "app/cli/image_options.h"
#include "app/cli/info_json.h"
#include "app/cli/remembered_import_choices.h"
#include "app/cli/render_command.h"
#include "app/cli/stderr_messages.h"
#include "app/cli/thumbnail_command.h"
#include "formats/conversion_keywords.h"
#include "formats/file_names.h"
#include "formats/object_conversion.h"
#include "interchange/image_conversion.h"
#include "interchange/export_conversion.h"
#include "interchange/model_file_conversion.h"
#include "model/message_texts.h"
#include "texture/texture_conversion.h"

namespace gv {

namespace {

// Goes to stdout for --help and to stderr after a bad import option or an unknown one. The
// defaults quoted here are plain text, so a change such as a new default for the seconds of
// --drop-test has to be made here as well.
constexpr const char* USAGE =
    "Usage: gvedit [FILE...] [-- FILE...]\n"
    "       gvedit 2geo:FILE | 2obx:FILE | 2pcx:FILE | 2bmx:FILE ...\n"
    "       gvedit 2pcx:IMAGE | 2bmx:IMAGE ... [--palette keep|new] [--dither]\n"
    "       gvedit 2glb:FILE | 2obj:FILE | 2png:FILE ...\n"
    "       gvedit --info [--json] FILE...\n"
    "       gvedit --render FILE... --output OUT.png [OPTION...]\n"
    "       gvedit --thumbnail FILE OUT.png SIZE\n"
    "       gvedit --drop-test FILE... [--seconds S] [--output OUT.png]\n"
    "       gvedit --check VEHICLE... [OBJECT] [TEXTURE] [--json]\n"
    "       gvedit --help | --version\n"
    "\n"
    "Edits the objects (.geo, .obx, .3ds, .asc, .3d1, .3d2), textures (.pcx, .acx,\n"
    ".bmx) and vehicles (.vhc, .vhd, .vhx) of the game, and imports the models of\n"
    "other tools (.gltf, .glb, .obj, .fbx, .dae) as objects.\n"
    "\n"
    "  FILE...        open these files in the editor (after --, also names that\n"
    "                 start with '-')\n"
    "  2geo:FILE      convert an object file to GEO in place (likewise 2obx, 2pcx, 2bmx)\n"
    "  2pcx:IMAGE     make a PNG, JPEG, TGA or BMP image into IMAGE's name with .pcx\n"
    "                 (2bmx: .bmx); options:\n"
    "    --palette new         a palette made for the image (the default)\n"
    "    --palette keep        the palette of the texture of that name, already there\n"
    "    --dither              Floyd-Steinberg dithering\n"
    "  2glb:FILE      write an object as binary glTF beside it (car.obx: car.glb)\n"
    "  2obj:FILE      likewise as Wavefront OBJ, with its .mtl and .png\n"
    "  2png:FILE      write a texture as an 8-bit palettised PNG beside it\n"
    "  --info FILE... print a summary of each file\n"
    "    --json       (first after --info) as one JSON array of objects, for scripts\n"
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
    "  --import-scale X  models of other tools: X object units per model unit\n"
    "  --import-up y|z   models of other tools: the axis that is up in the model\n"
    "                 (both default to the import dialog's last choices; a model\n"
    "                 converts beside itself: 2obx:car.glb writes car.obx)\n"
    "  --drop-test FILE... [--seconds S] [--output OUT.png]\n"
    "                 drop the vehicle named onto the ground for S seconds (default 10)\n"
    "                 and print whether it settled, its lowest atom, the largest strain\n"
    "                 of a link and the atoms that moved most against the body; OUT.png\n"
    "                 shows the last pose, with an object named following it. A preview\n"
    "                 of the structure, not the game's own physics\n"
    "  --check VEHICLE... [OBJECT] [TEXTURE] [--json]\n"
    "                 check each vehicle's structure (with the relative vertices of the\n"
    "                 object and the size of the texture, when named): one\n"
    "                 'FILE: error: ...' or 'FILE: warning: ...' line per finding, or\n"
    "                 JSON with --json; status 1 when an error was found\n"
    "  --help         print this text\n"
    "  --version      print the program's name and version\n";

// With --json first, the files that were read come as one array at the end.
int RunInfo(std::span<const std::string> args, std::ostream& out, std::ostream& err, const ImportOptions& models) {
    // Only the first argument can be --json; further on it would be taken for a path. With --json
    // a.geo the paths start at index 1, without it at index 0.
    const bool json = !args.empty() && args[0] == "--json";
    const auto paths = args.subspan(json ? 1 : 0);
    if (paths.empty()) {
        err << "--info needs at least one file\n";
        return 1;
    }
    StderrMessages messages(err);
    std::vector<FileSummary> summaries;
    bool allRead = true;
    for (const std::string& path : paths) {
        messages.About(path);
        auto summary = SummariseFile(path, messages, models);
        if (!summary) {
            err << path << ": not read\n";
            allRead = false;
        } else if (json) {
            summaries.push_back(std::move(*summary));
        } else {
            PrintSummary(*summary, out);
        }
    }
    // Printed even when files failed or none could be read: the array then holds just the
    // summaries that were made, and status 1 tells the rest.
    if (json) PrintSummariesJson(summaries, out);
    return allRead ? 0 : 1;
}

// A texture keyword on an image writes a texture beside it; on a texture it
// converts in place.
bool ConvertToTexture(const std::string& path, TextureKind kind, const PalettiseOptions& options,
                      Messages& messages) {
    // The options go to images alone: ConvertTexture does not get them, so --palette and --dither
    // leave the conversion of a texture unchanged.
    if (const auto image = ImageFileKindOfFile(path)) return ConvertImageFile(path, *image, kind, options, messages);
    return ConvertTexture(path, kind, messages);
}

bool Convert(const ConversionRequest& request, const PalettiseOptions& options, const ImportOptions& models,
             Messages& messages) {
    // Must come before the switch, where TO_GEO and TO_OBX go to the converter for object files. A
    // model with another keyword, such as 2glb:car.fbx, passes on to the switch and is treated
    // there as an object file.
    if (IsModelExtension(LowerExtension(request.path)) &&
        (request.keyword == ConversionKeyword::TO_GEO || request.keyword == ConversionKeyword::TO_OBX)) {
        ModelImportRequest import;
        import.options = models;
        return ConvertModelFile(request.keyword, request.path, import, messages);
    }
    switch (request.keyword) {
        case ConversionKeyword::TO_GEO:
        case ConversionKeyword::TO_OBX: return ConvertObjectFile(request.keyword, request.path, messages);
        case ConversionKeyword::TO_PCX: return ConvertToTexture(request.path, TextureKind::PCX, options, messages);
        case ConversionKeyword::TO_BMX: return ConvertToTexture(request.path, TextureKind::BMX, options, messages);
        case ConversionKeyword::TO_GLB:
        case ConversionKeyword::TO_OBJ: return ExportObjectFile(request.keyword, request.path, messages);
        case ConversionKeyword::TO_PNG: return ExportTextureAsPng(request.path, messages);
    }
    return false;
}

// Every conversion argument in order; the plain ones do not matter to a run
// that converts, as the program ends right after it.
int RunConversions(std::span<const std::string> args, std::ostream& err, const ImportOptions& models) {
    // Parsed once for the whole run, before any file is converted, so a bad option converts
    // nothing and one set of options applies to every image.
    const auto options = ParsePalettiseOptions(args, err);
    if (!options) return 2;
    StderrMessages messages(err);
    bool allConverted = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        const auto request = IsPalettiseArgument(args, i) ? std::nullopt : ParseConversionKeyword(argument);
        if (!request) continue;
        messages.About(request->path);
        if (Convert(*request, *options, models, messages)) continue;
        // A failure does not stop the rest: if the second of three conversions fails, the third
        // still runs and the status is 1.
        err << argument << ": not converted\n";
        allConverted = false;
    }
    return allConverted ? 0 : 1;
}

// Takes --import-scale X and --import-up y|z out of the arguments (before
// "--") into the remembered choices; the text of a bad value.
std::optional<std::string> TakeImportOptions(std::vector<std::string>& args, ImportOptions& models) {
    // The index moves on only past arguments that stay. After an erase the next argument has slid
    // into place i: --import-up z 2obx:car.glb leaves 2obx:car.glb at index 0, which the next
    // round looks at.
    for (size_t i = 0; i < args.size() && args[i] != "--";) {
        const bool scale = args[i] == "--import-scale", up = args[i] == "--import-up";
        if (!scale && !up) {
            ++i;
            continue;
        }
        const std::string value = i + 1 < args.size() ? args[i + 1] : "";
        // Both checks come before the values are dereferenced below and before models is changed,
        // so a refused value is not stored. When an option is given twice, the later value
        // replaces the earlier.
        if (scale && !ParsePositive(value)) return "--import-scale needs a positive number";
        if (up && !ParseUpAxis(value)) return "--import-up needs y or z";
        if (scale) models.scale = *ParsePositive(value);
        if (up) models.up = *ParseUpAxis(value);
        args.erase(args.begin() + i, args.begin() + std::min(i + 2, args.size()));
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> RunCommandLineTools(std::span<const std::string> given, std::ostream& out,
                                       std::ostream& err, const PngWriter& writePng) {
    // A copy, because taking out the import options shortens the list. args and first below refer
    // into it, so it must not change once they are set.
    std::vector<std::string> taken(given.begin(), given.end());
    ImportOptions models = ImportOptionsOf(RememberedImportChoices());
    if (const auto bad = TakeImportOptions(taken, models)) {
        err << *bad << "\n" << USAGE;
        return 2;
    }
    const std::span<const std::string> args(taken);
    // Tested after the import options are gone: a command line holding just those starts the
    // editor, and args[0] below needs at least one argument.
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
    // These tools are picked by the first argument alone and get all that follows it, a "--"
    // included. --drop-test and --check are not handed the import choices.
    if (first == "--info") return RunInfo(args.subspan(1), out, err, models);
    if (first == "--render") return RunRender(args.subspan(1), out, err, writePng, models);
    if (first == "--thumbnail") return RunThumbnail(args.subspan(1), err, writePng, models);
    if (first == "--drop-test") return RunDropTestCommand(args.subspan(1), out, err, writePng);
    if (first == "--check") return RunCheck(args.subspan(1), out, err);
    // Everything after "--" names a file, whatever it looks like.
    const std::span<const std::string> options(args.begin(), std::find(args.begin(), args.end(), "--"));
    // Has to precede the test for unknown options, since 2pcx:a.png --dither holds an argument
    // with a '-' that belongs to the conversion. In 2geo:a.obx -- 2geo:b.obx only the first is
    // converted, as RunConversions is given just the part before the "--".
    if (std::any_of(options.begin(), options.end(), [](const std::string& a) { return ParseConversionKeyword(a); }))
        return RunConversions(options, err, models);
    const auto option =
        std::find_if(options.begin(), options.end(), [](const std::string& a) { return a.starts_with('-'); });
    // a.geo --fast ends here with status 2, while a.geo -- --fast goes on to the editor, because
    // the search stops at the "--".
    if (option != options.end()) {
        err << "Unknown option " << *option << "\n" << USAGE;
        return 2;
    }
    return std::nullopt;
}

}  // namespace gv
