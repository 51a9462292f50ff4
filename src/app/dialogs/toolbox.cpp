/*
 * Opens two simple dialogs: a palette of buttons for frequent commands, and the About box. The
 * toolbox does no editing itself but hands each button's id to RunCommand and stays open for the
 * next one. Its open flag, set at opening and cleared on Cancel, keeps it to one copy.
 */
#include "app/command_ids.h"
#include "app/dialogs/dialogs.h"
#include "app/shell.h"
#include "model/message_texts.h"

namespace gv {

namespace {

// A button's id is the command id itself, so a new entry here needs no other change to get its
// button and its action.
constexpr std::pair<int, const char*> TOOLBOX_BUTTONS[] = {
    {CMD_SET_COLOR, "Set Color"},
    {CMD_SET_ALPHA, "Set Alpha"},
    {CMD_MOVE_VERTICES, "Move vertices"},
    {CMD_RESIZE_VERTICES, "Resize vertices"},
    {CMD_DELETE_FACES, "Del. faces"},
    {CMD_DELETE_UNUSED_VERTICES, "Del unused v."},
    {CMD_LOD_REDUCTION, "LOD reduction"},
    {CMD_OBJECT_PROPERTIES, "Obj. prop."},
    {CMD_NORMALIZE_ALL_LINKS, "Norm.all links"},
    {CMD_SET_VERTICES_RELATIVE, "Set vert.rel."},
    {CMD_UPDATE_RELATIVE_COORDS, "Upd.rel.coords"},
    {CMD_SELECT_HIDE, "Hide"},
    {CMD_SELECT_UNHIDE, "Unhide"},
};

constexpr int ID_TITLE = 1020, ID_NOTICE = 1021, ID_CREDITS = 1022;

}  // namespace

// Each button sends its command as the menu item would.
void OpenToolbox(Shell& shell) {
    if (shell.editor.dialogs.toolboxOpen) return;
    DialogForm form;
    form.caption = "Toolbox";
    for (const auto& [id, label] : TOOLBOX_BUTTONS) form.fields.push_back(ButtonField(id, label));
    form.onEvent = [&shell](DialogForm&, const DialogEvent& event) {
        // Has to be tested first, since every other id is passed on as a command.
        if (event.id == ID_CANCEL) {
            shell.editor.dialogs.toolboxOpen = false;
            return true;
        }
        RunCommand(shell, event.id);
        return false;
    };
    shell.editor.dialogs.toolboxOpen = true;
    shell.platform.ShowDialog(std::move(form));
}

void OpenAbout(Shell& shell) {
    DialogForm form;
    form.caption = "About";
    form.fields = {
        StaticField(ID_TITLE, text::PROGRAM_TITLE),
        StaticField(ID_NOTICE, "An editor for the objects, textures and vehicles of an off-road racing game."),
        StaticField(ID_CREDITS, "Made by the Gorvan editor team."), ButtonField(ID_OK, "OK")};
    // There is nothing to apply, so OK and Cancel both just close the box.
    form.onEvent = [](DialogForm&, const DialogEvent& event) { return event.id == ID_OK || event.id == ID_CANCEL; };
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
