#pragma once
#include <QKeyEvent>
#include <QKeySequence>

#include "app/command_table.h"

namespace gv {

// The virtual-key code of a key event; 0 for a key that has none.
int VirtualKeyOf(const QKeyEvent& event);

// The key and its Shift, Ctrl and Alt modifiers.
KeyStroke KeyStrokeOf(const QKeyEvent& event);

// The Qt key sequence of a command table key.
QKeySequence KeySequenceOf(KeyStroke stroke);

}  // namespace gv
