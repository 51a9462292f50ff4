/*
 * Lists what the vehicle check finds in the records being edited and lets the user jump to the
 * items concerned. The dialog stores lines of text, not findings: Fill rewrites them on a refresh,
 * and OnEvent runs the check again to turn the chosen row back into a finding, so row and finding
 * share one index. Choosing a row changes the current items and the vertex selection and records
 * that. Closing drops the highlight and clears the flag that keeps a second dialog from opening.
 */
#include <memory>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/dialogs/dialogs.h"
#include "app/shell.h"
#include "physics/vehicle_check.h"

namespace gv {

namespace {

constexpr int ID_FINDINGS = 1000, ID_SUMMARY = 1001, ID_CLOSE = 3;

std::string LineOf(const Finding& finding) {
    return (finding.level == FindingLevel::ERROR ? "error: " : "warning: ") + finding.text;
}

// Whatever is not an error counts as a warning: three findings with one error give "1 error, 2
// warnings".
std::string Summary(const std::vector<Finding>& findings) {
    size_t errors = 0;
    for (const Finding& f : findings) errors += f.level == FindingLevel::ERROR;
    if (findings.empty()) return "Nothing found.";
    return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
           std::to_string(findings.size() - errors) + (findings.size() - errors == 1 ? " warning" : " warnings");
}

std::vector<Finding> CheckEditorVehicle(const Editor& editor) {
    return CheckVehicle({editor.vehicle, editor.object, editor.texture.width, editor.texture.height});
}

// The findings again. The chosen line stays chosen, and picked out in the
// view, while the same finding stands at its place; otherwise nothing is.
void Fill(DialogForm& form, Editor& editor) {
    const std::vector<Finding> findings = CheckEditorVehicle(editor);
    DialogField& list = Field(form, ID_FINDINGS);
    const bool wasChosen = list.value >= 0 && list.value < static_cast<int>(list.items.size());
    // The old line is copied before the list is cleared, because the comparison below needs it.
    const std::string chosen = wasChosen ? list.items[list.value] : std::string();
    list.items.clear();
    for (const Finding& finding : findings) list.items.push_back(LineOf(finding));
    Field(form, ID_SUMMARY).text = Summary(findings);
    // The place and the text must both match. With row 2 chosen, an unchanged row 2 stays chosen;
    // if its finding has moved up to row 1, the choice is dropped unless the new row 2 reads the
    // same. An empty old line matches nothing, since LineOf puts a prefix on each line.
    if (list.value >= 0 && list.value < static_cast<int>(list.items.size()) && list.items[list.value] == chosen) {
        const Finding& finding = findings[list.value];
        // A refresh renews the highlight alone; the current items and the selection stay as they
        // are.
        editor.highlight = {finding.atoms, finding.links, finding.vertices};
    } else {
        list.value = -1;
        editor.highlight = {};
    }
    editor.redrawPending = true;
}

// The items the finding concerns become current, its object vertices the
// selection, and the view picks them out.
void Choose(Editor& editor, const Finding& finding) {
    VehicleRecord& vehicle = editor.vehicle;
    // A finding may name several items, but the first becomes current. An empty list leaves that
    // current item as it was.
    if (!finding.atoms.empty()) vehicle.currentAtom = finding.atoms[0];
    if (!finding.links.empty()) vehicle.currentLink = finding.links[0];
    if (!finding.atomFaces.empty()) vehicle.currentAtomFace = finding.atomFaces[0];
    if (!finding.dirtTriangles.empty()) vehicle.currentDirtTriangle = finding.dirtTriangles[0];
    if (!finding.vertices.empty()) {
        // The old selection is cleared only when the finding names vertices, so one about links
        // alone keeps it.
        std::fill(editor.object.vertexSelected.begin(), editor.object.vertexSelected.end(), 0);
        for (int32_t v : finding.vertices) editor.object.vertexSelected[v] = 1;
    }
    editor.highlight = {finding.atoms, finding.links, finding.vertices};
    editor.redrawPending = true;
}

bool OnEvent(Shell& shell, DialogForm& form, const DialogEvent& event) {
    Editor& editor = shell.editor;
    if (event.id == ID_FINDINGS) {
        const std::vector<Finding> findings = CheckEditorVehicle(editor);
        const int chosen = Field(form, ID_FINDINGS).value;
        // The check has just run anew and may return fewer findings than the list has rows, so the
        // row is tested against the new count.
        if (chosen < 0 || chosen >= static_cast<int>(findings.size())) return false;
        Choose(editor, findings[chosen]);
        RecordChange(shell, CommandName(CMD_CHECK_VEHICLE));
        return false;
    }
    if (event.id != ID_CLOSE && event.id != ID_CANCEL) return false;
    // The highlight belongs to the editor and would stay in the views after the dialog has gone.
    editor.highlight = {};
    editor.redrawPending = true;
    editor.dialogs.vehicleCheckOpen = false;
    return true;
}

}  // namespace

void OpenVehicleCheck(Shell& shell) {
    if (shell.editor.dialogs.vehicleCheckOpen) return;
    DialogForm form;
    form.caption = "Check Vehicle";
    DialogField list = MakeField(ID_FINDINGS, FieldKind::LIST, {});
    list.value = -1;
    form.fields = {list, StaticField(ID_SUMMARY, {}), ButtonField(ID_CLOSE, "Close")};
    // Both callbacks hold the shell by reference, so it must outlive the dialog. They take the
    // form as a parameter because the local one is moved away below.
    form.onEvent = [&shell](DialogForm& f, const DialogEvent& event) { return OnEvent(shell, f, event); };
    form.onRefresh = [&shell](DialogForm& f) { Fill(f, shell.editor); };
    form.onRefresh(form);
    shell.editor.dialogs.vehicleCheckOpen = true;
    shell.platform.ShowDialog(std::move(form));
}

}  // namespace gv
