#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "model/vehicle.h"
#include "support/object_fixtures.h"
#include "support/recording_messages.h"
#include "texture/texture_image.h"
#include "texture/texture_view.h"
#include "view/frame_composition.h"
#include "view/view_frame.h"

namespace gv::test {

inline constexpr Fixed16 F = FIXED_ONE;

// The documents and the drawing state of both views. The camera looks
// straight along -z from 300 units at the origin, 90 degrees wide; the
// light comes from the eye.
struct ViewWorld {
    ViewWorld(int width = 320, int height = 256, int textureWindowWidth = 64, int textureWindowHeight = 64,
              int textureSize = 16) {
        NewTexture(texture, textureView, textureSize, textureSize);
        EXPECT_TRUE(ResizeFrameTarget(*frame, DRAW_TARGET_VIEW, width, height));
        EXPECT_TRUE(ResizeFrameTarget(*frame, DRAW_TARGET_TEXTURE, textureWindowWidth, textureWindowHeight));
    }

    FrameScene Scene() const {
        return {*object, texture, textureView, *vehicle, camera, settings, selectionRect, zoomAnchor};
    }
    bool Compose() { return ComposeFrame(*frame, Scene(), messages, {}); }
    // The windows a frame presents, in order.
    std::vector<int> ComposePresenting() {
        std::vector<int> presented;
        EXPECT_TRUE(ComposeFrame(*frame, Scene(), messages,
                                 [&](int window, const RenderTarget&) { presented.push_back(window); }));
        return presented;
    }

    RenderTarget& View() { return frame->canvas.targets.targets[DRAW_TARGET_VIEW]; }
    RenderTarget& TextureWindow() { return frame->canvas.targets.targets[DRAW_TARGET_TEXTURE]; }
    uint32_t ViewPixel(int x, int y) { return View().pixels[size_t(y) * View().width + x]; }
    uint32_t TexturePixel(int x, int y) { return TextureWindow().pixels[size_t(y) * TextureWindow().width + x]; }

    std::unique_ptr<ObjectRecord> object = EmptyObject();
    std::unique_ptr<VehicleRecord> vehicle = std::make_unique<VehicleRecord>();
    TextureImage texture;
    TextureView textureView;
    Camera camera;
    ViewSettings settings;
    SelectionRect selectionRect;
    ZoomAnchor zoomAnchor;
    std::unique_ptr<ViewFrame> frame = std::make_unique<ViewFrame>();
    RecordingMessages messages;
};

// A vertex with a normal towards the eye.
inline void AddLitVertex(ObjectRecord& object, Fixed16 x, Fixed16 y, Fixed16 z) {
    AppendVertex(object, Vertex{x, y, z, 0, 0, F});
}

// 5-5-5 material colours.
inline constexpr uint32_t WHITE_MATERIAL = 0x7FFF;

}  // namespace gv::test
