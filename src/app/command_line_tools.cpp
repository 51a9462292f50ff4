/*
 * Runs the jobs that need no window and turns their results into an exit status.
 * RunCommandLineTools looks at the first argument and passes the rest to the summary or render
 * tool, or passes all arguments to the conversions when any of them carries a keyword. Rendering
 * goes in stages: parse the request, make empty documents, load the files into them, draw one
 * frame, write two pictures. Problems are reported on the error stream, and a status of 2 means
 * that the command line itself was wrong.
 */
#include "app/command_line_tools.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "app/file_info.h"
#include "app/stderr_messages.h"
#include "formats/file_names.h"
#include "formats/obx_format.h"
#include "model/message_texts.h"
#include "model/selection.h"
#include "texture/texture_conversion.h"
#include "texture/texture_document.h"
#include "vehicle/vehicle_files.h"
#include "view/still_frame.h"

namespace gv {

namespace {

// The default sizes and the limits named here repeat values held in RenderRequest and in the
// option parsers, so a change there has to be made in this text too.
constexpr const char* USAGE =
    "Usage: gvedit [FILE...]\n"
    "       gvedit 2geo:FILE | 2obx:FILE | 2pcx:FILE | 2bmx:FILE ...\n"
    "       gvedit --info FILE...\n"
    "       gvedit --render FILE... --output OUT.png [OPTION...]\n"
    "       gvedit --help | --version\n"
    "\n"
    "Edits the objects (.geo, .obx, .3ds, .asc, .3d1, .3d2), textures (.pcx, .acx,\n"
    ".bmx) and vehicles (.vhc, .vhd, .vhx) of the game.\n"
    "\n"
    "  FILE...        open these files in the editor\n"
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
    "  --help         print this text\n"
    "  --version      print the program's name and version\n";

// A file that cannot be read does not stop the run: the remaining files are still described, and
// the failure shows only in the final status of 1.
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

// A conversion keyword opens its argument; exactly one separator character
// follows it, then the path, taken as given.
constexpr size_t KEYWORD_LENGTH = 4;

// Pairs a keyword with the texture format it converts to. Each keyword must be exactly
// KEYWORD_LENGTH characters long, because ConversionPath cuts at that fixed place and does not
// look at which keyword matched.
struct TextureKeyword {
    const char* keyword;
    TextureKind kind;
};
constexpr TextureKeyword TEXTURE_KEYWORDS[] = {{"2bmx", TextureKind::BMX}, {"2pcx", TextureKind::PCX}};

// Matches the start of the argument in any letter case, so "2BMX:a.pcx" finds the same entry as
// "2bmx:a.pcx". The pointer refers to the constant table and stays valid.
const TextureKeyword* FindTextureKeyword(const std::string& argument) {
    for (const TextureKeyword& entry : TEXTURE_KEYWORDS)
        if (StartsWithIgnoringCase(argument, entry.keyword)) return &entry;
    return nullptr;
}

bool IsConversion(const std::string& argument) { return FindTextureKeyword(argument) != nullptr; }

// "2bmx:a.pcx" is cut after 4 + 1 characters and gives "a.pcx". With nothing after the separator,
// as in "2bmx:", the result is an empty path. The length test also keeps substr from being called
// past the end, which would throw.
std::string ConversionPath(const std::string& argument) {
    return argument.size() > KEYWORD_LENGTH + 1 ? argument.substr(KEYWORD_LENGTH + 1) : std::string();
}

bool Convert(const std::string& argument, Messages& messages) {
    if (const TextureKeyword* texture = FindTextureKeyword(argument))
        return ConvertTexture(ConversionPath(argument), texture->kind, messages);
    return false;
}

// Converts every file named with a keyword, in order; the other arguments
// would only name files for the editor, which a conversion run never opens.
int RunConversions(std::span<const std::string> args, std::ostream& err) {
    StderrMessages messages(err);
    bool allConverted = true;
    for (const std::string& argument : args) {
        // Skipped arguments do not affect the status.
        if (!IsConversion(argument)) continue;
        // A failed conversion is reported and the next one is still tried, so one run can leave
        // some files converted and others not.
        if (!Convert(argument, messages)) {
            err << argument << ": not converted\n";
            allConverted = false;
        }
    }
    return allConverted ? 0 : 1;
}


// --render: the documents of a start-up, drawn once into two pictures.
struct RenderRequest {
    std::vector<std::string> files;
    std::string output;
    // These sizes hold when no option changes them.
    int width = 320, height = 256;
    int textureWidth = 256, textureHeight = 256;
    ViewSettings settings;
    bool selectAll = false;
};

constexpr int MAX_RENDER_SIZE = 16384;

// Succeeds only when the whole text is a number. For "12x" it returns false but has already stored
// 12, so callers pass a local variable and copy it on only after success.
bool ParseNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// "WxH"; the 3D view needs at least 4 columns (its width is a multiple of 4).
bool ParseSize(const std::string& text, int minWidth, int& width, int& height) {
    // Splits at the first x: "320x256" gives 320 and 256. In "1x2x3" the second part is "2x3",
    // which is not a number, so the text is refused. The test for npos must come first, since x +
    // 1 would otherwise wrap round to 0.
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), w) ||
        !ParseNumber(std::string_view(text).substr(x + 1), h))
        return false;
    // The results are stored only after both numbers have passed, so a bad size leaves the request
    // as it was.
    if (w < minWidth || w > MAX_RENDER_SIZE || h < 1 || h > MAX_RENDER_SIZE) return false;
    width = w;
    height = h;
    return true;
}

