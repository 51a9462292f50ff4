#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "edit/vertex_transforms.h"
#include "model/bounding_box.h"
#include "vehicle/atom_operations.h"

namespace gv {

namespace {

constexpr int ID_AXIS[3] = {1000, 1001, 1002};  // offsets and scales
constexpr int ID_CENTRE[3] = {1008, 1009, 1010};
constexpr int ID_ANGLE[3] = {1003, 1004, 1005};  // degrees about X, Y and Z
constexpr int ID_RESIZE_RADII = 1046;
constexpr const char* AXIS_LABELS[3] = {"X:", "Y:", "Z:"};
constexpr float RADIANS_PER_DEGREE = 0.017453292f;

// Three edits for X, Y and Z, each showing `text`.
void AddAxisFields(DialogForm& form, const int (&ids)[3], const std::string& text, const std::string& group,
                   const std::string& suffix = {}) {
    for (int a = 0; a < 3; ++a) {
        DialogField field = EditField(ids[a], AXIS_LABELS[a], text, group);
        field.suffix = suffix;
        form.fields.push_back(field);
    }
}

// The selected vertices' centre, in whole units as the fields show it.
void AddCentreFields(DialogForm& form, const Vec3Fix& centre, const std::string& group) {
    const int32_t c[3] = {centre.x, centre.y, centre.z};
    for (int a = 0; a < 3; ++a)
        form.fields.push_back(EditField(ID_CENTRE[a], AXIS_LABELS[a], std::to_string(c[a] >> 16), group));
}

// A centre field that holds no integer keeps the box centre.
Vec3Fix ReadCentre(const DialogForm& form, const Vec3Fix& boxCentre) {
    const auto read = [&](int a, int32_t fallback) {
        const auto value = FieldInteger(TextOf(form, ID_CENTRE[a]));
        return value ? ShiftUp(*value, 16) : fallback;
    };
    return {read(0, boxCentre.x), read(1, boxCentre.y), read(2, boxCentre.z)};
}

// Percentages; a field that holds no integer scales by 0.
float ReadPercent(const DialogForm& form, int id) {
    return static_cast<float>(FieldInteger(TextOf(form, id)).value_or(0));
}

DialogForm FormOf(const char* caption) {
    DialogForm form;
    form.caption = caption;
    return form;
}

}  // namespace

// The fields are read one after another into one number, so a field that
// does not start with a number takes the value of the field before it; before
// the first there is none, and it moves nothing.
void OpenOffset(Shell& shell) {
    DialogForm form = FormOf("Offset");
    AddAxisFields(form, ID_AXIS, "0", "");
    AddOkCancel(form);
    if (!shell.platform.RunDialog(form)) return;
    Fixed16 offset[3] = {};
    Fixed16 previous = 0;
    for (int a = 0; a < 3; ++a) offset[a] = previous = LeadingFixed(TextOf(form, ID_AXIS[a])).value_or(previous);
    MoveVertices(shell.editor.object, {offset[0], offset[1], offset[2]});
}

void OpenResizeObject(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    const Vec3Fix centre = BoundingBox(object, true).centre;
    DialogForm form = FormOf("Resize Object");
    AddAxisFields(form, ID_AXIS, "100", "Scale", "%");
    AddCentreFields(form, centre, "Center");
    form.fields.push_back(CheckField(ID_RESIZE_RADII, "Resize sprites and lines ", false));
    AddOkCancel(form);
    if (!shell.platform.RunDialog(form)) return;
    const ResizeScale scale{ReadPercent(form, ID_AXIS[0]), ReadPercent(form, ID_AXIS[1]),
                            ReadPercent(form, ID_AXIS[2])};
    ResizeVertices(object, scale, ReadCentre(form, centre), CheckedOf(form, ID_RESIZE_RADII), shell.messages);
}

// The angle fields count down with their up arrows: the range runs from 180
// to -180.
void OpenRotateObject(Shell& shell) {
    ObjectRecord& object = shell.editor.object;
    const Vec3Fix centre = BoundingBox(object, true).centre;
    DialogForm form = FormOf("Rotate Object");
    AddCentreFields(form, centre, "center");
    for (int a = 0; a < 3; ++a) {
        DialogField angle = MakeField(ID_ANGLE[a], FieldKind::UP_DOWN, "", "degrees");
        angle.text = "0";
        angle.minimum = 180;
        angle.maximum = -180;
        form.fields.push_back(angle);
    }
    AddOkCancel(form);
    if (!shell.platform.RunDialog(form)) return;
    float angle[3];
    for (int a = 0; a < 3; ++a)
        angle[a] = static_cast<float>(FieldInteger(TextOf(form, ID_ANGLE[a])).value_or(0)) * RADIANS_PER_DEGREE;
    // The Y row turns about the vertical: it is the yaw, then X the pitch, Z the roll.
    RotateVertices(object, ReadCentre(form, centre), angle[1], angle[0], angle[2]);
}

void OpenResizeVehicle(Shell& shell) {
    DialogForm form = FormOf("Resize Vehicle");
    AddAxisFields(form, ID_AXIS, "100", "", "%");
    AddOkCancel(form);
    if (!shell.platform.RunDialog(form)) return;
    ResizeVehicle(shell.editor.vehicle, ReadPercent(form, ID_AXIS[0]), ReadPercent(form, ID_AXIS[1]),
                  ReadPercent(form, ID_AXIS[2]));
}

}  // namespace gv
