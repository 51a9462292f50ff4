#pragma once
#include <string>

#include "interchange/import_choices.h"

namespace gv {

// The import dialog's last choices, read from the editor's settings file
// (~/.config/Taldreth/Editor.conf, or under XDG_CONFIG_HOME) without the
// toolkit; the defaults where the file or a value is missing or unsound.
ImportChoiceWords RememberedImportChoices();

// The same from the text of such a file.
ImportChoiceWords ImportChoicesInSettingsText(const std::string& text);

}  // namespace gv
