/*
 * Turns the editor's mode, tool variant and view settings into check marks on the menu and into a
 * text that names the mode. UpdateCheckMarks and ModeMenuText look the mode up in the same table,
 * so marks and text agree. Setting one item of a group does not clear the others here, so a change
 * of state takes two calls: UpdateCheckMarks with false while the old values still stand, then
 * with true once the new ones are stored. Modes and tool variants count from 1, shading and marker
 * codes from 0.
 */
#include "app/commands/check_marks.h"

#include <array>
#include <span>
#include <variant>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mode_items.h"
#include "app/shell.h"

namespace gv {

namespace {

// An item of the Edit menu: a command or a submenu's own item.
using EditItem = std::variant<int, const char*>;

// The Edit menu's items by mode, from Select (1) to Shadow (11).
const std::array<EditItem, 11> MODE_ITEMS = {
    CMD_MODE_SELECT,  CMD_MODE_MOVE_TEXTURE, CMD_MODE_ZOOM_TEXTURE, CMD_MODE_ROTATE_TEXTURE,
    CMD_MODE_SELECT_3D, CMD_MODE_PAINT,      "&Edit>Create",        CMD_MODE_FLATTEN,
    "&Edit>&Vehicle", "&Edit>&Object",       CMD_MODE_SHADOW,
};

// The stored shading code is the index into this list, so the order of the entries gives the
// setting its meaning: a shadeSelected of 2 marks CMD_SELECTED_GOURAUD.
constexpr int SELECTED_ITEMS[] = {CMD_SELECTED_WIREFRAME, CMD_SELECTED_FLAT, CMD_SELECTED_GOURAUD,
                                  CMD_SELECTED_TEXTURED, CMD_SELECTED_GOURAUD_TEXTURED};
constexpr int UNSELECTED_ITEMS[] = {CMD_UNSELECTED_WIREFRAME, CMD_UNSELECTED_FLAT, CMD_UNSELECTED_GOURAUD,
                                    CMD_UNSELECTED_TEXTURED, CMD_UNSELECTED_GOURAUD_TEXTURED};
constexpr int MARKER_ITEMS[] = {CMD_MARKER_NONE, CMD_MARKER_DOT, CMD_MARKER_PLUS, CMD_MARKER_CROSS};

// The item at a position of a radio-like group; a code outside the group
// marks nothing.
void MarkPosition(Platform& platform, std::span<const int> items, int position, bool on) {
    if (position >= 0 && position < static_cast<int>(items.size())) platform.SetChecked(items[position], on);
}

// A mode with a submenu gets two marks, one on the submenu's own item and one on the variant
// inside it. Mode 7, for example, gives position 6, the Create submenu.
void MarkMode(Shell& shell, bool on) {
    const Editor& editor = shell.editor;
    const int position = editor.interactionMode - 1;
    if (position >= 0 && position < static_cast<int>(MODE_ITEMS.size())) {
        const EditItem& item = MODE_ITEMS[position];
        if (const int* id = std::get_if<int>(&item)) shell.platform.SetChecked(*id, on);
        else shell.platform.SetSubmenuChecked(std::get<const char*>(item), on);
    }
    // A toolVariant of 0 becomes -1 here, which MarkPosition ignores, so no variant is marked.
    const int variant = editor.toolVariant - 1;
    if (editor.interactionMode == MODE_CREATE) MarkPosition(shell.platform, CREATE_ITEMS, variant, on);
    if (editor.interactionMode == MODE_VEHICLE) MarkPosition(shell.platform, VEHICLE_ITEMS, variant, on);
    if (editor.interactionMode == MODE_OBJECT) MarkPosition(shell.platform, OBJECT_ITEMS, variant, on);
}

void MarkToggles(Shell& shell) {
    const ViewSettings& view = shell.editor.settings.view;
    const std::pair<int, int32_t> toggles[] = {
        {CMD_CULLING, view.culling},         {CMD_GRID, view.drawGrid},   {CMD_NORMALS, view.drawNormals},
        {CMD_REL_VERTICES, view.drawRelVertices}, {CMD_LINKS, view.drawLinks},
        {CMD_ATOM_FACES, view.drawAtomFaces}, {CMD_SCROLL_BARS, view.drawScrollBars},
        {CMD_SHOW_BINDINGS, view.drawBindings},
    };
    // Only a positive flag shows as checked; zero and negative values both clear the mark.
    for (const auto& [id, flag] : toggles) shell.platform.SetChecked(id, flag > 0);
}

std::string WithoutMnemonics(std::string text) {
    std::erase(text, '&');
    return text;
}

std::string ItemText(std::span<const int> items, int position) {
    if (position < 0 || position >= static_cast<int>(items.size())) return {};
    // FindCommand returns null for an id without a row, so each id in these lists must have one in
    // the command table.
    return WithoutMnemonics(FindCommand(items[position])->text);
}

}  // namespace

std::string ModeMenuText(const Editor& editor) {
    const int position = editor.interactionMode - 1;
    if (position < 0 || position >= static_cast<int>(MODE_ITEMS.size())) return {};
    const EditItem& item = MODE_ITEMS[position];
    if (const int* id = std::get_if<int>(&item)) return WithoutMnemonics(FindCommand(*id)->text);
    // From here the mode is a submenu. For "&Edit>&Vehicle" the last title gives "Vehicle", and a
    // valid variant adds " > " and its item's text; a variant outside the list leaves the title
    // alone.
    const int variant = editor.toolVariant - 1;
    std::string text;
    if (editor.interactionMode == MODE_CREATE) text = ItemText(CREATE_ITEMS, variant);
    if (editor.interactionMode == MODE_VEHICLE) text = ItemText(VEHICLE_ITEMS, variant);
    if (editor.interactionMode == MODE_OBJECT) text = ItemText(OBJECT_ITEMS, variant);
    const std::string menu = WithoutMnemonics(LastTitle(std::get<const char*>(item)));
    return text.empty() ? menu : menu + " > " + text;
}

void UpdateCheckMarks(Shell& shell, bool on) {
    MarkMode(shell, on);
    const ViewSettings& view = shell.editor.settings.view;
    MarkPosition(shell.platform, SELECTED_ITEMS, view.shadeSelected, on);
    MarkPosition(shell.platform, UNSELECTED_ITEMS, view.shadeUnselected, on);
    MarkPosition(shell.platform, MARKER_ITEMS, view.vertexMarker, on);
    MarkToggles(shell);
}

}  // namespace gv
