#pragma once
#include <optional>

#include "app/dialog_form.h"
#include "app/platform.h"
#include "interchange/model_conversion.h"

namespace gv {

// The import dialog of a model of another tool: scale factor, the axis that
// is up in the model, and "Fit to size" with the longest side in object units.
inline constexpr int ID_IMPORT_SCALE = 101;
inline constexpr int ID_IMPORT_Y_UP = 102;
inline constexpr int ID_IMPORT_Z_UP = 103;
inline constexpr int ID_IMPORT_FIT = 104;
inline constexpr int ID_IMPORT_SIZE = 105;

DialogForm ImportDialogForm(const ImportOptions& options);

// The choices the form holds; nothing while a number in it is not positive.
std::optional<ImportOptions> ImportOptionsOfForm(const DialogForm& form);

// Shows the dialog until its numbers are sound (saying so otherwise); false,
// `options` unchanged, when the user cancels.
bool AskImportOptions(Platform& platform, ImportOptions& options);

}  // namespace gv
