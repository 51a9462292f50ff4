#pragma once
#include <QWidget>

namespace gv {

struct Shell;

// Files dragged from a file manager and dropped on the window open by their
// kind, as on the command line.
void AcceptFileDrops(QWidget& window, Shell& shell);

}  // namespace gv
