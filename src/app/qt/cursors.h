#pragma once
#include <QCursor>
#include <QIcon>
#include <array>

namespace gv {

// The cursor of each interaction mode 0..15: 32 x 32 monochrome pictures
// drawn here (an arrow, a pointing hand, the arrow with a move cross, a
// magnifier, a rotation arrow, a pencil, the word MAKE or a folded sheet),
// drawn `scale` screen pixels to one of theirs.
std::array<QCursor, 16> MakeCursorTable(int scale = 1);

// The program's icon: a small truck.
QIcon ProgramIcon();

}  // namespace gv
