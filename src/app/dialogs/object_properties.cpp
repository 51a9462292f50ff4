/*
 * Shows the object's counts, extents, flags and shadow settings in a dialog that stays open beside
 * the editor, and writes the editable ones back on OK. EmptyForm lays out the fields without
 * values, and Fill then loads them from the object, at opening and again on each activation. Apply
 * runs only for OK, so until then typed values live in the form alone. The objectPropertiesOpen
 * flag is set at opening and cleared by OK or Cancel, which keeps a second copy from being opened
 * meanwhile.
 */
#include <array>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "model/bounding_box.h"

namespace gv {

namespace {

constexpr int ID_RESIZE = 1004, ID_VERTICES = 1019, ID_FACES = 1018, ID_TEXTURE = 1016, ID_FLAT = 1051;
constexpr int ID_WIDTH = 1017, ID_TOP = 1020, ID_BOTTOM = 1029;
constexpr int ID_SHADOW_ST = 1021;  // 1021..1028: s and t of the four corners
constexpr int ID_MIN[3] = {1030, 1033, 1032}, ID_MAX[3] = {1031, 1034, 1035};
// Fill and Apply both look up their check boxes through this table, so every id in it needs a
// field in EmptyForm.
constexpr std::pair<int, uint32_t> FLAG_BOXES[] = {
    {1002, WHEEL_VERTICES}, {1003, HAND_VERTICES}, {1005, PHYSICAL_VERTICES}, {1006, RELATIVE_VERTICES}};
constexpr float ST_SCALE = 256;  // shadow points are shown in texels of a 256-texel texture

DialogForm EmptyForm() {
    DialogForm form;
    form.caption = "Object properties";
    form.fields = {StaticField(ID_VERTICES, ""),
                   StaticField(ID_FACES, ""),
                   EditField(ID_TEXTURE, "Texture file:", ""),
                   CheckField(1002, "Wheel vertices", false),
                   CheckField(1003, "Hand vertices", false),
                   CheckField(1005, "Physical vertices", false),
                   CheckField(1006, "Relative vertices", false),
                   CheckField(ID_FLAT, "Flat", false, "Shadow"),
                   EditField(ID_WIDTH, "width", "", "Shadow"),
                   EditField(ID_TOP, "top", "", "Shadow"),
                   EditField(ID_BOTTOM, "bottom", "", "Shadow")};
    // Even offsets are s and odd ones t; putting t on the row of its s gives one row for each
    // corner.
    for (int i = 0; i < 8; ++i) {
        DialogField st = EditField(ID_SHADOW_ST + i, "", "", "Shadow");
        st.sameRow = i % 2 == 1;
        form.fields.push_back(st);
    }
    const char* axes[3] = {"X:", "Y:", "Z:"};
    for (int a = 0; a < 3; ++a) {
        // Shown only: the dimensions follow from the vertices.
        DialogField min = StaticField(ID_MIN[a], "", "Dimensions");
        min.label = axes[a];
        form.fields.push_back(min);
        DialogField max = StaticField(ID_MAX[a], "", "Dimensions");
        max.sameRow = true;
        form.fields.push_back(max);
    }
    form.fields.push_back(ButtonField(ID_OK, "OK"));
    form.fields.push_back(ButtonField(ID_CANCEL, "Cancel", true));
    form.fields.push_back(ButtonField(ID_RESIZE, "Resize...", true));
    return form;
}

// Also run on every activation, so values typed but not confirmed give way
// to the object as it is now.
void Fill(DialogForm& form, ObjectRecord& object, Messages& messages) {
    const BoundingBoxResult box = BoundingBox(object, false);
    // The face counts below are read from object.stats, so this call has to stay ahead of them.
    countFaces(object, messages);
    const int32_t min[3] = {box.min.x, box.min.y, box.min.z}, max[3] = {box.max.x, box.max.y, box.max.z};
    for (int a = 0; a < 3; ++a) {
        // An int32_t argument picks the fixed-point overload, which divides by 65536: 131072 shows
        // as "2.000". The shadow values below are plain floats and are cast to double to get the
        // other overload.
        Field(form, ID_MIN[a]).text = DecimalText(min[a]);
        Field(form, ID_MAX[a]).text = DecimalText(max[a]);
    }
    Field(form, ID_VERTICES).text = std::to_string(object.vertexCount) + " vertices (" +
                                    std::to_string(box.selectedVertexCount) + " selected, " +
                                    std::to_string(object.relativeVertexCount) + " relative)";
    const ObjectStats& stats = object.stats;
    Field(form, ID_FACES).text = std::to_string(stats.faceCount) + " faces (" +
                                 std::to_string(stats.selectedFaceCount) + " selected, " +
                                 std::to_string(stats.hiddenFaceCount) + " hidden)";
    Field(form, ID_TEXTURE).text = object.textureName;
    for (const auto& [id, bit] : FLAG_BOXES) Field(form, id).checked = (object.flags & bit) != 0;
    const ShadowProperties& shadow = object.shadow;
    Field(form, ID_FLAT).checked = shadow.shadowFlat != 0;
    Field(form, ID_WIDTH).text = DecimalText(double(shadow.shadowWidth));
    Field(form, ID_TOP).text = DecimalText(double(shadow.shadowTop));
    Field(form, ID_BOTTOM).text = DecimalText(double(shadow.shadowBottom));
    for (int i = 0; i < 8; ++i) {
        // i / 2 picks the corner and i % 2 the coordinate, so field 5 is t of corner 2. A stored
        // 0.5 shows as "128.000".
        const ShadowSt& st = shadow.shadowSt[i / 2];
        Field(form, ID_SHADOW_ST + i).text = DecimalText(double((i % 2 ? st.t : st.s) * ST_SCALE));
    }
}

// A shadow field that does not start with a number keeps its value.
void ReadFloat(const DialogForm& form, int id, float& target, float scale = 1) {
    // The scale turns the shown unit back into the stored one: with 1 / 256, a typed 128 is stored
    // as 0.5.
    if (const auto value = LeadingDecimal(TextOf(form, id))) target = static_cast<float>(*value * scale);
}

void Apply(const DialogForm& form, ObjectRecord& object) {
    SetTextureName(object, TextOf(form, ID_TEXTURE));
    // Each box sets or clears its own bit only; flags that have no box here keep their state.
    for (const auto& [id, bit] : FLAG_BOXES)
        object.flags = CheckedOf(form, id) ? object.flags | bit : object.flags & ~bit;
    ShadowProperties& shadow = object.shadow;
    shadow.shadowFlat = CheckedOf(form, ID_FLAT) ? 1 : 0;
    ReadFloat(form, ID_WIDTH, shadow.shadowWidth);
    ReadFloat(form, ID_TOP, shadow.shadowTop);
    ReadFloat(form, ID_BOTTOM, shadow.shadowBottom);
    for (int i = 0; i < 8; ++i) {
        ShadowSt& st = shadow.shadowSt[i / 2];
        ReadFloat(form, ID_SHADOW_ST + i, i % 2 ? st.t : st.s, 1.0 / ST_SCALE);
    }
}

// Returns true when the dialog is to close. OK and Cancel leave the switch by break and share the
// code that clears the open flag; every other event returns early and leaves the dialog open.
bool OnEvent(Shell& shell, DialogForm& form, const DialogEvent& event) {
    switch (event.id) {
        // Values typed here are not applied first, so the resize works on the object as it is
        // stored.
        case ID_RESIZE: OpenResizeObject(shell); return false;
        case ID_OK:
            Apply(form, shell.editor.object);
            shell.editor.redrawPending = true;
            break;
        case ID_CANCEL: break;
        default: return false;
    }
    shell.editor.dialogs.objectPropertiesOpen = false;
    return true;
}

}  // namespace

void OpenObjectProperties(Shell& shell) {
    if (shell.editor.dialogs.objectPropertiesOpen) return;
    DialogForm form = EmptyForm();
    // Both handlers hold shell by reference, so it must outlive the dialog.
    form.onActivate = [&shell](DialogForm& f) { Fill(f, shell.editor.object, shell.messages); };
    // Each change the user makes in it is a step of its own.
    form.onEvent = [&shell](DialogForm& f, const DialogEvent& event) {
        const bool closed = OnEvent(shell, f, event);
        // Runs after OnEvent, so that the object already holds what OK applied. It is called for
        // each event, including those that change nothing.
        RecordChange(shell, CommandName(CMD_OBJECT_PROPERTIES));
        return closed;
    };
    // The first fill is done by hand, and before the form is moved away below.
    form.onActivate(form);
    shell.editor.dialogs.objectPropertiesOpen = true;
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
