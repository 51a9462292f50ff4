#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "model/object.h"
#include "model/vehicle.h"
#include "render/material.h"
#include "render/render_context.h"
#include "texture/texture_image.h"
#include "texture/texture_view.h"
#include "texture/texture_view_transform.h"
#include "view/camera.h"
#include "view/canvas.h"
#include "view/kept_texture_window.h"
#include "view/view_settings.h"

namespace gv {

// selectionRect kinds: where the rubber band is shown.
inline constexpr uint8_t RECT_NONE = 0;
inline constexpr uint8_t RECT_VIEW = 1;
inline constexpr uint8_t RECT_TEXTURE = 2;

// The rubber band of a rectangle selection, in window pixels.
struct SelectionRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint8_t kind = RECT_NONE;
};

// The zoom tool's anchor, in texture points (1/64 texel of a 256 texture).
struct ZoomAnchor {
    int32_t x = 0, y = 0;
    bool shown = false;
};

// What a frame shows; the frame reads it and changes none of it.
// Items of the documents the view picks out above everything else (what a
// finding of the vehicle check concerns), by their indices.
struct ViewHighlight {
    std::vector<int32_t> atoms, links, vertices;
};

struct FrameScene {
    const ObjectRecord& object;
    const TextureImage& texture;
    const TextureView& textureView;
    const VehicleRecord& vehicle;
    const Camera& camera;
    const ViewSettings& settings;
    const SelectionRect& selectionRect;
    const ZoomAnchor& zoomAnchor;
    const ViewHighlight* highlight = nullptr;  // items to pick out, when any
};

// The drawing state that lives from frame to frame: the two targets with the
// renderer and the 2D primitives' state, what the last frame derived, the
// texture as the renderer's material, and projectedVertices, the object's
// vertices as the last frame projected them (pool records of the renderer).
struct ViewFrame {
    Canvas canvas;
    // Each window's overlays while a frame draws them.
    std::array<OverlayStrokes, 2> overlayStrokes;
    ViewTransform view;
    TextureWindowScales scales;
    KeptTextureWindow keptTexture;
    Material textureMaterial;
    std::array<RenderVertex*, MAX_VERTICES> projectedVertices{};
    uint32_t projectedCount = 0;  // entries of this frame; later ones are stale
};

// Creates or re-creates target `which` at the size (see CreateRenderTarget).
// The 3D view's re-creation frees the pool the projections point into, so
// resize only through here: the picking then finds nothing until the next frame.
bool ResizeFrameTarget(ViewFrame& frame, int which, int width, int height);

// Vertex i as the last frame projected it; null when it was not projected.
const RenderVertex* ProjectedVertex(const ViewFrame& frame, uint32_t i);

// A projected point has a screen position with clip code 0 or 2, and is
// inside the view with clip code 0.
inline bool HasScreenPosition(const RenderVertex& v) { return v.clipCode != CLIP_OUTSIDE; }
inline bool IsInside(const RenderVertex& v) { return v.clipCode == CLIP_INSIDE; }

// Vertex i as the last frame projected it, when that has a screen position.
inline const RenderVertex* ProjectedOnScreen(const ViewFrame& frame, uint32_t i) {
    const RenderVertex* p = ProjectedVertex(frame, i);
    return p && HasScreenPosition(*p) ? p : nullptr;
}

// The texture-view transform of the frame's scales.
TextureViewTransform FrameTextureTransform(const ViewFrame& frame, const FrameScene& scene);

// False when the texture view has no extent: nothing of the texture is drawn.
inline bool TextureViewShown(const ViewFrame& frame) {
    return frame.scales.pixelsPerUnitX != 0 && frame.scales.pixelsPerUnitY != 0;
}

}  // namespace gv
