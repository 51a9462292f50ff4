#pragma once
#include <string>

namespace gv {

struct Editor;
struct Shell;

// Puts the check marks that the current state calls for on (or, before the
// state changes, off): the mode and its variant, the shading and marker
// codes. The toggles of the View menu always show their flags.
void UpdateCheckMarks(Shell& shell, bool on);

// The checked mode's item as the menu reads it, without mnemonics: "Select",
// "Create > Face", "Object > Weld vertices"; "" for a mode with no item.
std::string ModeMenuText(const Editor& editor);

}  // namespace gv
