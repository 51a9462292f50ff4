#pragma once

namespace gv {

struct Shell;

// Puts the check marks that the current state calls for on (or, before the
// state changes, off): the mode and its variant, the shading and marker
// codes. The toggles of the View menu always show their flags.
void UpdateCheckMarks(Shell& shell, bool on);

}  // namespace gv
