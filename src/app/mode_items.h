#pragma once
#include <array>

#include "app/command_ids.h"

namespace gv {

// The Edit menu's items of the tools' variants, in variant order (1 first).
inline constexpr std::array<int, 3> CREATE_ITEMS = {CMD_CREATE_SPRITE, CMD_CREATE_LINE, CMD_CREATE_FACE};
inline constexpr std::array<int, 3> VEHICLE_ITEMS = {CMD_VEHICLE_VERTICES, CMD_VEHICLE_LINKS, CMD_VEHICLE_FACES};
inline constexpr std::array<int, 4> OBJECT_ITEMS = {CMD_OBJECT_WELD, CMD_OBJECT_BREAK_EDGE, CMD_OBJECT_TURN_EDGE,
                                                    CMD_OBJECT_HARD_EDGE};

// The command that chose an interaction mode and its variant, by which the
// mode's gestures are named; 0 for none.
int ModeCommand(int mode, int variant);

}  // namespace gv
