#include "app/command_ids.h"
#include "app/shell.h"
#include "app/tools/atoms_on_screen.h"
#include "app/tools/input.h"
#include "app/tools/mode_tools.h"
#include "app/virtual_keys.h"
#include "vehicle/dirt_triangles.h"
#include "vehicle/link_operations.h"
#include "view/vehicle_pick.h"

namespace gv {

namespace {

constexpr int VARIANT_ATOMS = 1, VARIANT_LINKS = 2, VARIANT_ATOM_FACES = 3;

int Pick(Shell& shell) {
    Editor& editor = shell.editor;
    const int picked = PickVehicle(editor.vehicle, AtomsOnScreen(*shell.frame, editor.vehicle), editor.input.mouseX,
                                   editor.input.mouseY);
    if (picked != PICKED_NOTHING) editor.redrawPending = true;
    return picked;
}

// Shift with an axis key (X before Y before Z) left-drags the current atom
// in the plane across that axis.
bool DragAtom(Editor& editor) {
    const InputState& in = editor.input;
    if (!KeyHeld(in, VK_SHIFT)) return false;
    const bool x = KeyHeld(in, 'X'), y = KeyHeld(in, 'Y'), z = KeyHeld(in, 'Z');
    if (!x && !y && !z) return false;
    if (!LeftHeld(in) || !HasCurrentAtom(editor.vehicle)) return true;
    AtomRecord& atom = editor.vehicle.atoms[size_t(editor.vehicle.currentAtom)];
    const Fixed16 right = PixelsToFixed(in.mouseX - in.prevMouseX);
    const Fixed16 down = PixelsToFixed(in.mouseY - in.prevMouseY);
    if (x) {
        atom.z = WrapSub(atom.z, right);
        atom.y = WrapSub(atom.y, down);
    } else if (y) {
        atom.x = WrapAdd(atom.x, right);
        atom.z = WrapAdd(atom.z, down);
    } else {
        atom.x = WrapAdd(atom.x, right);
        atom.y = WrapSub(atom.y, down);
    }
    editor.redrawPending = true;
    return true;
}

void AtomsTool(Shell& shell) {
    Editor& editor = shell.editor;
    if (DragAtom(editor)) return;
    if (LeftDoubleClick(editor.input)) {
        RunCommand(shell, CMD_ATOM_PROPERTIES, MAIN_WINDOW);
        editor.redrawPending = true;
    } else if (FreshLeftPress(editor.input)) {
        Pick(shell);
    }
}

// Two atom clicks after Insert make one link; then the tool waits for Insert
// again (toolStep 2) and atom clicks only choose the current atom.
void LinksTool(Shell& shell) {
    Editor& editor = shell.editor;
    VehicleRecord& vehicle = editor.vehicle;
    if (LeftDoubleClick(editor.input)) {
        RunCommand(shell, CMD_LINK_PROPERTIES, MAIN_WINDOW);
        editor.redrawPending = true;
    } else if (FreshLeftPress(editor.input) && Pick(shell) == PICKED_ATOM && editor.toolStep < 2) {
        if (editor.toolStep <= 0 || editor.toolPicks[0] == vehicle.currentAtom) {
            editor.toolPicks[0] = vehicle.currentAtom;
            editor.toolStep = 1;
        } else {
            if (AddLink(vehicle, editor.toolPicks[0], vehicle.currentAtom, shell.messages)) NormalizeLink(vehicle);
            editor.toolStep = 2;
        }
    }
    if (TakeKeyPress(editor.input, VK_DELETE)) {
        DeleteLink(vehicle);
        editor.redrawPending = true;
    }
    if (TakeKeyPress(editor.input, VK_INSERT)) editor.toolStep = 0;
}

// Three atom clicks make a face; a third that repeats one of the first two
// stops the tool until the Faces command is given again.
void AtomFacesTool(Shell& shell) {
    Editor& editor = shell.editor;
    VehicleRecord& vehicle = editor.vehicle;
    if (!FreshLeftPress(editor.input) || Pick(shell) != PICKED_ATOM) return;
    if (editor.toolStep < 0 || editor.toolStep >= 3) return;
    const int32_t atom = vehicle.currentAtom;
    auto& picks = editor.toolPicks;
    if (editor.toolStep >= 2 && atom != picks[0] && atom != picks[1]) {
        AddAtomFace(vehicle, picks[0], picks[1], atom, shell.messages);
        editor.toolStep = 0;
        return;
    }
    picks[size_t(editor.toolStep++)] = atom;
}

}  // namespace

void MainVehicleTool(Shell& shell) {
    switch (shell.editor.toolVariant) {
        case VARIANT_ATOMS: AtomsTool(shell); break;
        case VARIANT_LINKS: LinksTool(shell); break;
        case VARIANT_ATOM_FACES: AtomFacesTool(shell); break;
        default: break;
    }
}

// The atoms variant edits the current atom's dirt triangles: left-drag a
// corner, Insert adds one, Delete removes the current one.
void TextureVehicleTool(Shell& shell, const TextureToolInput& in) {
    Editor& editor = shell.editor;
    if (editor.toolVariant != VARIANT_ATOMS) return;
    VehicleRecord& vehicle = editor.vehicle;
    const Fixed16 s = TruncateToInt32(double(in.pointer.ux)), t = TruncateToInt32(double(in.pointer.uy));
    if (DragDirtCorner(vehicle, s, t, LeftHeld(editor.input))) editor.redrawPending = true;
    if (TakeKeyPress(editor.input, VK_INSERT) && NewDirtTriangle(vehicle, vehicle.currentAtom, shell.messages))
        editor.redrawPending = true;
    if (TakeKeyPress(editor.input, VK_DELETE) && DeleteDirtTriangle(vehicle, vehicle.currentDirtTriangle))
        editor.redrawPending = true;
}

}  // namespace gv
