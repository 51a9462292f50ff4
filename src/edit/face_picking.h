#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_view_transform.h"
#include "view/vertex_picking.h"
#include "view/view_frame.h"

// Finding faces under the pointer in either window, for the Select and Paint
// tools. Screen positions are those of the last frame.
namespace gv {

// One click on a face by the modifiers held: none selects it with its
// vertices; Shift toggles both (unless the button was already down last
// turn); Ctrl deselects both; Shift and Ctrl do nothing. Hidden faces are
// ignored. Returns 1 when the face ends selected by this click, else 0.
int SelectFaceByClick(ObjectRecord& object, ConstFaceView face, int index, uint32_t mask,
                      const PointerInput& input);

// The visible face nearest the viewer under the mouse, clicked (its texture
// points follow the result); index + 1, or 0. Only while `mask` is down.
int PickFace3D(ObjectRecord& object, const ViewFrame& frame, const PointerInput& input, uint32_t mask,
               Messages& messages);

// Selects every texture point of every selected face.
void SelectStsOfSelectedFaces(ObjectRecord& object, Messages& messages);

// Clicks every visible face whose texture shape, drawn through `transform`
// (the frame's texture-view transform), holds the mouse; the number of faces
// hit.
int PickFaceTexture(ObjectRecord& object, const ViewFrame& frame, const TextureViewTransform& transform,
                    const PointerInput& input, uint32_t mask, Messages& messages);

// The paint tool's last two texture positions, in texture points.
struct PaintPoints {
    int32_t s = 0, t = 0;
    int32_t prevS = 0, prevT = 0;
};

// The texture point under the mouse on the nearest triangle facing the viewer
// (hidden ones too); on a hit the current point becomes the previous one and
// the hit the current one. True on a hit.
bool PickTexel3D(const ObjectRecord& object, const ViewFrame& frame, const PointerInput& input,
                 PaintPoints& paint, Messages& messages);

}  // namespace gv
