#include <algorithm>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/link_slider.h"
#include "app/dialogs/numbers.h"
#include "app/shell.h"
#include "vehicle/link_operations.h"

namespace gv {

namespace {

constexpr int ID_ATOM_A = 1016, ID_ATOM_B = 1017, ID_LENGTH = 1012, ID_MIN = 1013, ID_MAX = 1014, ID_FORCE = 1015;
constexpr int ID_NORMALIZE = 1004, ID_SPRING = 1045, ID_SLIDER = 1044;
constexpr int INTEGER_SHIFT = 16;  // length, min and max are edited in whole units

// A spring's force is shown in steps of 2 over 0..32767, a rigid link's in
// steps of 256 over 256..16384.
void SetSlider(DialogForm& form, bool spring, int32_t force) {
    DialogField& slider = Field(form, ID_SLIDER);
    slider.minimum = spring ? 0 : 256;
    slider.maximum = spring ? 32767 : 16384;
    slider.value = std::clamp(spring ? force >> 1 : force >> 8, slider.minimum, slider.maximum);
}

void FillMeasures(DialogForm& form, const LinkRecord& link) {
    Field(form, ID_LENGTH).text = std::to_string(link.length >> INTEGER_SHIFT);
    Field(form, ID_MIN).text = std::to_string(link.min >> INTEGER_SHIFT);
    Field(form, ID_MAX).text = std::to_string(link.max >> INTEGER_SHIFT);
}

DialogForm LinkForm(const LinkRecord& link) {
    DialogForm form;
    form.caption = "Link properties";
    DialogField atomB = EditField(ID_ATOM_B, "", std::to_string(link.atomB));
    atomB.sameRow = true;
    const DialogField slider = MakeField(ID_SLIDER, FieldKind::SLIDER, "");
    form.fields = {EditField(ID_ATOM_A, "Atoms:", std::to_string(link.atomA)),
                   atomB,
                   EditField(ID_LENGTH, "Length:", ""),
                   EditField(ID_MIN, "Min:", ""),
                   EditField(ID_MAX, "Max:", ""),
                   EditField(ID_FORCE, "Force:", std::to_string(link.force)),
                   ButtonField(ID_NORMALIZE, "Normalize"),
                   CheckField(ID_SPRING, "Spring", link.force < FIXED_ONE),
                   slider};
    FillMeasures(form, link);
    SetSlider(form, link.force < FIXED_ONE, link.force);
    AddOkCancel(form);
    return form;
}

// Typing a force picks the slider's kind; choosing the kind moves the force
// across the boundary of 1.0; moving the slider writes the force.
void ClickSpring(DialogForm& form) {
    const bool spring = CheckedOf(form, ID_SPRING);
    int32_t force = FieldInteger(TextOf(form, ID_FORCE)).value_or(0);
    if (!spring && force < FIXED_ONE) force = FIXED_ONE;
    if (spring && force >= FIXED_ONE) force = FIXED_ONE - 1;
    Field(form, ID_FORCE).text = std::to_string(force);
    SetSlider(form, spring, force);
}

void MoveSlider(DialogForm& form, SliderAction action) {
    DialogField& slider = Field(form, ID_SLIDER);
    slider.value = AdjustForceSlider(action, slider.value, slider.minimum, slider.maximum, slider.value);
    Field(form, ID_FORCE).text = std::to_string(CheckedOf(form, ID_SPRING) ? slider.value * 2 : slider.value * 256);
}

void OnEvent(DialogForm& form, const DialogEvent& event, VehicleRecord& vehicle) {
    switch (event.id) {
        case ID_NORMALIZE:  // at once: Cancel does not undo it
            NormalizeLink(vehicle);
            FillMeasures(form, vehicle.links[vehicle.currentLink]);
            break;
        case ID_FORCE:
            if (const auto force = FieldInteger(TextOf(form, ID_FORCE))) {
                Field(form, ID_SPRING).checked = *force < FIXED_ONE;
                SetSlider(form, *force < FIXED_ONE, *force);
            }
            break;
        case ID_SPRING: ClickSpring(form); break;
        case ID_SLIDER: MoveSlider(form, event.slider); break;
        default: break;
    }
}

// Typed atom indices must name atoms of the vehicle: any other would send
// the link's drawing and measuring outside the atom table.
void ReadAtom(const DialogForm& form, int id, int32_t& target, const VehicleRecord& vehicle) {
    if (const auto atom = FieldInteger(TextOf(form, id)); atom && IsAtomIndex(vehicle, *atom)) target = *atom;
}

void ReadShifted(const DialogForm& form, int id, Fixed16& target) {
    if (const auto value = FieldInteger(TextOf(form, id))) target = ShiftUp(*value, INTEGER_SHIFT);
}

void Apply(const DialogForm& form, LinkRecord& link, const VehicleRecord& vehicle) {
    ReadAtom(form, ID_ATOM_A, link.atomA, vehicle);
    ReadAtom(form, ID_ATOM_B, link.atomB, vehicle);
    ReadShifted(form, ID_LENGTH, link.length);
    ReadShifted(form, ID_MIN, link.min);
    ReadShifted(form, ID_MAX, link.max);
    link.force = FieldInteger(TextOf(form, ID_FORCE)).value_or(link.force);
}

}  // namespace

// Without a current link (none made yet) there is no record to show.
void OpenLinkProperties(Shell& shell) {
    VehicleRecord& vehicle = shell.editor.vehicle;
    if (!HasCurrentLink(vehicle)) return;
    DialogForm form = LinkForm(vehicle.links[vehicle.currentLink]);
    form.onEvent = [&vehicle](DialogForm& f, const DialogEvent& event) {
        OnEvent(f, event, vehicle);
        return false;
    };
    if (shell.platform.RunDialog(form)) Apply(form, vehicle.links[vehicle.currentLink], vehicle);
}

}  // namespace gv
