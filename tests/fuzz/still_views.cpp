#include "still_views.h"

#include <memory>

#include "fuzz_require.h"
#include "model/silent_messages.h"
#include "texture/texture_image.h"
#include "view/frame_all.h"
#include "view/frame_composition.h"

namespace gv::fuzz {

namespace {

constexpr int VIEW_WIDTH = 64, VIEW_HEIGHT = 48, TEXTURE_SIDE = 64;

// Made once: the targets keep their renderer pools from run to run, as a window does.
struct Still {
    ViewFrame frame;
    TextureImage texture;
    TextureView textureView;
    VehicleRecord vehicle;
    SelectionRect noRect;
    ZoomAnchor noAnchor;
};

Still& TheStill() {
    static const auto still = [] {
        auto made = std::make_unique<Still>();
        // Two threads still draw the texture window beside the 3D view and the
        // view in bands, without a spinning worker per core for every fuzzer.
        made->frame.canvas.targets.threads = std::make_unique<ThreadPool>(2);
        Require(NewTexture(made->texture, made->textureView, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE));
        Require(ResizeFrameTarget(made->frame, DRAW_TARGET_VIEW, VIEW_WIDTH, VIEW_HEIGHT));
        Require(ResizeFrameTarget(made->frame, DRAW_TARGET_TEXTURE, TEXTURE_SIDE, TEXTURE_SIDE));
        return made;
    }();
    return *still;
}

}  // namespace

void DrawStillViews(const ObjectRecord& object, int shadeUnselected) {
    Still& still = TheStill();
    Camera camera;
    StartupCamera(camera);
    FrameAll(camera, object, still.vehicle, VIEW_WIDTH, VIEW_HEIGHT);
    ViewSettings settings;
    settings.shadeUnselected = shadeUnselected;
    settings.drawGrid = 1;
    const FrameScene scene{object, still.texture, still.textureView, still.vehicle,
                           camera, settings,      still.noRect,      still.noAnchor};
    SilentMessages messages;
    Require(ComposeFrame(still.frame, scene, messages, {}));
}

}  // namespace gv::fuzz
