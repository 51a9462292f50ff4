#pragma once
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/cli/stderr_messages.h"
#include "interchange/model_conversion.h"
#include "render/render_target.h"
#include "view/view_frame.h"
#include "view/view_settings.h"

namespace gv {

// Writes a target as a PNG file; false when the file could not be written.
// The core has no image library, so the program supplies it.
using PngWriter = std::function<bool(const std::string& path, const RenderTarget& target)>;

// Where the camera looks from: the start-up camera, or a View menu preset
// (top, front, side) or three-quarters from above (yaw 45°, pitch 30°).
enum class RenderView { STARTUP, TOP, FRONT, SIDE, ISO };

// The documents of a start-up, drawn once into two pictures.
struct RenderRequest {
    std::vector<std::string> files;
    std::string output;
    int width = 320, height = 256;
    int textureWidth = 256, textureHeight = 256;
    ViewSettings settings;
    bool selectAll = false;
    RenderView view = RenderView::STARTUP;
    bool fit = false;             // frame everything, as Frame All does
    bool textureBeside = false;   // no texture named: the one the object names, beside it
    ImportOptions models;         // how a model of another tool becomes the object
    // Changes the documents read before the camera is placed and the frame drawn;
    // false abandons the picture (after its own message).
    std::function<bool(ObjectRecord&, VehicleRecord&)> beforeDrawing;
};

// Opens the request's files as a start-up would and draws one frame into
// `frame`'s targets. False after saying on err what could not be read or drawn;
// the readers' messages name their file.
bool RenderFiles(const RenderRequest& request, ViewFrame& frame, StderrMessages& messages, std::ostream& err);

// --render FILE... --output OUT.png [options]: opens the files as the editor
// would at start-up, draws one frame with the start-up camera and writes the
// 3D view to OUT.png and the texture window to OUT-texture.png. Returns the
// exit status: 0 written, 1 a file not read or written, 2 bad arguments.
int RunRender(std::span<const std::string> args, std::ostream& out, std::ostream& err, const PngWriter& writePng,
              const ImportOptions& models = {});

}  // namespace gv
