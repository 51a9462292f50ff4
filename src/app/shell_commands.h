#pragma once

namespace gv {

struct Shell;

// Each installs the handlers of one group of commands that this build has.
void InstallFileCommands(Shell& shell);    // object files, New Object, Exit
void InstallModeCommands(Shell& shell);    // the interaction modes of the Edit menu
void InstallSelectCommands(Shell& shell);  // the Select menu
void InstallViewCommands(Shell& shell);    // shading, markers, toggles, camera, texture window size, colours

}  // namespace gv
