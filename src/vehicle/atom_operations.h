#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"
#include "model/vehicle.h"

namespace gv {

// The atom commands of the Vehicle menu. Those that renumber atoms also
// renumber the links, the atom faces and the object's relative vertices.

// Appends an atom at the current atom's position (at the origin for the first
// atom) and makes it current; radius, flags and dirt triangles empty. Nothing
// without a valid current atom in a non-empty vehicle; at the capacity
// "Too many atoms (limit 200).".
bool CreateAtom(VehicleRecord& vehicle, Messages& messages);

// Removes atom a with its links, dirt triangles, atom faces and relative
// vertices; the atom before it becomes current. An index outside the table
// does nothing.
void DeleteAtom(VehicleRecord& vehicle, ObjectRecord& object, int32_t a);

// Moves the current atom (with its dirt triangles) to slot 0; the atoms
// before it move up one.
void MoveAtomHome(VehicleRecord& vehicle, ObjectRecord& object);

// Turns the atoms into the frame of atoms 0..3 (first axis from atoms 0 and 2
// toward 1 and 3, third from 0 and 1 toward 2 and 3) and centres them there.
// Nothing with fewer than four atoms or when the four give no frame.
void Reorient(VehicleRecord& vehicle);

// Scales the atom positions about the origin by per-axis percentages.
void ResizeVehicle(VehicleRecord& vehicle, float percentX, float percentY, float percentZ);

}  // namespace gv
