/*
 * Registers the commands that place, transform and colour the texture on the object, those that
 * paint, and those that add or delete the vehicle's dirt triangles. Two tables cover the placing
 * and st commands; the rest are registered singly. Handlers read the editor when they run, so the
 * camera, the paint colour and the current atom are those of that moment.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/dialogs/colour_chooser.h"
#include "app/shell.h"
#include "model/colour_conversions.h"
#include "texture/face_painting.h"
#include "texture/projection_place_texture.h"
#include "texture/texture_point_edits.h"
#include "vehicle/dirt_triangles.h"

namespace gv {

namespace {

// The projection kind for each placing command. CMD_PLACE_SPHERE maps to SPHERE_Y although its own
// name carries no axis; the other rows match by name.
constexpr std::pair<int, ProjectionKind> PLACE_COMMANDS[] = {
    {CMD_PLACE_X, ProjectionKind::X},
    {CMD_PLACE_Y, ProjectionKind::Y},
    {CMD_PLACE_Z, ProjectionKind::Z},
    {CMD_PLACE_VIEW, ProjectionKind::VIEW},
    {CMD_PLACE_X_CYLINDER, ProjectionKind::X_CYLINDER},
    {CMD_PLACE_Y_CYLINDER, ProjectionKind::Y_CYLINDER},
    {CMD_PLACE_Z_CYLINDER, ProjectionKind::Z_CYLINDER},
    {CMD_PLACE_SPHERE, ProjectionKind::SPHERE_Y},
    {CMD_PLACE_Y_CYLINDER_VIEW, ProjectionKind::Y_CYLINDER_VIEW},
    {CMD_PLACE_X_CYLINDER_VIEW, ProjectionKind::X_CYLINDER_VIEW},
    {CMD_PLACE_Z_CYLINDER_VIEW, ProjectionKind::Z_CYLINDER_VIEW},
    {CMD_PLACE_SPHERE_VIEW, ProjectionKind::SPHERE_VIEW},
};

constexpr std::pair<int, StTransform> ST_COMMANDS[] = {
    {CMD_FLIP_STS_X, StTransform::FLIP_X},
    {CMD_FLIP_STS_Y, StTransform::FLIP_Y},
    {CMD_ROTATE_STS_CCW, StTransform::ROTATE_CCW},
    {CMD_ROTATE_STS_CW, StTransform::ROTATE_CW},
};

// The view kinds and the cylinder offsets follow the display as it is now.
ProjectionAngles AnglesOf(const Camera& camera) {
    // Copies the object and camera angles, so PlaceTexture gets plain numbers and not the camera
    // itself.
    ProjectionAngles angles;
    for (int i = 0; i < 3; ++i) angles.objectAngles[i] = camera.objectAngles[i];
    angles.cameraYaw = camera.cameraYaw;
    angles.cameraPitch = camera.cameraPitch;
    angles.cameraRoll = camera.cameraRoll;
    return angles;
}

void PlaceSelected(Shell& shell, ProjectionKind kind) {
    Editor& editor = shell.editor;
    // The angles go along for each kind, so no case is needed here for the kinds that use them.
    PlaceTexture(editor.object, kind, false, AnglesOf(editor.camera), shell.messages);
}

// The chooser starts from the colour of the first selected face (face 0 when
// none is); an empty object leaves it at its last colour.
void SetFacesColor(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    const auto first = firstSelectedFace(object, shell.messages);
    if (!first) return;
    std::optional<uint32_t> initial;
    // When FaceAt gives no face, initial stays unset. The face colour is converted for the chooser
    // here and the choice is converted back below, because the two hold colours in different
    // forms.
    if (const auto face = FaceAt(object.faces, first->position)) initial = MaterialColorToColorref(face->material());
    // Without a chosen colour the faces stay as they are.
    if (const auto chosen = ChooseColour(shell, initial))
        SetSelectedFacesColor(object, ColorrefToMaterialColor(*chosen), shell.messages);
}

void InstallDirtTriangleCommands(Shell& shell) {
    // currentAtom and currentDirtTriangle are read inside the handlers; read at installation, they
    // would stay fixed at the values of that time.
    SetCommand(shell, CMD_NEW_DIRT_TRIANGLE, [](Shell& s, int) {
        VehicleRecord& vehicle = s.editor.vehicle;
        NewDirtTriangle(vehicle, vehicle.currentAtom, s.messages);
    });
    SetCommand(shell, CMD_DELETE_DIRT_TRIANGLE, [](Shell& s, int) {
        VehicleRecord& vehicle = s.editor.vehicle;
        DeleteDirtTriangle(vehicle, vehicle.currentDirtTriangle);
    });
}

}  // namespace

void InstallTextureCommands(Shell& shell) {
    // The captured rows are static table entries, so the handlers can still refer to them after
    // this function has returned.
    for (const auto& command : PLACE_COMMANDS)
        SetCommand(shell, command.first, [&command](Shell& s, int) { PlaceSelected(s, command.second); });
    for (const auto& command : ST_COMMANDS)
        SetCommand(shell, command.first,
                   [&command](Shell& s, int) { TransformSelectedSts(s.editor.object, command.second, s.messages); });
    SetCommand(shell, CMD_SET_COLOR, [](Shell& s, int) { SetFacesColor(s); });
    SetCommand(shell, CMD_CONVERT_COLORS,
               [](Shell& s, int) { ConvertSelectedFacesColors(s.editor.object, s.messages); });
    // This painting command alone passes the editor's paintColor; PaintPolygons and AutoColor get
    // no colour from here.
    SetCommand(shell, CMD_PAINT_EDGES, [](Shell& s, int) {
        PaintEdges(s.editor.object, s.editor.texture, s.editor.paintColor, s.messages);
    });
    SetCommand(shell, CMD_PAINT_POLYGONS,
               [](Shell& s, int) { PaintPolygons(s.editor.object, s.editor.texture, s.messages); });
    SetCommand(shell, CMD_AUTO_COLOR, [](Shell& s, int) { AutoColor(s.editor.object, s.editor.texture, s.messages); });
    InstallDirtTriangleCommands(shell);
}

}  // namespace gv
