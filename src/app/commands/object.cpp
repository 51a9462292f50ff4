/*
 * Binds the flip, rotate, centre, face and vertex commands to operations on the object being
 * edited. Tables pair each command id with the argument or function it needs, and
 * InstallObjectCommands walks them, registering one small handler per row. A handler reads
 * s.editor.object when it runs, so it works on the object as it is then. Duplicating vertices is
 * registered on its own because it may also have to update the vehicle.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/shell.h"
#include "edit/face_normals.h"
#include "edit/face_operations.h"
#include "edit/face_optimize.h"
#include "edit/object_transforms.h"
#include "edit/vertex_delete.h"
#include "edit/vertex_duplicate.h"
#include "edit/vertex_home.h"
#include "vehicle/relative_vertices.h"

namespace gv {

namespace {

constexpr std::pair<int, Axis> FLIP_COMMANDS[] = {
    {CMD_FLIP_X, Axis::X}, {CMD_FLIP_Y, Axis::Y}, {CMD_FLIP_Z, Axis::Z}};
constexpr std::pair<int, Axis> ROTATE_COMMANDS[] = {
    {CMD_ROTATE_X, Axis::X}, {CMD_ROTATE_Y, Axis::Y}, {CMD_ROTATE_Z, Axis::Z}};

// One centring command: its id and the mode CenterObject gets for each axis. CMD_CENTER_X, for
// instance, passes MID, NONE, NONE.
struct CenterCommand {
    int id;
    CenterMode x, y, z;
};

constexpr CenterMode NONE = CenterMode::NONE, MIN = CenterMode::MIN, MID = CenterMode::MID;
constexpr CenterCommand CENTER_COMMANDS[] = {
    {CMD_CENTER_X, MID, NONE, NONE}, {CMD_CENTER_Y, NONE, MID, NONE}, {CMD_CENTER_Z, NONE, NONE, MID},
    {CMD_CENTER, MID, MID, MID},
    // A car stands on the ground: its lowest point goes to 0.
    {CMD_CENTER_CAR, MID, MIN, MID},
};

using ObjectOperation = void (*)(ObjectRecord&, Messages&);

// These operations share one signature, so a new one needs only a row here. The lambdas capture
// nothing, which lets them convert to the plain function pointer the table holds.
constexpr std::pair<int, ObjectOperation> OBJECT_OPERATIONS[] = {
    {CMD_FLIP_FACES, FlipFaces},
    {CMD_DOUBLE_FACES, DoubleFaces},
    {CMD_DELETE_FACES, DeleteFaces},
    {CMD_DELETE_INVALID_FACES, [](ObjectRecord& o, Messages& m) { DeleteInvalidFaces(o, m); }},
    {CMD_MOVE_VERTICES_HOME, MoveVerticesHome},
    {CMD_DELETE_VERTICES, [](ObjectRecord& o, Messages& m) { DeleteVertices(o, m); }},
    {CMD_DELETE_UNUSED_VERTICES, [](ObjectRecord& o, Messages& m) { DeleteUnusedVertices(o, m); }},
    {CMD_RECALCULATE_NORMALS, RecalculateNormals},
    {CMD_OPTIMIZE_OBJECT, OptimizeObject},
};

// The copies take over the bindings of their originals, which are then
// measured against the vehicle again.
void DuplicateSelectedVertices(Shell& shell) {
    Editor& editor = shell.editor;
    // Rebinding sorts and rebuilds the relative vertices: only after a change.
    if (DuplicateVertices(editor.object, shell.messages)) UpdateRelativeCoords(editor.vehicle, editor.object);
}

}  // namespace

void InstallObjectCommands(Shell& shell) {
    // Each handler keeps a reference to its table row. The tables have static storage, so the
    // reference stays valid after this function returns; a table made an ordinary local here would
    // leave the handlers dangling.
    for (const auto& command : FLIP_COMMANDS)
        SetCommand(shell, command.first,
                   [&command](Shell& s, int) { FlipAxis(s.editor.object, command.second, s.messages); });
    for (const auto& command : ROTATE_COMMANDS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { Rotate90(s.editor.object, command.second); });
    for (const CenterCommand& command : CENTER_COMMANDS)
        SetCommand(shell, command.id,
                   [&command](Shell& s, int) { CenterObject(s.editor.object, command.x, command.y, command.z); });
    for (const auto& command : OBJECT_OPERATIONS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { command.second(s.editor.object, s.messages); });
    SetCommand(shell, CMD_DUPLICATE_VERTICES, [](Shell& s, int) { DuplicateSelectedVertices(s); });
}

}  // namespace gv
