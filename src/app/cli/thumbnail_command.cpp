/*
 * Draws one file into a square picture and hands it to the PNG writer. RunThumbnail checks the
 * arguments, fills the picture with background, decides from the file's content whether it is a
 * texture, then lets TextureThumbnail or SceneThumbnail draw into that same picture. Both return
 * false when they cannot draw, and the output file is written only after a successful drawing.
 */
#include "app/cli/thumbnail_command.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "app/cli/kinds_by_content.h"
#include "app/cli/stderr_messages.h"
#include "formats/startup_files.h"
#include "model/message_texts.h"
#include "texture/texture_blit.h"
#include "texture/texture_document.h"

namespace gv {

namespace {

constexpr int MAX_THUMBNAIL = 4096;
constexpr uint32_t BACKGROUND = 0x808080;  // the 3D view's default background

std::optional<int> ParseSize(const std::string& text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "128x" stops before its end and is refused, and so are
    // "", "0" and "4097".
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1 || value > MAX_THUMBNAIL)
        return std::nullopt;
    return value;
}

// The texture's longer side spans the picture; the rest is background.
bool TextureThumbnail(const std::string& path, RenderTarget& picture, Messages& messages, std::ostream& err) {
    auto texture = std::make_unique<TextureImage>();
    TextureView view;
    if (!OpenTexture(path, *texture, view, messages)) {
        err << path << ": not read\n";
        return false;
    }
    // A square window centred on the texture, in fixed point. A 256 x 128 texture gives side 256,
    // left 0 and top -64, so the window runs from -64 to 192 down the texture. The products are
    // taken in 64 bits before they are narrowed.
    const int64_t side = int64_t(std::max(texture->width, texture->height)) * FIXED_ONE;
    const int64_t left = (int64_t(texture->width) * FIXED_ONE - side) / 2;
    const int64_t top = (int64_t(texture->height) * FIXED_ONE - side) / 2;
    DrawTexture(picture, *texture, Fixed16(left), Fixed16(top), Fixed16(left + side), Fixed16(top + side), BACKGROUND);
    return true;
}

// The 3D view is drawn a multiple of 4 wide, so a size that is not one is
// drawn wider and cut.
bool SceneThumbnail(const std::string& path, int size, RenderTarget& picture, StderrMessages& messages,
                    std::ostream& err, const ImportOptions& models) {
    RenderRequest request;
    request.models = models;
    request.files = {path};
    // Rounds up to a multiple of 4: 130 becomes 132, and the copy below drops the last 2 columns.
    request.width = (size + 3) & ~3;
    request.height = size;
    request.textureWidth = request.textureHeight = 1;
    request.settings.shadeUnselected = SHADE_TEXTURED;
    request.view = RenderView::ISO;
    request.fit = true;
    request.textureBeside = true;
    auto frame = std::make_unique<ViewFrame>();
    if (!RenderFiles(request, *frame, messages, err)) return false;
    const RenderTarget& view = frame->canvas.targets.targets[DRAW_TARGET_VIEW];
    // The two pictures have different row lengths, view.width and size, so the rows are copied one
    // by one.
    for (int y = 0; y < size; ++y)
        std::copy_n(view.pixels.begin() + ptrdiff_t(y) * view.width, size, picture.pixels.begin() + ptrdiff_t(y) * size);
    return true;
}

}  // namespace

int RunThumbnail(std::span<const std::string> args, std::ostream& err, const PngWriter& writePng,
                 const ImportOptions& models) {
    // The count is checked first because args[2] exists only with three arguments.
    const std::optional<int> size = args.size() == 3 ? ParseSize(args[2]) : std::nullopt;
    if (!size) {
        err << "--thumbnail needs FILE OUT.png SIZE (SIZE 1 to " << MAX_THUMBNAIL << ")\n";
        return 2;
    }
    if (!writePng) {
        err << "--thumbnail: this build cannot write PNG files\n";
        return 1;
    }
    const std::string& path = args[0];
    StderrMessages messages(err);
    messages.About(path);
    RenderTarget picture{*size, *size, std::vector<uint32_t>(size_t(*size) * size_t(*size), BACKGROUND)};
    // Only args[0] is classified; the output name and the size are not input files.
    const bool texture = !SortedByContent(ClassifyStartupArguments(args.first(1))).texturePath.empty();
    const bool drawn = texture ? TextureThumbnail(path, picture, messages, err)
                               : SceneThumbnail(path, *size, picture, messages, err, models);
    if (!drawn) return 1;
    if (!writePng(args[1], picture)) {
        err << args[1] << ": " << text::CANNOT_WRITE_FILE << "\n";
        return 1;
    }
    return 0;
}

}  // namespace gv
