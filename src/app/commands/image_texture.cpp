/*
 * Replaces the texture with a palettised image, in two stages: OpenImageAsTexture checks the file
 * kind and unsaved changes, then ReplaceTextureByImage reads, asks and converts. Every step that
 * can fail or be cancelled comes before the first change to the editor.
 */
#include "app/commands/image_texture.h"

#include "app/change_tracking.h"
#include "app/commands/unsaved_changes.h"
#include "app/dialogs/image_palette_dialog.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/undo_history.h"
#include "formats/file_names.h"
#include "interchange/image_conversion.h"
#include "model/message_texts.h"
#include "texture/texture_document.h"

namespace gv {

bool OpenImageAsTexture(Shell& shell, const std::string& path, int window, const std::string& texturePath) {
    const auto kind = ImageFileKindOfFile(path);
    if (!kind) {
        shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        return false;
    }
    // The order matters: the user is asked about unsaved changes first, and a refusal means the
    // image is not even read.
    return MayDiscard(shell, TEXTURE_DOCUMENT, window) && ReplaceTextureByImage(shell, path, *kind, texturePath);
}

bool ReplaceTextureByImage(Shell& shell, const std::string& path, ImageFileKind kind, const std::string& texturePath) {
    Editor& editor = shell.editor;
    const auto image = ReadImageFile(path, kind, shell.messages);
    if (!image) return false;
    const auto options = AskPalettiseOptions(shell, *image, editor.texture.palette);
    if (!options) return false;
    // The conversion finishes, reading the current palette, before TakeLoadedImage starts on the
    // texture that owns it.
    TakeLoadedImage(PalettiseImage(*image, *options, editor.texture.palette), editor.texture, editor.textureView);
    editor.texturePath = texturePath.empty() ? ConvertedImagePath(path, TextureKind::PCX) : texturePath;
    editor.textureExt = LowerExtension(editor.texturePath);
    DocumentReplaced(shell, TEXTURE_DOCUMENT);
    // The converted texture has not been written to texturePath, so it must count as unsaved.
    MarkUnsaved(shell.history, TEXTURE_DOCUMENT);
    ShowHistoryState(shell);
    UpdateScrollBars(shell);
    ShowTextureWindowTitle(shell);
    editor.redrawPending = true;
    return true;
}

}  // namespace gv
