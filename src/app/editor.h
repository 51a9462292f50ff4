#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/dialog_state.h"
#include "app/platform.h"
#include "app/settings.h"
#include "edit/face_picking.h"
#include "model/object.h"
#include "model/vehicle.h"
#include "texture/texture_image.h"
#include "texture/texture_view.h"
#include "view/camera.h"
#include "view/input_state.h"
#include "view/view_frame.h"

namespace gv {

// InteractionMode values: the current tool.
inline constexpr int MODE_SELECT = 1;
inline constexpr int MODE_MOVE_TEXTURE = 2;
inline constexpr int MODE_ZOOM_TEXTURE = 3;
inline constexpr int MODE_ROTATE_TEXTURE = 4;
inline constexpr int MODE_SELECT_3D = 5;
inline constexpr int MODE_PAINT = 6;
inline constexpr int MODE_CREATE = 7;
inline constexpr int MODE_FLATTEN = 8;
inline constexpr int MODE_VEHICLE = 9;
inline constexpr int MODE_OBJECT = 10;
inline constexpr int MODE_SHADOW = 11;

// Everything the editor works on during a run: the documents, the camera, the
// settings, the recorded input, the tool state, the file names and the two
// flags. About 850 KB; made once on the heap.
struct Editor {
    ObjectRecord object;
    TextureImage texture;
    TextureView textureView;
    VehicleRecord vehicle;
    Camera camera;
    Settings settings;  // view options, colours, client sizes, dialog directories
    InputState input;

    int32_t interactionMode = MODE_SELECT;
    int32_t toolVariant = 0;  // of modes 7, 9 and 10
    int32_t toolStep = 0;     // picks collected by a multi-click tool
    uint8_t paintColor = 0;   // palette index of painting and of new faces

    std::string objectPath;   // the object file; Open/Save Vehicle share it
    std::string texturePath;
    std::string vehiclePath;  // named on the command line, then the file last opened or saved
    std::string objectExt;    // lower case, no dot; decides how Save Object writes
    // Lower case, no dot; empty until a texture dialog has named a file, so a
    // texture named only on the command line is never saved over.
    std::string textureExt;
    int textureFilterIndex = 1;  // the texture dialog's filter as the user left it

    // The colour chooser's colour (0x00BBGGRR) and its 16 custom colours, kept
    // for the run.
    uint32_t chooserColor = 0;
    std::array<uint32_t, 16> customColors{};
    ScrollBarState scrollBars;
    SelectionRect selectionRect;  // the rubber band of a rectangle selection
    ZoomAnchor zoomAnchor;        // of the zoom and rotate texture tools

    // Device pixels of the windows per logical pixel: the render targets and
    // the pointer positions are in device pixels, the settings' sizes logical.
    double pixelRatio = 1.0;

    bool redrawPending = true;  // both views must be drawn again
    bool quitRequested = false;

    // The vertex or atom indices a multi-click tool has picked (toolStep of them).
    std::array<int32_t, 4> toolPicks{};
    PaintPoints paintPoints;  // the Paint tool's last two texels in the 3D view
    bool paintStrokeHit = false;  // the Paint tool hit a face on the previous turn
    DialogState dialogs;  // what the dialogs keep between openings
    ViewHighlight highlight;  // what the finding chosen in Check Vehicle concerns
};

inline int DevicePixels(int logical, double pixelRatio) {
    return static_cast<int>(std::lround(logical * pixelRatio));
}

}  // namespace gv
