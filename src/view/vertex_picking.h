#pragma once
#include <bitset>
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "texture/texture_point_selection.h"
#include "view/view_frame.h"

namespace gv {

using VertexSet = std::bitset<MAX_VERTICES>;

// Every shown vertex whose screen position in the last frame lies in the
// rectangle (corners included) gets its selection set by the mode (or
// toggled); vertices without a screen position never match. True when any
// matched; `matched`, when given, receives them. With stopAtFirst it returns
// after the first.
bool SelectVerticesInRectangle(ObjectRecord& object, const ViewFrame& frame, const WindowRect& rect, int mode,
                               bool stopAtFirst, VertexSet* matched = nullptr);

// Every texture point of a vertex in the set (hidden faces too; a sprite's
// two points follow its one vertex) gets its selection set by the mode. True
// when any matched. An unknown face type: "Unhandled face type!" (fatal).
bool SelectTexturePointsOfVertices(ObjectRecord& object, const VertexSet& vertices, int mode, bool stopAtFirst,
                                   Messages& messages);

// The same for the vertices that are selected.
bool SelectTexturePointsOfSelectedVertices(ObjectRecord& object, int mode, bool stopAtFirst, Messages& messages);

// Index + 1 of the first shown vertex, in index order, whose screen position
// is less than 5 pixels from (x, y) in both x and y; 0 when there is none.
uint32_t PickVertex(const ObjectRecord& object, const ViewFrame& frame, int32_t x, int32_t y);

// What the picking tools read of a turn's recorded input: the mouse position
// and button bits of this turn and the button bits of the previous one.
struct PointerInput {
    int32_t mouseX = 0, mouseY = 0;
    uint32_t mouseButtons = 0;
    uint32_t prevButtons = 0;
};

// PickVertex at the mouse on the turn `button` is released (down on the
// previous turn, no button down now); 0 on every other turn.
uint32_t PickVertexOnRelease(const ObjectRecord& object, const ViewFrame& frame, const PointerInput& input,
                             uint32_t button);

}  // namespace gv
