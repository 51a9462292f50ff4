/*
 * Finds the editor's settings file, reads it whole and picks out three import choices line by
 * line. Each value starts at its default and is replaced by a valid line, so a later valid line
 * for the same key wins.
 */
#include "app/cli/remembered_import_choices.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gv {

namespace {

std::string SettingsFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::string(config) + "/Taldreth/Editor.conf";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/Taldreth/Editor.conf";
}

void ReadWord(const std::string& line, const std::string& key, int32_t low, int32_t high, int32_t& field) {
    if (line.rfind(key + "=", 0) != 0) return;
    char* end = nullptr;
    const std::string value = line.substr(key.size() + 1);
    const long long number = std::strtoll(value.c_str(), &end, 10);
    // The number must fill the rest of the line and lie in range; "12x" leaves the field as it
    // was. A number too large for strtoll is clamped to the limit of long long, which the range
    // test then refuses.
    if (!value.empty() && *end == '\0' && number >= low && number <= high) field = static_cast<int32_t>(number);
}

}  // namespace

ImportChoiceWords ImportChoicesInSettingsText(const std::string& text) {
    ImportChoiceWords words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ReadWord(line, "Import_Scale", 1, MAX_IMPORT_MILLI, words.scaleMilli);
        ReadWord(line, "Import_Up", 0, 1, words.up);
        ReadWord(line, "Import_Fit", 0, MAX_IMPORT_MILLI, words.fitMilli);
    }
    return words;
}

ImportChoiceWords RememberedImportChoices() {
    std::ifstream file(SettingsFilePath());
    std::stringstream text;
    // A file that did not open adds no text, so the defaults are returned.
    text << file.rdbuf();
    return ImportChoicesInSettingsText(text.str());
}

}  // namespace gv
