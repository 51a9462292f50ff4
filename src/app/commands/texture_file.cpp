#include <optional>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/commands/file_changes.h"
#include "app/commands/file_dialogs.h"
#include "app/commands/image_texture.h"
#include "app/commands/recent_files.h"
#include "app/commands/unsaved_changes.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "formats/file_names.h"
#include "interchange/image_conversion.h"
#include "interchange/png_file_writer.h"
#include "model/message_texts.h"
#include "texture/texture_document.h"

namespace gv {

namespace {

constexpr const char* NEW_TEXTURE_PATH = "new.pcx";

// The format a texture is written in, by extension: .acx is read but never
// written.
std::optional<TextureKind> WritableKind(const std::string& extension) {
    if (extension == "pcx") return TextureKind::PCX;
    if (extension == "bmx") return TextureKind::BMX;
    return std::nullopt;
}

// An 8-bit PNG holds all of the texture (palette and indices), so it is a
// save like the game's formats.
bool WriteTextureAs(const std::string& path, const std::string& extension, const TextureImage& texture,
                      Messages& messages) {
    if (extension == "png") return WritePalettedPng(path, texture, messages);
    return SaveTexture(*WritableKind(extension), path, texture, messages);
}

bool WriteTexture(Shell& shell, int window) {
    Editor& editor = shell.editor;
    if (!WritableKind(editor.textureExt) && editor.textureExt != "png") {
        shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
        return false;
    }
    if (!MayOverwrite(shell, window, editor.texturePath) ||
        !WriteTextureAs(editor.texturePath, editor.textureExt, editor.texture, shell.messages))
        return false;
    DocumentSaved(shell, TEXTURE_DOCUMENT);
    NoteFile(shell, editor.texturePath);
    NoteRecentFile(shell, editor.texturePath);
    return true;
}

// The loader tells PCX from BMX by the contents; the name only has to be one
// of the texture or image extensions. An image, told by its first bytes,
// becomes a texture of its own name with .pcx.
void OpenTextureFile(Shell& shell, int window) {
    if (!MayDiscard(shell, TEXTURE_DOCUMENT, window)) return;
    Editor& editor = shell.editor;
    const TextureFileName previous(editor);
    if (!ChooseTextureFile(shell, FileDialogKind::Open, "Open Texture")) return;
    const std::string& extension = editor.textureExt;
    const bool readable =
        extension == "pcx" || extension == "acx" || extension == "bmx" || IsImageExtension(extension);
    if (!readable) shell.messages.ShowMessage(text::UNSUPPORTED_FILE_TYPE);
    const auto image = readable ? ImageFileKindOfFile(editor.texturePath) : std::nullopt;
    if (image) {
        if (!ReplaceTextureByImage(shell, editor.texturePath, *image)) previous.Restore(editor);
    } else if (readable && OpenTexture(editor.texturePath, editor.texture, editor.textureView, shell.messages)) {
        DocumentReplaced(shell, TEXTURE_DOCUMENT);
        UpdateScrollBars(shell);
        NoteFile(shell, editor.texturePath);
        NoteRecentFile(shell, editor.texturePath);
    } else
        previous.Restore(editor);
    ShowTextureWindowTitle(shell);
}

// No dialog: the current file in the format its extension names, once a
// texture dialog has recorded one (New Texture may have renamed the file).
void SaveTextureFile(Shell& shell, int window) {
    Editor& editor = shell.editor;
    if (!editor.textureExt.empty()) editor.textureExt = LowerExtension(editor.texturePath);
    WriteTexture(shell, window);
}

void SaveTextureFileAs(Shell& shell, int window) {
    Editor& editor = shell.editor;
    const TextureFileName previous(editor);
    if (!ChooseTextureFile(shell, FileDialogKind::Save, "Save Texture As")) return;
    if (!WriteTexture(shell, window)) previous.Restore(editor);
    ShowTextureWindowTitle(shell);
}

void NewTextureFile(Shell& shell, int window) {
    if (!MayDiscard(shell, TEXTURE_DOCUMENT, window)) return;
    Editor& editor = shell.editor;
    NewTexture(editor.texture, editor.textureView, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
    editor.texturePath = NEW_TEXTURE_PATH;
    DocumentReplaced(shell, TEXTURE_DOCUMENT);
    UpdateScrollBars(shell);
    ShowTextureWindowTitle(shell);
}

}  // namespace

void InstallTextureFileCommands(Shell& shell) {
    SetCommand(shell, CMD_NEW_TEXTURE, NewTextureFile);
    SetCommand(shell, CMD_OPEN_TEXTURE, OpenTextureFile);
    SetCommand(shell, CMD_SAVE_TEXTURE, SaveTextureFile);
    SetCommand(shell, CMD_SAVE_TEXTURE_AS, SaveTextureFileAs);
}

}  // namespace gv
