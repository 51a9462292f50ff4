#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "edit/face_normals.h"
#include "edit/vertex_weld.h"

namespace gv {

namespace {

constexpr int ID_WELD = 1, ID_EXIT = 2, ID_RENORMALIZE = 3;
constexpr int ID_MIN_DISTANCE = 1000, ID_NORM_DISTANCE = 1001, ID_CENTER = 1002, ID_EDGES_ONLY = 1003;

DialogForm LodForm() {
    DialogForm form;
    form.caption = "LOD reduction";
    form.fields = {EditField(ID_MIN_DISTANCE, "Min. distance:", "5"),
                   EditField(ID_NORM_DISTANCE, "Norm. distance:", "25"),
                   CheckField(ID_CENTER, "Center new coords", true),
                   CheckField(ID_EDGES_ONLY, "Edges only", true),
                   ButtonField(ID_WELD, "Weld"),
                   ButtonField(ID_RENORMALIZE, "Renormalize", true),
                   ButtonField(ID_EXIT, "Exit", true)};
    return form;
}

// The minimum distance is in whole units, the normal distance in degrees;
// without a normal distance there is no weld.
void Weld(Shell& shell, const DialogForm& form) {
    const uint32_t minDistance = FieldUnsigned(TextOf(form, ID_MIN_DISTANCE)).value_or(0);
    const auto maxAngle = FieldUnsigned(TextOf(form, ID_NORM_DISTANCE));
    if (!maxAngle) return;
    WeldByDistance(shell.editor.object, static_cast<float>(minDistance << 16), static_cast<float>(*maxAngle),
                   CheckedOf(form, ID_CENTER), CheckedOf(form, ID_EDGES_ONLY), shell.messages);
}

// The dialog stays open, so a weld can be repeated with the same values.
bool OnEvent(Shell& shell, const DialogForm& form, const DialogEvent& event) {
    switch (event.id) {
        case ID_WELD: Weld(shell, form); break;
        case ID_RENORMALIZE: RecalculateNormals(shell.editor.object, shell.messages); break;
        case ID_EXIT: shell.editor.dialogs.lodReductionOpen = false; return true;
        default: return false;
    }
    shell.editor.redrawPending = true;
    return false;
}

}  // namespace

void OpenLodReduction(Shell& shell) {
    if (shell.editor.dialogs.lodReductionOpen) return;
    DialogForm form = LodForm();
    // Each weld or renormalising is a step of its own.
    form.onEvent = [&shell](DialogForm& f, const DialogEvent& event) {
        const bool closed = OnEvent(shell, f, event);
        RecordChange(shell, CommandName(CMD_LOD_REDUCTION));
        return closed;
    };
    shell.editor.dialogs.lodReductionOpen = true;
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