// Relies on the shading constants being consecutive from wireframe to textured, as a value
// anywhere between the two is accepted.
bool ParseShade(const std::string& text, int32_t& shade) {
    int value = 0;
    if (!ParseNumber(text, value) || value < SHADE_WIREFRAME || value > SHADE_TEXTURED) return false;
    shade = value;
    return true;
}

// The option at args[i] with its value, if it takes one; false after saying
// what is wrong.
bool ParseRenderOption(std::span<const std::string> args, size_t& i, RenderRequest& request, std::ostream& err) {
    const std::string& option = args[i];
    if (option == "--select-all") {
        request.selectAll = true;
        return true;
    }
    // Unknown options are sorted out before the value is looked for, so a misspelt option at the
    // end is called unknown instead of being told that it needs a value.
    const bool takesValue = option == "--output" || option == "--size" || option == "--texture-size" ||
                            option == "--shade-selected" || option == "--shade-unselected";
    if (!takesValue) {
        err << "Unknown option " << option << "\n";
        return false;
    }
    if (i + 1 >= args.size()) {
        err << option << " needs a value\n";
        return false;
    }
    // Moves the caller's index onto the value, and the caller's loop then steps past it. With
    // --size at index 1 the value is at 2 and parsing goes on at 3. The value is taken even when
    // it starts with "--".
    const std::string& value = args[++i];
    bool ok = true;
    // The last branch takes whatever is left, which is --shade-unselected. A new option added to
    // takesValue needs its own branch here, or its value would be read as a shading. A repeated
    // option overwrites the earlier value.
    if (option == "--output") request.output = value;
    else if (option == "--size") ok = ParseSize(value, 4, request.width, request.height);
    else if (option == "--texture-size") ok = ParseSize(value, 1, request.textureWidth, request.textureHeight);
    else if (option == "--shade-selected") ok = ParseShade(value, request.settings.shadeSelected);
    else ok = ParseShade(value, request.settings.shadeUnselected);
    if (!ok) err << option << ": bad value '" << value << "' (sizes WxH up to 16384, shading 0..3)\n";
    return ok;
}

// Files and options may come in any mixture. The files keep their order, which is also the order
// in which they are loaded. The first bad option ends the parsing.
std::optional<RenderRequest> ParseRender(std::span<const std::string> args, std::ostream& err) {
    RenderRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!args[i].starts_with("--")) request.files.push_back(args[i]);
        else if (!ParseRenderOption(args, i, request, err)) return std::nullopt;
    }
    if (request.files.empty() || request.output.empty()) {
        err << "--render needs at least one file and --output OUT.png\n";
        return std::nullopt;
    }
    return request;
}

// The documents a start-up makes: an empty object, a black 256 x 256
// texture, an empty vehicle, and the start-up camera.
struct RenderDocuments {
    ObjectRecord object;
    TextureImage texture;
    TextureView textureView;
    VehicleRecord vehicle;
    Camera camera;
    ViewFrame frame;
    SelectionRect noRect;
    ZoomAnchor noAnchor;
};

// Which of the three documents a file is loaded into.
enum class FileRole { Object, Texture, Vehicle };

// As the start-up sorts the files it is given.
FileRole RoleOf(const std::string& path) {
    // Only the extension counts, not the content. Whatever is not a known vehicle or texture
    // extension, including no extension at all, is taken for an object and may then be refused for
    // want of a reader.
    const std::string extension = LowerExtension(path);
    if (extension == "vhx" || extension == "vhd") return FileRole::Vehicle;
    if (extension == "pcx" || extension == "acx" || extension == "bmx") return FileRole::Texture;
    return FileRole::Object;
}

// The object readers of this build, by extension; null for the others.
const ObjectFormat* ObjectFormatFor(const std::string& extension) {
    // Built once, on the first call, and kept for the life of the program, so the returned pointer
    // stays valid. The reader's own text for a file that cannot be opened is replaced by the
    // general one.
    static const ObjectFormat obx = [] {
        ObjectFormat format = ObxFormat();
        format.cannotOpenText = text::CANNOT_OPEN_FILE;
        return format;
    }();
    return extension == "obx" ? &obx : nullptr;
}

