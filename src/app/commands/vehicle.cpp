/*
 * Binds command identifiers to operations on the vehicle and object records. A table pairs an
 * identifier with a small function that takes the editor state and the message sink, and
 * InstallVehicleCommands registers a shell handler for each pair. When a handler runs, it takes
 * the editor and the messages from the shell passed to it, so the table itself holds no state.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"
#include "vehicle/atom_operations.h"
#include "vehicle/link_operations.h"
#include "vehicle/relative_vertices.h"
#include "vehicle/vehicle_conversion.h"

namespace gv {

namespace {

// Every rigid link takes the force of the current one; without a current
// link there is no force to give.
void SetForcesOfCurrentLink(VehicleRecord& vehicle) {
    if (HasCurrentLink(vehicle)) SetForces(vehicle, vehicle.links[vehicle.currentLink].force);
}

using VehicleCommand = void (*)(Editor&, Messages&);

// The lambdas capture nothing, so each converts to the plain function pointer stored here. They
// fit operations with differing parameters to one signature.
constexpr std::pair<int, VehicleCommand> VEHICLE_COMMANDS[] = {
    {CMD_CREATE_ATOM, [](Editor& e, Messages& m) { CreateAtom(e.vehicle, m); }},
    {CMD_DELETE_ATOM, [](Editor& e, Messages&) { DeleteAtom(e.vehicle, e.object, e.vehicle.currentAtom); }},
    {CMD_DELETE_LINK, [](Editor& e, Messages&) { DeleteLink(e.vehicle); }},
    {CMD_REORIENT, [](Editor& e, Messages&) { Reorient(e.vehicle); }},
    {CMD_CONVERT_FROM_OBJECT, [](Editor& e, Messages& m) { ConvertFromObject(e.vehicle, e.object, m); }},
    {CMD_CONVERT_TO_OBJECT, [](Editor& e, Messages& m) { ConvertToObject(e.vehicle, e.object, m); }},
    {CMD_MOVE_ATOM_HOME, [](Editor& e, Messages&) { MoveAtomHome(e.vehicle, e.object); }},
    {CMD_NORMALIZE_LINK, [](Editor& e, Messages&) { NormalizeLink(e.vehicle); }},
    {CMD_NORMALIZE_ALL_LINKS, [](Editor& e, Messages& m) { NormalizeAllLinks(e.vehicle, m); }},
    {CMD_SET_FORCES, [](Editor& e, Messages&) { SetForcesOfCurrentLink(e.vehicle); }},
    {CMD_SET_VERTICES_RELATIVE, [](Editor& e, Messages& m) { SetVerticesRelative(e.vehicle, e.object, m); }},
    {CMD_UPDATE_RELATIVE_COORDS, [](Editor& e, Messages&) { UpdateRelativeCoords(e.vehicle, e.object); }},
    {CMD_MOVE_RELATIVE_VERTICES, [](Editor& e, Messages&) { MoveRelativeVertices(e.vehicle, e.object); }},
    {CMD_CLEAR_RELATIVE_VERTICES, [](Editor& e, Messages&) { ClearRelativeVertices(e.object); }},
};

}  // namespace

void InstallVehicleCommands(Shell& shell) {
    // Each handler keeps a reference to its table entry, which outlives this function because the
    // table is a namespace-scope constant. The loop variable must stay a reference: a copy would
    // end with its iteration.
    for (const auto& command : VEHICLE_COMMANDS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s.editor, s.messages); });
}

}  // namespace gv
