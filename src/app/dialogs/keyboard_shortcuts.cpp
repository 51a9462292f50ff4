/*
 * Lets the platform edit the key bindings, then stores and installs the result only if it differs.
 */
#include "app/dialogs/dialogs.h"
#include "app/shell.h"

namespace gv {

void OpenKeyboardShortcuts(Shell& shell) {
    KeyBindings& keys = shell.editor.settings.keys;
    const auto chosen = shell.platform.EditShortcuts(keys);
    if (!chosen || *chosen == keys) return;
    keys = *chosen;
    shell.platform.SetShortcuts(keys);
}

}  // namespace gv
