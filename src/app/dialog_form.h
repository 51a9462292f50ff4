#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gv {

enum class FieldKind {
    TEXT,     // an edit field
    STATIC,   // text that the user cannot change
    CHECK,    // a check box, labelled on the box
    RADIO,    // one of the radio buttons of its group
    SLIDER,   // a horizontal track bar over minimum..maximum
    UP_DOWN,  // an integer edit with arrows
    BUTTON,   // a push button
    PICTURE,  // an image the user cannot change
    LIST,     // a list of lines, one of them chosen
};

// How a slider moved, as its notifications tell.
enum class SliderAction { NONE, LINE_UP, LINE_DOWN, PAGE_UP, PAGE_DOWN, THUMB, TOP, BOTTOM, END_TRACK };

// One control of a dialog, by its control identifier. Fields are laid out in
// order, one per row unless `sameRow`; consecutive fields of one non-empty
// `group` share a frame with that title.
struct DialogField {
    int id = 0;
    FieldKind kind = FieldKind::TEXT;
    std::string label;  // beside an edit, on a check box, radio or button
    std::string text;   // the edit's or static's text; an up-down's integer
    bool checked = false;
    // A slider's range and position. An up-down whose minimum is above its
    // maximum counts down with its up arrow.
    int minimum = 0, maximum = 0, value = 0;
    std::string group;
    bool sameRow = false;
    std::string suffix;  // shown after the control ("%")
    bool enabled = true;
    // A picture's pixels, 0x00RRGGBB, rows top-down.
    int pictureWidth = 0, pictureHeight = 0;
    std::vector<uint32_t> picture;
    std::vector<std::string> items;  // a list's lines; its chosen one is `value` (-1 none)
};

// What the user did: a button pressed, an edit changed, a box or radio
// clicked, or a slider moved (its new position is in its field).
struct DialogEvent {
    int id = 0;
    SliderAction slider = SliderAction::NONE;
};

inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;  // also the close box and Escape

// A dialog as plain data: the platform shows it and hands every user action
// to onEvent with the fields as the user left them. The handler may change
// fields, which are then shown again; it returns true to close a modeless
// dialog. A modal dialog closes by itself on OK or Cancel.
struct DialogForm {
    std::string caption;
    std::vector<DialogField> fields;
    std::function<bool(DialogForm&, const DialogEvent&)> onEvent;
    // Modeless dialogs: refills the fields when the dialog is activated or
    // deactivated.
    std::function<void(DialogForm&)> onActivate;
    // Modeless dialogs: refills the fields after each change of a document
    // while the dialog is open.
    std::function<void(DialogForm&)> onRefresh;
};

// The field of a control identifier; a missing one is a programming error.
DialogField& Field(DialogForm& form, int id);
const DialogField& Field(const DialogForm& form, int id);
const std::string& TextOf(const DialogForm& form, int id);
bool CheckedOf(const DialogForm& form, int id);

// Builders for the controls.
DialogField MakeField(int id, FieldKind kind, std::string label, std::string group = {});
DialogField EditField(int id, std::string label, std::string text, std::string group = {});
DialogField StaticField(int id, std::string text, std::string group = {});
DialogField CheckField(int id, std::string label, bool checked, std::string group = {});
DialogField ButtonField(int id, std::string label, bool sameRow = false);
// OK and Cancel side by side.
void AddOkCancel(DialogForm& form);

}  // namespace gv
