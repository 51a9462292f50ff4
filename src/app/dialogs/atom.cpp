/*
 * Shows the current atom's position, radius and flags in a modal dialog and writes them back on
 * confirmation. AtomForm and Apply use the same control identifiers and the same flag table, so a
 * flag added to the table is both shown and stored. The dirt triangle count is display only. Until
 * the dialog is confirmed the record stays as it was.
 */
#include "app/dialogs/dialogs.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr int ID_X = 1008, ID_Y = 1009, ID_Z = 1010, ID_RADIUS = 1007, ID_WHEEL_NUMBER = 1004, ID_DIRT = 1019;
struct FlagBox {
    int id;
    const char* label;
    uint32_t bit;
};

// Each box stands for one bit of the atom's flags. The identifiers must differ from those of the
// edit fields, because lookup goes by identifier alone.
constexpr FlagBox FLAG_BOXES[] = {{1006, "Wheel", ATOM_WHEEL}, {1011, "Wing", ATOM_WING},
                                  {1012, "Rotor", ATOM_ROTOR}, {1013, "Flag1", ATOM_FLAG1},
                                  {1016, "Flag2", ATOM_FLAG2}, {1017, "Flag3", ATOM_FLAG3}};

DialogForm AtomForm(int index, const AtomRecord& atom) {
    DialogForm form;
    form.caption = "Atom " + std::to_string(index) + " properties";
    form.fields = {EditField(ID_X, "X:", DecimalText(atom.x)), EditField(ID_Y, "Y:", DecimalText(atom.y)),
                   EditField(ID_Z, "Z:", DecimalText(atom.z)), EditField(ID_RADIUS, "R:", DecimalText(atom.radius))};
    for (const FlagBox& box : FLAG_BOXES) {
        form.fields.push_back(CheckField(box.id, box.label, (atom.flags & box.bit) != 0));
        // The wheel number stands beside its box.
        if (box.bit == ATOM_WHEEL) {
            // The wheel number shares the flags word with the boxes, so it is masked out for
            // display.
            DialogField number = EditField(ID_WHEEL_NUMBER, "", std::to_string(atom.flags & ATOM_WHEEL_NUMBER_MASK));
            number.sameRow = true;
            form.fields.push_back(number);
        }
    }
    form.fields.push_back(StaticField(ID_DIRT, std::to_string(atom.dirtCount) + " dirt triangles"));
    AddOkCancel(form);
    return form;
}

void Apply(const DialogForm& form, AtomRecord& atom) {
    // Text that yields no number keeps the old value, so one bad entry does not disturb the other
    // fields.
    atom.x = LeadingFixed(TextOf(form, ID_X)).value_or(atom.x);
    atom.y = LeadingFixed(TextOf(form, ID_Y)).value_or(atom.y);
    atom.z = LeadingFixed(TextOf(form, ID_Z)).value_or(atom.z);
    atom.radius = LeadingFixed(TextOf(form, ID_RADIUS)).value_or(atom.radius);
    // Only the bits under the mask are replaced. A number too large for them loses its upper bits
    // instead of spilling into the flags.
    if (const auto number = FieldInteger(TextOf(form, ID_WHEEL_NUMBER)))
        atom.flags = (atom.flags & ~ATOM_WHEEL_NUMBER_MASK) | (static_cast<uint32_t>(*number) & ATOM_WHEEL_NUMBER_MASK);
    // Bits that have no box keep their value, since each step sets or clears a single box's bit.
    for (const FlagBox& box : FLAG_BOXES)
        atom.flags = CheckedOf(form, box.id) ? atom.flags | box.bit : atom.flags & ~box.bit;
}

}  // namespace

// Without a current atom (an empty vehicle) there is no record to show.
void OpenAtomProperties(Shell& shell) {
    VehicleRecord& vehicle = shell.editor.vehicle;
    if (!HasCurrentAtom(vehicle)) return;
    AtomRecord& atom = vehicle.atoms[vehicle.currentAtom];
    DialogForm form = AtomForm(vehicle.currentAtom, atom);
    if (shell.platform.RunDialog(form)) Apply(form, atom);
}

}  // namespace gv
