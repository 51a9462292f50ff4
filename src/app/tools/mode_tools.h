#pragma once
#include "app/tools/texture_pointer.h"
#include "texture/texture_view_transform.h"

// The tools of the interaction modes, one turn each, as the window-tool
// dispatch calls them. The main-window tools read the screen positions of
// the last frame; the texture-window tools get the texture-view transform of
// the last frame and the pointer measured with it. The camera orbit is not
// part of them: the dispatch adds it in the modes that have it.
namespace gv {

struct Shell;

// The pointer in the texture window and the transform it was measured with.
struct TextureToolInput {
    TextureViewTransform transform;
    TexturePointer pointer;
};

// Select (1) and Select 3D (5): clicks select faces; in Select a double-click
// opens the face's properties.
void MainSelectTool(Shell& shell, bool doubleClickOpensProperties);
// Select, Select 3D and Create in the texture window: clicks on face shapes.
void TextureSelectTool(Shell& shell, const TextureToolInput& in);

// Move (2), zoom (3) and rotate (4) texture.
void MainMoveTextureTool(Shell& shell);
void MainZoomTextureTool(Shell& shell);
void MainRotateTextureTool(Shell& shell);
void TextureMoveTool(Shell& shell, const TextureToolInput& in);
void TextureZoomTool(Shell& shell, const TextureToolInput& in);
void TextureRotateTool(Shell& shell, const TextureToolInput& in);

// Paint (6).
void MainPaintTool(Shell& shell);
void TexturePaintTool(Shell& shell, const TextureToolInput& in);

// Create (7): sprites, lines and triangles from picked vertices.
void MainCreateTool(Shell& shell);

// Flatten faces (8).
void MainFlattenTool(Shell& shell);
void TextureFlattenTool(Shell& shell, const TextureToolInput& in);

// Vehicle (9): atoms, links and atom faces; dirt triangles in the texture window.
void MainVehicleTool(Shell& shell);
void TextureVehicleTool(Shell& shell, const TextureToolInput& in);

// Object (10): weld, break, turn and hard edge.
void MainObjectTool(Shell& shell);

// Shadow (11): drags the shadow corners.
void TextureShadowTool(Shell& shell, const TextureToolInput& in);

}  // namespace gv
