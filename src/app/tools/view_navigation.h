#pragma once

namespace gv {

struct Camera;
struct Editor;

// Right-dragging turns the camera about its target, once per turn.
void Orbit(Editor& editor);

// One step of Home (nearer) or End: 10 units.
void DollyCamera(Camera& camera, bool nearer);

// The keys of the main window, acting while held: arrows turn the camera (with
// Shift they move its target), Home/End change its distance, Page Up/Down
// its angle of view.
void MainWindowKeys(Editor& editor);

}  // namespace gv
