#pragma once
#include <cstdint>

namespace gv {

inline constexpr int SHADE_WIREFRAME = 0;
inline constexpr int SHADE_FLAT = 1;
inline constexpr int SHADE_GOURAUD = 2;
inline constexpr int SHADE_TEXTURED = 3;

inline constexpr int MARKER_NONE = 0;
inline constexpr int MARKER_DOT = 1;
inline constexpr int MARKER_PLUS = 2;
inline constexpr int MARKER_CROSS = 3;

// The view options and colours shared by drawing, commands, dialogs and
// settings. Colours are 0x00RRGGBB; flags are 0 or 1.
struct ViewSettings {
    int32_t shadeSelected = SHADE_TEXTURED;
    int32_t shadeUnselected = SHADE_WIREFRAME;
    int32_t vertexMarker = MARKER_DOT;
    int32_t culling = 1;
    int32_t drawGrid = 0;
    int32_t drawNormals = 1;
    int32_t drawLinks = 1;
    int32_t drawAtomFaces = 1;  // not stored; on at every start
    int32_t drawRelVertices = 1;
    int32_t drawScrollBars = 1;
    int32_t drawBindings = 0;  // each relative vertex's line to its atom face
    uint32_t colorBackground = 0x808080;
    uint32_t colorGrid = 0x000000;
    uint32_t colorEdge0 = 0xFF0000;  // edges of unselected faces
    uint32_t colorEdge1 = 0x00FF00;  // edges of selected faces
    uint32_t colorRect = 0xFFFFFF;
};

}  // namespace gv
