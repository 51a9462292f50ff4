/*
 * Looks up dialog controls by identifier and builds them for a form. The accessors share one
 * search, so a missing control ends the program whichever of them is used. The builders start from
 * MakeField, which leaves the remaining members at their defaults, and return the field by value
 * for the caller to adjust and append.
 */
#include "app/dialog_form.h"

#include <algorithm>
#include <cstdlib>

namespace gv {

namespace {

// The returned reference is const exactly when the form is, which lets both Field overloads share
// this code. If an identifier occurs twice, the first field wins. The reference points into the
// vector, so appending a field may invalidate it.
template <class Form>
auto& FindField(Form& form, int id) {
    const auto it = std::find_if(form.fields.begin(), form.fields.end(), [id](const auto& f) { return f.id == id; });
    if (it == form.fields.end()) std::abort();  // a dialog asked for a control it never made
    return *it;
}

}  // namespace

DialogField& Field(DialogForm& form, int id) { return FindField(form, id); }
const DialogField& Field(const DialogForm& form, int id) { return FindField(form, id); }
const std::string& TextOf(const DialogForm& form, int id) { return Field(form, id).text; }
bool CheckedOf(const DialogForm& form, int id) { return Field(form, id).checked; }

DialogField MakeField(int id, FieldKind kind, std::string label, std::string group) {
    DialogField field;
    field.id = id;
    field.kind = kind;
    field.label = std::move(label);
    field.group = std::move(group);
    return field;
}

DialogField EditField(int id, std::string label, std::string text, std::string group) {
    DialogField field = MakeField(id, FieldKind::TEXT, std::move(label), std::move(group));
    field.text = std::move(text);
    return field;
}

DialogField StaticField(int id, std::string text, std::string group) {
    DialogField field = MakeField(id, FieldKind::STATIC, "", std::move(group));
    field.text = std::move(text);
    return field;
}

DialogField CheckField(int id, std::string label, bool checked, std::string group) {
    DialogField field = MakeField(id, FieldKind::CHECK, std::move(label), std::move(group));
    field.checked = checked;
    return field;
}

DialogField ButtonField(int id, std::string label, bool sameRow) {
    DialogField field = MakeField(id, FieldKind::BUTTON, std::move(label), "");
    field.sameRow = sameRow;
    return field;
}

void AddOkCancel(DialogForm& form) {
    form.fields.push_back(ButtonField(ID_OK, "OK"));
    form.fields.push_back(ButtonField(ID_CANCEL, "Cancel", true));
}

}  // namespace gv
