/*
 * Draws the named files once without a window and saves the 3D view and the texture as two
 * pictures. RunRender parses the arguments into a RenderRequest, RenderFiles loads and draws it
 * into a ViewFrame, and the supplied writer stores the two targets. Within RenderFiles the order
 * matters: the documents are loaded, then selected and changed, then the camera is placed, since
 * fitting depends on what the scene holds by then. The first failure stops the run.
 */
#include "app/cli/render_command.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/cli/kinds_by_content.h"
#include "app/cli/stderr_messages.h"
#include "formats/file_names.h"
#include "formats/object_formats.h"
#include "interchange/model_import.h"
#include "formats/startup_files.h"
#include "model/message_texts.h"
#include "model/selection.h"
#include "texture/texture_document.h"
#include "vehicle/vehicle_files.h"
#include "view/frame_all.h"
#include "view/still_frame.h"

namespace gv {

namespace {

constexpr int MAX_RENDER_SIZE = 16384;

// The whole text must be one decimal number: from_chars takes no leading space or plus sign, the
// end test refuses "12a", and an overflow is reported through ec.
bool ParseNumber(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// "WxH"; the 3D view needs at least 4 columns (its width is a multiple of 4).
bool ParseSize(const std::string& text, int minWidth, int& width, int& height) {
    // The split is at the first x, so "640x480x2" leaves "480x2" as the height and is refused.
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), w) ||
        !ParseNumber(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < minWidth || w > MAX_RENDER_SIZE || h < 1 || h > MAX_RENDER_SIZE) return false;
    // The outputs are set after both numbers have passed, so a bad size leaves the request's
    // earlier values alone.
    width = w;
    height = h;
    return true;
}

bool ParseShade(const std::string& text, int32_t& shade) {
    int value = 0;
    if (!ParseNumber(text, value) || value < SHADE_WIREFRAME || value > SHADE_TEXTURED) return false;
    shade = value;
    return true;
}

bool ParseView(const std::string& text, RenderView& view) {
    const std::pair<const char*, RenderView> views[] = {
        {"top", RenderView::TOP}, {"front", RenderView::FRONT}, {"side", RenderView::SIDE}, {"iso", RenderView::ISO}};
    for (const auto& [name, value] : views)
        if (text == name) {
            view = value;
            return true;
        }
    return false;
}

// The option at args[i] with its value, if it takes one; false after saying
// what is wrong.
bool ParseRenderOption(std::span<const std::string> args, size_t& i, RenderRequest& request, std::ostream& err) {
    const std::string& option = args[i];
    if (option == "--select-all" || option == "--fit") {
        (option == "--fit" ? request.fit : request.selectAll) = true;
        return true;
    }
    // This list and the chain of branches below must name the same options. The chain ends in a
    // plain else, so an option added here alone would be parsed as the unselected shading.
    const bool takesValue = option == "--output" || option == "--size" || option == "--texture-size" ||
                            option == "--shade-selected" || option == "--shade-unselected" || option == "--view";
    if (!takesValue) {
        err << "Unknown option " << option << "\n";
        return false;
    }
    if (i + 1 >= args.size()) {
        err << option << " needs a value\n";
        return false;
    }
    // Moves the caller's index onto the value, so the loop in ParseRender does not take it for a
    // file. A value that begins with "--" is accepted as a value too.
    const std::string& value = args[++i];
    bool ok = true;
    if (option == "--output") request.output = value;
    else if (option == "--size") ok = ParseSize(value, 4, request.width, request.height);
    else if (option == "--texture-size") ok = ParseSize(value, 1, request.textureWidth, request.textureHeight);
    else if (option == "--view") ok = ParseView(value, request.view);
    else if (option == "--shade-selected") ok = ParseShade(value, request.settings.shadeSelected);
    else ok = ParseShade(value, request.settings.shadeUnselected);
    if (!ok) err << option << ": bad value '" << value << "' (sizes WxH up to 16384, shading 0..3, view top|front|side|iso)\n";
    return ok;
}

std::optional<RenderRequest> ParseRender(std::span<const std::string> args, std::ostream& err) {
    RenderRequest request;
    for (size_t i = 0; i < args.size(); ++i) {
        // Anything not starting with "--" is a file, in any position among the options.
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
    SelectionRect noRect;
    ZoomAnchor noAnchor;
};

// The texture an object names, in the object's folder; silently none when
// there is no such file.
void OpenTextureBeside(const std::string& objectPath, RenderDocuments& documents, StderrMessages& messages) {
    if (objectPath.empty() || documents.object.textureName.empty()) return;
    const std::filesystem::path path = std::filesystem::path(objectPath).parent_path() / documents.object.textureName;
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return;
    messages.About(path.string());
    OpenTexture(path.string(), documents.texture, documents.textureView, messages);
}

// False when --fit cannot get the scene between the near and the far plane.
bool PlaceCamera(const RenderRequest& request, RenderDocuments& documents) {
    Camera& camera = documents.camera;
    // The start-up camera is set first, so each view below begins from the same state and STARTUP
    // needs no further step.
    StartupCamera(camera);
    switch (request.view) {
        case RenderView::STARTUP: break;
        case RenderView::TOP: CameraUp(camera); break;
        case RenderView::FRONT: CameraPreset(camera, 0, 0); break;
        case RenderView::SIDE: CameraRight(camera); break;
        case RenderView::ISO: CameraPreset(camera, THREE_QUARTER_YAW, THREE_QUARTER_PITCH); break;
    }
    // Clearing the low two bits rounds the width down to a multiple of 4, so 322 is framed as 320.
    // ParseSize refuses widths under 4, which would become 0 here. Without --fit the camera is not
    // checked and the result is true.
    return !request.fit || FrameAll(camera, documents.object, documents.vehicle, request.width & ~3,
                                    request.height) != FrameResult::TOO_LARGE;
}

// Opens the object, texture and vehicle named, each sorted by its extension
// as the start-up sorts them, or by its first bytes when its extension says nothing.
bool LoadRenderObject(const std::string& path, const ImportOptions& models, ObjectRecord& object,
                      StderrMessages& messages) {
    if (IsModelExtension(LowerExtension(path))) {
        ModelImportRequest request;
        request.options = models;
        return ImportModelFile(path, LoadMode::Open, object, request, messages).loaded;
    }
    // The first bytes win over the extension, so a renamed object file is still read in its own
    // format. The format is copied because its message text is changed for this load.
    const NamedObjectFormat* byContent = ObjectFormatBySignature(path);
    ObjectFormat format = (byContent ? *byContent : ObjectFormatForPath(path)).format;
    format.cannotOpenText = text::CANNOT_OPEN_FILE;
    return LoadObjectFile(path, LoadMode::Open, object, format, messages);
}

bool LoadRenderFiles(const RenderRequest& request, RenderDocuments& documents, StderrMessages& messages,
                     std::ostream& err) {
    const std::vector<std::string>& files = request.files;
    const bool textureBeside = request.textureBeside;
    // The files are sorted first by name and then by content, which may empty objectPath; the
    // branches below test the sorted places, not the order of the arguments.
    const StartupFiles named = SortedByContent(ClassifyStartupArguments(files));
    bool ok = true;
    if (!named.objectPath.empty()) {
        messages.About(named.objectPath);
        ok = LoadRenderObject(named.objectPath, request.models, documents.object, messages);
        if (!ok) err << named.objectPath << ": not read\n";
    }
    // Runs after the object has loaded, because the texture's name is read from it. A texture
    // named on the command line takes precedence. The result does not touch ok, so failing to open
    // this one does not stop the picture.
    if (ok && textureBeside && named.texturePath.empty()) OpenTextureBeside(named.objectPath, documents, messages);
    if (ok && !named.texturePath.empty()) {
        messages.About(named.texturePath);
        ok = OpenTexture(named.texturePath, documents.texture, documents.textureView, messages);
        if (!ok) err << named.texturePath << ": not read\n";
    }
    if (ok && !named.vehiclePath.empty()) {
        messages.About(named.vehiclePath);
        // A path without a vehicle extension got here by its content, so it goes straight to the
        // VHX reader instead of OpenVehicle.
        ok = NamesVehicleByExtension(named.vehiclePath)
                 ? OpenVehicle(named.vehiclePath, documents.vehicle, messages) == VehicleFileResult::LOADED
                 : LoadVhxFile(named.vehiclePath, documents.vehicle, messages);
        if (!ok) err << named.vehiclePath << ": not read\n";
    }
    // Clears the subject so that later messages, such as those from drawing, are not put down to
    // the last file.
    messages.About({});
    return ok;
}

// OUT.png -> OUT-texture.png (any other name gets the suffix at its end).
std::string TexturePicturePath(const std::string& output) {
    // Names under four characters cannot end in ".png", and testing the size first keeps the
    // subtraction from wrapping. The extension keeps its case: "a.PNG" gives "a-texture.PNG".
    const size_t dot = output.size() >= 4 ? output.size() - 4 : std::string::npos;
    if (dot != std::string::npos && EqualsIgnoringCase(std::string_view(output).substr(dot), ".png"))
        return output.substr(0, dot) + "-texture" + output.substr(dot);
    return output + "-texture";
}

}  // namespace

bool RenderFiles(const RenderRequest& request, ViewFrame& frame, StderrMessages& messages, std::ostream& err) {
    auto documents = std::make_unique<RenderDocuments>();
    resetObject(documents->object);
    // The texture is made before loading, so there is one to draw when no file supplies it.
    NewTexture(documents->texture, documents->textureView, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
    if (!LoadRenderFiles(request, *documents, messages, err)) return false;
    if (request.selectAll) SelectAll(documents->object, messages);
    // The callback runs after the selection and before the camera, so it sees the selected object
    // and --fit frames what it changed. It prints its own message, so none is added here.
    if (request.beforeDrawing && !request.beforeDrawing(documents->object, documents->vehicle)) return false;
    if (!PlaceCamera(request, *documents)) {
        err << "the scene is too large to frame\n";
        return false;
    }
    const FrameScene scene{documents->object,  documents->texture, documents->textureView, documents->vehicle,
                           documents->camera,  request.settings,   documents->noRect,      documents->noAnchor};
    if (!RenderStill(frame, scene, request.width, request.height, request.textureWidth, request.textureHeight,
                     messages)) {
        err << "the frame could not be drawn\n";
        return false;
    }
    return true;
}

int RunRender(std::span<const std::string> args, std::ostream& out, std::ostream& err, const PngWriter& writePng,
              const ImportOptions& models) {
    std::optional<RenderRequest> request = ParseRender(args, err);
    if (!request) return 2;
    request->models = models;
    // An empty std::function means that no writer was supplied. Testing it now avoids loading and
    // drawing a picture that could not be saved, and calling it would throw.
    if (!writePng) {
        err << "--render: this build cannot write PNG files\n";
        return 1;
    }
    StderrMessages messages(err);
    auto frame = std::make_unique<ViewFrame>();
    if (!RenderFiles(*request, *frame, messages, err)) return 1;
    const std::string paths[2] = {request->output, TexturePicturePath(request->output)};
    // The two constants index both paths and the targets, so they must stay 0 for the view and 1
    // for the texture. If the second write fails, the first picture is already on disk and
    // reported.
    for (int which : {DRAW_TARGET_VIEW, DRAW_TARGET_TEXTURE}) {
        const RenderTarget& target = frame->canvas.targets.targets[which];
        if (!writePng(paths[which], target)) {
            err << paths[which] << ": " << text::CANNOT_WRITE_FILE << "\n";
            return 1;
        }
        out << paths[which] << ": " << target.width << "x" << target.height << "\n";
    }
    return 0;
}


}  // namespace gv
