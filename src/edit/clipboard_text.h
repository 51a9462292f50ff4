#pragma once
#include <string>
#include <string_view>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// The clipboard text of Copy: "%d\r\n" with the number of selected vertices,
// then "%f %f %f\r\n" with the position of each in index order, in object
// units with six decimals. Independent of the C locale.
std::string CopyText(const ObjectRecord& object);

enum class PasteResult { Pasted, NotVertexText, TooManyVertices };

// Paste: appends the vertices of text in the Copy format as the new vertex
// selection, with zero normals; the other vertices are deselected. Lines may
// end in LF or CR LF. Text in any other form changes nothing and shows
// nothing; vertices that would not fit change nothing and show "Too many
// vertices (limit 8000).".
PasteResult PasteText(ObjectRecord& object, std::string_view text, Messages& messages);

}  // namespace gv