// Loads into the document for the file's role, so two files of one role go into the same document,
// one after the other.
bool LoadRenderFile(const std::string& path, RenderDocuments& documents, Messages& messages) {
    switch (RoleOf(path)) {
        case FileRole::Texture: return OpenTexture(path, documents.texture, documents.textureView, messages);
        case FileRole::Vehicle:
            if (OpenVehicle(path, documents.vehicle, messages) == VehicleFileResult::LOADED) return true;
            // Vehicles get a message here for every result other than LOADED; for a texture, the
            // result of OpenTexture is returned as it is.
            messages.ShowMessage(text::CANNOT_LOAD_FILE);
            return false;
        case FileRole::Object: break;
    }
    const ObjectFormat* format = ObjectFormatFor(LowerExtension(path));
    if (!format) {
        messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        return false;
    }
    return LoadObjectFile(path, LoadMode::Open, documents.object, *format, messages);
}

// OUT.png -> OUT-texture.png (any other name gets the suffix at its end).
std::string TexturePicturePath(const std::string& output) {
    // The length test keeps the subtraction from wrapping below zero for names shorter than
    // ".png". "out.PNG" splits at 3 and gives "out-texture.PNG", with the extension's case kept,
    // while "out.jpg" gives "out.jpg-texture".
    const size_t dot = output.size() >= 4 ? output.size() - 4 : std::string::npos;
    if (dot != std::string::npos && EqualsIgnoringCase(std::string_view(output).substr(dot), ".png"))
        return output.substr(0, dot) + "-texture" + output.substr(dot);
    return output + "-texture";
}

int RunRender(std::span<const std::string> args, std::ostream& out, std::ostream& err, const PngWriter& writePng) {
    const std::optional<RenderRequest> request = ParseRender(args, err);
    // The arguments are checked before the writer, so a wrong command line gives 2 even in a build
    // that cannot write PNG files.
    if (!request) return 2;
    if (!writePng) {
        err << "--render: this build cannot write PNG files\n";
        return 1;
    }
    StderrMessages messages(err);
    auto documents = std::make_unique<RenderDocuments>();
    // The documents are put in their start-up state before loading, so a role for which no file is
    // named still has something valid to draw.
    resetObject(documents->object);
    NewTexture(documents->texture, documents->textureView, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
    for (const std::string& path : request->files) {
        // Unlike --info, the first file that cannot be read ends the run, before anything is drawn
        // or written.
        if (LoadRenderFile(path, *documents, messages)) continue;
        err << path << ": not read\n";
        return 1;
    }
    // Comes after the loading, because it selects what the object contains at that moment.
    if (request->selectAll) SelectAll(documents->object, messages);
    StartupCamera(documents->camera);
    const FrameScene scene{documents->object,  documents->texture, documents->textureView, documents->vehicle,
                           documents->camera,  request->settings,  documents->noRect,      documents->noAnchor};
    if (!RenderStill(documents->frame, scene, request->width, request->height, request->textureWidth,
                     request->textureHeight, messages)) {
        err << "--render: the frame could not be drawn\n";
        return 1;
    }
    // Indexed by the draw target constants, so the view must be target 0 and the texture window
    // target 1 for each picture to get its own name.
    const std::string paths[2] = {request->output, TexturePicturePath(request->output)};
    for (int which : {DRAW_TARGET_VIEW, DRAW_TARGET_TEXTURE}) {
        const RenderTarget& target = documents->frame.canvas.targets.targets[which];
        // The pictures are written one after the other. If the second fails, the first has already
        // been written and reported, and the status is still 1.
        if (!writePng(paths[which], target)) {
            err << paths[which] << ": " << text::CANNOT_WRITE_FILE << "\n";
            return 1;
        }
        out << paths[which] << ": " << target.width << "x" << target.height << "\n";
    }
    return 0;
}

}  // namespace

std::optional<int> RunCommandLineTools(std::span<const std::string> args, std::ostream& out,
                                       std::ostream& err, const PngWriter& writePng) {
    // An empty optional tells the caller to go on and start the editor; any number is the exit
    // status of a finished tool.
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
    // The options are recognised only as the first argument. Anything else that starts with two
    // dashes is refused here instead of being passed to the editor as a file name.
    if (first.starts_with("--")) {
        err << "Unknown option " << first << "\n" << USAGE;
        return 2;
    }
    // One keyword anywhere turns the whole run into a conversion, so "a.geo 2bmx:b.pcx" converts
    // b.pcx and does not open a.geo.
    if (std::any_of(args.begin(), args.end(), IsConversion)) return RunConversions(args, err);
    return std::nullopt;
}

}  // namespace gv
