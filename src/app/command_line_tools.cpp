#include "app/command_line_tools.h"

#include <algorithm>

#include "app/file_info.h"
#include "app/stderr_messages.h"
#include "formats/file_names.h"
#include "model/message_texts.h"
#include "texture/texture_conversion.h"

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

// A conversion keyword opens its argument; exactly one separator character
// follows it, then the path, taken as given.
constexpr size_t KEYWORD_LENGTH = 4;

struct TextureKeyword {
    const char* keyword;
    TextureKind kind;
};
constexpr TextureKeyword TEXTURE_KEYWORDS[] = {{"2bmx", TextureKind::BMX}, {"2pcx", TextureKind::PCX}};

const TextureKeyword* FindTextureKeyword(const std::string& argument) {
    for (const TextureKeyword& entry : TEXTURE_KEYWORDS)
        if (StartsWithIgnoringCase(argument, entry.keyword)) return &entry;
    return nullptr;
}

bool IsConversion(const std::string& argument) { return FindTextureKeyword(argument) != nullptr; }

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
        if (!IsConversion(argument)) continue;
        if (!Convert(argument, messages)) {
            err << argument << ": not converted\n";
            allConverted = false;
        }
    }
    return allConverted ? 0 : 1;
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
    if (std::any_of(args.begin(), args.end(), IsConversion)) return RunConversions(args, err);
    return std::nullopt;
}

}  // namespace gv
