#pragma once
#include <cstdint>

namespace gv {

// The fixed colours of the overlays (0x00RRGGBB); no setting changes them.
inline constexpr int32_t COLOUR_UNSELECTED = 0xFF0000;  // vertex markers, UV faces, the vehicle centre
inline constexpr int32_t COLOUR_SELECTED = 0x00FF00;    // vertex markers, UV faces, bound relative vertices
inline constexpr int32_t COLOUR_SELECTED_POINT = 0xFF0000;
inline constexpr int32_t COLOUR_RELATIVE_VERTEX = 0xA00000;
inline constexpr int32_t COLOUR_NORMAL = 0xFFFFFF;
inline constexpr int32_t COLOUR_CURRENT = 0xFFFFFF;  // current atom, link and front-facing atom face
inline constexpr int32_t COLOUR_HIDDEN_FACE = 0x000080;
inline constexpr int32_t COLOUR_ATOM = 0x0000FF;
inline constexpr int32_t COLOUR_RIGID_LINK = 0x0000FF;
inline constexpr int32_t COLOUR_SPRING_LINK = 0xFF8080;
inline constexpr int32_t COLOUR_ZERO_FORCE_LINK = 0x80FF80;
inline constexpr int32_t COLOUR_ATOM_FACE_FRONT = 0x606060;
inline constexpr int32_t COLOUR_ATOM_FACE_BACK = 0x404040;
inline constexpr int32_t COLOUR_CURRENT_BACK = 0xE0E0E0;  // current atom face turned away; current atom's dirt
inline constexpr int32_t COLOUR_DIRT = 0x707070;
inline constexpr int32_t COLOUR_CURRENT_DIRT = 0xFF00FF;
inline constexpr int32_t COLOUR_SHADOW = 0x808080;

}  // namespace gv
