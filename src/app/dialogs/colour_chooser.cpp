/*
 * Runs the platform's colour chooser; a given initial colour is stored before it opens, so it
 * remains the next start even after a cancel.
 */
#include "app/dialogs/colour_chooser.h"

#include "app/shell.h"

namespace gv {

std::optional<uint32_t> ChooseColour(Shell& shell, std::optional<uint32_t> initial) {
    Editor& editor = shell.editor;
    if (initial) editor.chooserColor = *initial;
    const auto chosen = shell.platform.ChooseColor(editor.chooserColor, editor.customColors);
    if (chosen) editor.chooserColor = *chosen;
    return chosen;
}

}  // namespace gv
