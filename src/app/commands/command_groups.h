#pragma once

namespace gv {

struct Shell;

// Each installs the handlers of one group of commands that this build has.
void InstallFileCommands(Shell& shell);         // object files, New Object, Exit
void InstallTextureFileCommands(Shell& shell);  // New, Open, Save and Save As of the texture
void InstallVehicleFileCommands(Shell& shell);  // New, Open and Save As of the vehicle
void InstallUndoCommands(Shell& shell);         // Undo and Redo
void InstallModeCommands(Shell& shell);         // the interaction modes of the Edit menu
void InstallEditCommands(Shell& shell);         // the paint colour, Copy and Paste
void InstallTextureCommands(Shell& shell);      // the Texture menu
void InstallObjectCommands(Shell& shell);       // the Object menu
void InstallVehicleCommands(Shell& shell);      // the Vehicle menu
void InstallSelectCommands(Shell& shell);       // the Select menu
void InstallViewCommands(Shell& shell);         // shading, markers, toggles, camera, texture window, colours
void InstallDialogCommands(Shell& shell);       // the commands that open a dialog
void InstallRecentFileCommands(Shell& shell);   // File > Recent Files
void InstallFrameAllCommand(Shell& shell);      // View > Frame All
void InstallModelFileTypes(Shell& shell);       // the models of other tools as object files

}  // namespace gv
