/*
 * Installs the handlers for copying and pasting through the platform's clipboard as text, and for
 * choosing the paint colour.
 */
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/dialogs/colour_chooser.h"
#include "app/shell.h"
#include "edit/clipboard_text.h"
#include "texture/paint_primitives.h"

namespace gv {

namespace {

void CopyVertices(Shell& shell) { shell.platform.SetClipboardText(CopyText(shell.editor.object)); }

void PasteVertices(Shell& shell) {
    PasteText(shell.editor.object, shell.platform.ClipboardText(), shell.messages);
}

// The chooser starts from the paint colour's palette entry and the choice
// becomes the nearest entry.
void ChoosePaintColor(Shell& shell) {
    Editor& editor = shell.editor;
    const auto& palette = editor.texture.palette;
    // The palette holds three bytes per entry, so entry 10 starts at byte 30.
    const size_t entry = size_t{editor.paintColor} * 3;
    // The entry's first byte goes into the lowest bits: bytes 255, 128, 0 give 0x0080FF.
    const uint32_t colorref =
        uint32_t{palette[entry]} | (uint32_t{palette[entry + 1]} << 8) | (uint32_t{palette[entry + 2]} << 16);
    // A chooser that returns nothing leaves the paint colour as it was.
    if (const auto chosen = ChooseColour(shell, colorref))
        editor.paintColor = NearestPaletteEntry(palette, *chosen, ColourForm::COLORREF);
}

}  // namespace

void InstallEditCommands(Shell& shell) {
    SetCommand(shell, CMD_COPY, [](Shell& s, int) { CopyVertices(s); });
    SetCommand(shell, CMD_PASTE, [](Shell& s, int) { PasteVertices(s); });
    SetCommand(shell, CMD_PAINT_COLOR, [](Shell& s, int) { ChoosePaintColor(s); });
}

}  // namespace gv
