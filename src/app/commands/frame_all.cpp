/*
 * Connects the frame-all command to FrameAll, passing the camera, object, vehicle and main client
 * size current when the command runs.
 */
#include "view/frame_all.h"

#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"

namespace gv {

void InstallFrameAllCommand(Shell& shell) {
    SetCommand(shell, CMD_FRAME_ALL, [](Shell& s, int) {
        Editor& editor = s.editor;
        FrameAll(editor.camera, editor.object, editor.vehicle, editor.settings.mainClientWidth,
                 editor.settings.mainClientHeight);
    });
}

}  // namespace gv
