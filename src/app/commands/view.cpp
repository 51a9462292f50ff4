/*
 * Turns view commands into changes of the view settings, the camera and the texture window.
 * Commands of the same shape sit in tables, keyed by identifier and holding a member pointer or a
 * camera function, and InstallViewCommands registers one handler per entry; the texture window
 * commands are registered singly. The handlers share the settings inside the shell's editor. Those
 * that change a code or a flag also bring the check marks up to date, and those that resize the
 * texture window update its scroll bars afterwards.
 */
#include <algorithm>

#include "app/command_ids.h"
#include "app/commands/check_marks.h"
#include "app/commands/command_groups.h"
#include "app/dialogs/colour_chooser.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "model/colour_conversions.h"

namespace gv {

namespace {

// A shading or marker code of the view settings.
using CodeField = int32_t ViewSettings::*;

// One choice out of a group: the command `id` stores `code` in `field`. Entries with the same
// field exclude one another, because a field holds a single code.
struct CodeCommand {
    int id;
    CodeField field;
    int32_t code;
};

constexpr CodeCommand CODE_COMMANDS[] = {
    {CMD_SELECTED_WIREFRAME, &ViewSettings::shadeSelected, SHADE_WIREFRAME},
    {CMD_SELECTED_FLAT, &ViewSettings::shadeSelected, SHADE_FLAT},
    {CMD_SELECTED_GOURAUD, &ViewSettings::shadeSelected, SHADE_GOURAUD},
    {CMD_SELECTED_TEXTURED, &ViewSettings::shadeSelected, SHADE_TEXTURED},
    {CMD_UNSELECTED_WIREFRAME, &ViewSettings::shadeUnselected, SHADE_WIREFRAME},
    {CMD_UNSELECTED_FLAT, &ViewSettings::shadeUnselected, SHADE_FLAT},
    {CMD_UNSELECTED_GOURAUD, &ViewSettings::shadeUnselected, SHADE_GOURAUD},
    {CMD_UNSELECTED_TEXTURED, &ViewSettings::shadeUnselected, SHADE_TEXTURED},
    {CMD_MARKER_NONE, &ViewSettings::vertexMarker, MARKER_NONE},
    {CMD_MARKER_DOT, &ViewSettings::vertexMarker, MARKER_DOT},
    {CMD_MARKER_PLUS, &ViewSettings::vertexMarker, MARKER_PLUS},
    {CMD_MARKER_CROSS, &ViewSettings::vertexMarker, MARKER_CROSS},
};

// The flags are int32_t like the codes, so the same member pointer type serves both tables.
constexpr std::pair<int, CodeField> TOGGLES[] = {
    {CMD_CULLING, &ViewSettings::culling},         {CMD_GRID, &ViewSettings::drawGrid},
    {CMD_NORMALS, &ViewSettings::drawNormals},     {CMD_REL_VERTICES, &ViewSettings::drawRelVertices},
    {CMD_LINKS, &ViewSettings::drawLinks},         {CMD_ATOM_FACES, &ViewSettings::drawAtomFaces},
    {CMD_SCROLL_BARS, &ViewSettings::drawScrollBars},
    {CMD_SHOW_BINDINGS, &ViewSettings::drawBindings},
};

using CameraCommand = void (*)(Camera&);

constexpr std::pair<int, CameraCommand> CAMERA_COMMANDS[] = {
    {CMD_RESET_OBJECT, ResetObjectRotation}, {CMD_RESET_CAMERA, ResetCamera}, {CMD_VIEW_LEFT, CameraLeft},
    {CMD_VIEW_RIGHT, CameraRight},           {CMD_VIEW_UP, CameraUp},         {CMD_VIEW_DOWN, CameraDown},
};

constexpr std::pair<int, uint32_t ViewSettings::*> COLOR_COMMANDS[] = {
    {CMD_COLOR_BACKGROUND, &ViewSettings::colorBackground},
    {CMD_COLOR_GRID, &ViewSettings::colorGrid},
    {CMD_COLOR_EDGES, &ViewSettings::colorEdge0},
    {CMD_COLOR_SELECTED_EDGES, &ViewSettings::colorEdge1},
};

// The order matters: the first UpdateCheckMarks call runs while the field still holds the old
// code, the second once it holds the new one. After the assignment the settings no longer tell
// which choice was marked before.
void SetCode(Shell& shell, CodeField field, int32_t code) {
    UpdateCheckMarks(shell, false);
    shell.editor.settings.view.*field = code;
    UpdateCheckMarks(shell, true);
}

// A flag with any value other than 0 counts as on and goes to 0, so afterwards it is exactly 0 or
// 1. The identifier is needed only to single out the scroll bar flag, which has a further step.
void Toggle(Shell& shell, int id, CodeField field) {
    int32_t& flag = shell.editor.settings.view.*field;
    flag = flag == 0 ? 1 : 0;
    UpdateCheckMarks(shell, true);
    if (id == CMD_SCROLL_BARS) UpdateScrollBars(shell);
}

// The texture window at a new client size, its view unchanged. The size stays
// within what the settings accept, so a window is never made empty or vast.
void ScaleTextureWindow(Shell& shell, int numerator, int denominator) {
    const Settings& settings = shell.editor.settings;
    const auto scaled = [&](int size) {
        // Multiplying before dividing matters in integer arithmetic: 300 * 1 / 2 is 150, while 1 /
        // 2 on its own would be 0. An odd size rounds down, so 301 halves to 150 and doubling that
        // gives 300.
        return std::clamp(size * numerator / denominator, MIN_WINDOW_SIZE, MAX_WINDOW_SIZE);
    };
    // The resize comes first, so the scroll bars are updated for the new client size.
    shell.platform.ResizeClient(TEXTURE_WINDOW, scaled(settings.texClientWidth), scaled(settings.texClientHeight));
    UpdateScrollBars(shell);
}

// The colour chooser works in the platform's 0x00BBGGRR form.
void ChooseViewColor(Shell& shell, uint32_t& color) {
    // The swap is applied on the way in and again on the way out: a stored 0x00FF8000 is offered
    // as 0x000080FF. A cancelled chooser leaves the setting untouched.
    if (const auto chosen = ChooseColour(shell, SwapRedBlue(color))) color = SwapRedBlue(*chosen);
}

// Whole Texture and Reset Texture show all of the texture again.
void ShowWholeTextureView(Shell& shell) {
    ShowWholeTexture(shell.editor.textureView, shell.editor.texture);
    UpdateScrollBars(shell);
}

// The window gets its fixed size before the view is reset, and ShowWholeTextureView then updates
// the scroll bars, so no separate call is needed.
void ResetTextureWindow(Shell& shell) {
    constexpr int CLIENT_SIZE = 256;
    shell.platform.ResizeClient(TEXTURE_WINDOW, CLIENT_SIZE, CLIENT_SIZE);
    ShowWholeTextureView(shell);
}

}  // namespace

void InstallViewCommands(Shell& shell) {
    // The handlers in these loops refer to entries of constant tables at namespace scope, which
    // stay valid for as long as the shell keeps the handlers.
    for (const CodeCommand& command : CODE_COMMANDS)
        SetCommand(shell, command.id, [&command](Shell& s, int) { SetCode(s, command.field, command.code); });
    for (const auto& toggle : TOGGLES)
        SetCommand(shell, toggle.first, [&toggle](Shell& s, int) { Toggle(s, toggle.first, toggle.second); });
    for (const auto& command : CAMERA_COMMANDS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s.editor.camera); });
    // The member pointer is applied when the command runs, so the chooser starts from the colour
    // set at that moment.
    for (const auto& command : COLOR_COMMANDS)
        SetCommand(shell, command.first,
                   [&command](Shell& s, int) { ChooseViewColor(s, s.editor.settings.view.*command.second); });
    SetCommand(shell, CMD_WHOLE_TEXTURE, [](Shell& s, int) { ShowWholeTextureView(s); });
    SetCommand(shell, CMD_RESET_TEXTURE, [](Shell& s, int) { ResetTextureWindow(s); });
    SetCommand(shell, CMD_TEXTURE_X2, [](Shell& s, int) { ScaleTextureWindow(s, 2, 1); });
    SetCommand(shell, CMD_TEXTURE_HALF, [](Shell& s, int) { ScaleTextureWindow(s, 1, 2); });
    // The key 9 only redraws, which every command does.
    SetCommand(shell, CMD_REDRAW, [](Shell&, int) {});
}

}  // namespace gv
