#pragma once

namespace gv {

struct Shell;

// Re-creates a window's render target at its client size in device pixels
// (the main window's width a multiple of 4); the picking finds nothing until
// the next frame.
void ResizeViewTarget(Shell& shell, int window, int width, int height);

// Draws both views into their targets and shows them. A fatal error in the
// drawing abandons the frame (the program then quits).
void DrawBothViews(Shell& shell);

// Draws the texture window alone, with the scales of the last frame, and
// shows it: the texture window's scrolling.
void RedrawTextureWindowOnly(Shell& shell);

}  // namespace gv
