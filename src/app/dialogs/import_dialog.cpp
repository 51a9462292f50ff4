/*
 * Builds the form that asks for a model's scale, up axis and optional fitted size, and turns the
 * edited form back into ImportOptions. AskImportOptions shows the same form object on each
 * attempt, so after a refused number the user's earlier entries are still there. The caller's
 * options are replaced in one assignment, and only once the whole form reads as valid.
 */
#include "app/dialogs/import_dialog.h"

#include <cstdio>

#include "interchange/import_choices.h"

namespace gv {

namespace {

constexpr const char* UP_GROUP = "Up axis";
constexpr const char* BAD_NUMBER = "The scale and the size must be positive numbers.";
constexpr double DEFAULT_FIT_SIZE = 4;

// "%g" keeps at most six significant digits and drops trailing zeros, so 1.0 shows as "1" and
// 0.0254 as "0.0254".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

DialogField Radio(int id, const char* label, bool checked) {
    DialogField field = MakeField(id, FieldKind::RADIO, label, UP_GROUP);
    field.checked = checked;
    return field;
}

}  // namespace

DialogForm ImportDialogForm(const ImportOptions& options) {
    DialogForm form;
    form.caption = "Import model";
    form.fields = {
        EditField(ID_IMPORT_SCALE, "Scale factor", Number(options.scale)),
        Radio(ID_IMPORT_Y_UP, "Y up", options.up == UpAxis::Y),
        Radio(ID_IMPORT_Z_UP, "Z up", options.up == UpAxis::Z),
        CheckField(ID_IMPORT_FIT, "Fit to size", options.fitSize > 0),
        EditField(ID_IMPORT_SIZE, "Longest side", Number(options.fitSize > 0 ? options.fitSize : DEFAULT_FIT_SIZE)),
    };
    AddOkCancel(form);
    return form;
}

std::optional<ImportOptions> ImportOptionsOfForm(const DialogForm& form) {
    ImportOptions options;
    const auto scale = ParsePositive(TextOf(form, ID_IMPORT_SCALE));
    if (!scale) return std::nullopt;
    options.scale = *scale;
    options.up = CheckedOf(form, ID_IMPORT_Z_UP) ? UpAxis::Z : UpAxis::Y;
    // The size is read only while the box is ticked, so a bad number in the unused field does not
    // hold up the import.
    if (CheckedOf(form, ID_IMPORT_FIT)) {
        const auto size = ParsePositive(TextOf(form, ID_IMPORT_SIZE));
        if (!size) return std::nullopt;
        options.fitSize = *size;
    }
    return options;
}

bool AskImportOptions(Platform& platform, ImportOptions& options) {
    DialogForm form = ImportDialogForm(options);
    for (;;) {
        if (!platform.RunDialog(form)) return false;
        if (const auto chosen = ImportOptionsOfForm(form)) {
            options = *chosen;
            return true;
        }
        platform.ShowMessage(BAD_NUMBER, MessageIcon::None);
    }
}

}  // namespace gv
