#pragma once
#include "model/messages.h"
#include "model/object.h"
#include "model/vehicle.h"

namespace gv {

// The relative-vertex commands: bindings of object vertices to atom faces,
// kept in the object's table. Entries naming a vertex or atom that does not
// exist are left alone by all of them.

// Binds every selected vertex that is not yet bound to the current atom face.
// Past 8000 entries it binds none and shows "Too many relative vertices
// (limit 8000)."; a degenerate face binds nothing and shows "Atom face is
// degenerate.".
void SetVerticesRelative(const VehicleRecord& vehicle, ObjectRecord& object, Messages& messages);

// Sorts the atoms of every face and binding ascending, removes faces with a
// repeated atom and recomputes the coefficients; a binding whose face has no
// frame keeps its atoms and coefficients.
void UpdateRelativeCoords(VehicleRecord& vehicle, ObjectRecord& object);

// Moves every bound vertex to where its atom face now puts it.
void MoveRelativeVertices(const VehicleRecord& vehicle, ObjectRecord& object);

// Unbinds the selected vertices; the other entries keep their order.
void ClearRelativeVertices(ObjectRecord& object);

}  // namespace gv
