/*
 * Edits the camera's target, distance and angle of view in a dialog that stays open. Fill copies
 * the camera into the fields at opening and on each activation, and OnEvent writes back to the
 * same camera. The target waits for OK, while the other two are stored on their own events as
 * well. Cancel only closes the dialog and restores nothing.
 */
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr int ID_TARGET[3] = {1047, 1048, 1049};
constexpr int ID_DISTANCE = 1037, ID_AOV = 1038;

void Fill(DialogForm& form, const Camera& camera) {
    const int32_t target[3] = {camera.cameraTarget.x, camera.cameraTarget.y, camera.cameraTarget.z};
    // The shift drops the fraction by rounding down: 163840 (2.5 units) shows as 2, and -32768
    // (-0.5) as -1.
    for (int a = 0; a < 3; ++a) Field(form, ID_TARGET[a]).text = std::to_string(target[a] >> 16);
    Field(form, ID_DISTANCE).text = std::to_string(camera.cameraDistance >> 16);
    Field(form, ID_AOV).text = std::to_string(TruncateToInt32(camera.cameraAov));
}

DialogForm OptionsForm() {
    DialogForm form;
    form.caption = "Options";
    const char* axes[3] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) form.fields.push_back(EditField(ID_TARGET[a], axes[a], "", "Camera"));
    form.fields.push_back(EditField(ID_DISTANCE, "Distance:", ""));
    form.fields.push_back(EditField(ID_AOV, "AOV:", ""));
    AddOkCancel(form);
    return form;
}

void StoreShifted(const DialogForm& form, int id, int32_t& target) {
    // A field that holds no integer, such as one emptied or with just "-" typed so far, leaves the
    // camera as it was. A typed 3 is stored as 196608.
    if (const auto value = FieldInteger(TextOf(form, id))) target = ShiftUp(*value, 16);
}

void StoreAov(const DialogForm& form, Camera& camera) {
    if (const auto aov = FieldInteger(TextOf(form, ID_AOV))) camera.cameraAov = static_cast<float>(*aov);
}

// Distance and angle of view act as they are typed; OK stores the target as
// well and leaves the dialog open.
bool OnEvent(Shell& shell, const DialogForm& form, const DialogEvent& event) {
    Camera& camera = shell.editor.camera;
    switch (event.id) {
        case ID_DISTANCE: StoreShifted(form, ID_DISTANCE, camera.cameraDistance); break;
        case ID_AOV: StoreAov(form, camera); break;
        case ID_OK:
            StoreShifted(form, ID_TARGET[0], camera.cameraTarget.x);
            StoreShifted(form, ID_TARGET[1], camera.cameraTarget.y);
            StoreShifted(form, ID_TARGET[2], camera.cameraTarget.z);
            StoreShifted(form, ID_DISTANCE, camera.cameraDistance);
            StoreAov(form, camera);
            break;
        case ID_CANCEL: return true;  // what was typed already stays applied
        default: return false;
    }
    // Reached only by the cases that store into the camera; Cancel and unrelated events have
    // returned by now.
    shell.editor.redrawPending = true;
    return false;
}

}  // namespace

// Each command opens another dialog; every one follows the camera when it
// is activated.
void OpenOptions(Shell& shell) {
    DialogForm form = OptionsForm();
    form.onActivate = [&shell](DialogForm& f) { Fill(f, shell.editor.camera); };
    form.onEvent = [&shell](DialogForm& f, const DialogEvent& event) { return OnEvent(shell, f, event); };
    form.onActivate(form);
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
