/*
 * Maps an interaction mode to its menu command, using the variant for the three modes that have
 * several items and ignoring it for the rest.
 */
#include "app/mode_items.h"

#include <span>

#include "app/editor.h"

namespace gv {

namespace {

// Variants count from 1, so 4 picks the last of OBJECT_ITEMS, while 0 or 5 falls outside and gives
// 0, no command.
int Variant(std::span<const int> items, int variant) {
    return variant >= 1 && variant <= int(items.size()) ? items[size_t(variant - 1)] : 0;
}

}  // namespace

int ModeCommand(int mode, int variant) {
    switch (mode) {
        case MODE_SELECT: return CMD_MODE_SELECT;
        case MODE_MOVE_TEXTURE: return CMD_MODE_MOVE_TEXTURE;
        case MODE_ZOOM_TEXTURE: return CMD_MODE_ZOOM_TEXTURE;
        case MODE_ROTATE_TEXTURE: return CMD_MODE_ROTATE_TEXTURE;
        case MODE_SELECT_3D: return CMD_MODE_SELECT_3D;
        case MODE_PAINT: return CMD_MODE_PAINT;
        case MODE_CREATE: return Variant(CREATE_ITEMS, variant);
        case MODE_FLATTEN: return CMD_MODE_FLATTEN;
        case MODE_VEHICLE: return Variant(VEHICLE_ITEMS, variant);
        case MODE_OBJECT: return Variant(OBJECT_ITEMS, variant);
        case MODE_SHADOW: return CMD_MODE_SHADOW;
        default: return 0;
    }
}

}  // namespace gv
