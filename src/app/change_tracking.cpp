/*
 * Keeps the window titles and the Undo and Redo menu items in step with the undo history.
 * Recording, replacing, saving and moving all go to the history first, and ShowHistoryState then
 * rebuilds the menu texts and both titles from what it reports. Undo and redo also repair the
 * editor state that depended on the documents as they were before the move.
 */
#include "app/change_tracking.h"

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/mode_items.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/window_titles.h"
#include "texture/texture_view.h"

namespace gv {

namespace {

constexpr const char* UNSAVED_MARK = " *";

// The main window stands for two documents, so an unsaved object or an unsaved vehicle is enough
// to mark it.
bool WindowUnsaved(const Shell& shell, int window) {
    if (window == TEXTURE_WINDOW) return HasUnsavedChanges(shell, TEXTURE_DOCUMENT);
    return HasUnsavedChanges(shell, OBJECT_DOCUMENT) || HasUnsavedChanges(shell, VEHICLE_DOCUMENT);
}

void ShowTitle(Shell& shell, int window) {
    std::string title = shell.titles[window];
    if (WindowUnsaved(shell, window)) title += UNSAVED_MARK;
    shell.platform.SetTitle(window, title);
}

// The item's text in the menu, followed by what it would undo or redo.
void ShowHistoryItem(Shell& shell, int id, const std::string* name) {
    const std::string verb = FindCommand(id)->text;
    // A null name means there is no step to move to: the item then shows its plain verb and is
    // disabled.
    shell.platform.SetItemText(id, name ? verb + " " + *name : verb);
    shell.platform.SetEnabled(id, name != nullptr);
}

// Undo and Redo change the documents behind the views' backs; a texture of
// another size is shown whole.
void AfterHistoryMove(Shell& shell, int32_t textureWidth, int32_t textureHeight) {
    Editor& editor = shell.editor;
    editor.redrawPending = true;
    // A tool gesture that was under way began on the earlier documents, so it starts over.
    editor.toolStep = 0;
    // A restored face stream may meet a selection made after its step.
    countFaces(editor.object, shell.messages);
    if (editor.texture.width != textureWidth || editor.texture.height != textureHeight)
        ShowWholeTexture(editor.textureView, editor.texture);
    UpdateScrollBars(shell);
    ShowHistoryState(shell);
}

// A change not yet recorded becomes a step first (so Redo then has nothing
// left to redo).
bool MoveThroughHistory(Shell& shell, bool (*move)(UndoHistory&, const DocumentRecords&)) {
    RecordStep(shell.history, LiveDocuments(shell), GestureName(shell.editor));
    const TextureImage& texture = shell.editor.texture;
    // The size is copied before the move, because the reference would show the restored texture
    // afterwards.
    const int32_t width = texture.width, height = texture.height;
    if (!move(shell.history, LiveDocuments(shell))) {
        // Even a failed move needs the refresh, since RecordStep above may just have added a step.
        ShowHistoryState(shell);
        return false;
    }
    AfterHistoryMove(shell, width, height);
    return true;
}

}  // namespace

// The history both reads the live documents and restores them through this bundle.
DocumentRecords LiveDocuments(Shell& shell) {
    return {shell.editor.object, shell.editor.texture, shell.editor.vehicle};
}

void RecordChange(Shell& shell, const std::string& name) {
    // The menu and titles are refreshed only when RecordStep reports a new step.
    if (RecordStep(shell.history, LiveDocuments(shell), name)) ShowHistoryState(shell);
}

bool UndoChange(Shell& shell) { return MoveThroughHistory(shell, UndoLastStep); }
bool RedoChange(Shell& shell) { return MoveThroughHistory(shell, RedoNextStep); }

void DocumentReplaced(Shell& shell, DocumentKind document) {
    ForgetDocument(shell.history, LiveDocuments(shell), document);
    ShowHistoryState(shell);
}

void DocumentSaved(Shell& shell, DocumentKind document) {
    MarkSaved(shell.history, document);
    ShowHistoryState(shell);
}

bool HasUnsavedChanges(const Shell& shell, DocumentKind document) { return IsUnsaved(shell.history, document); }

void SetWindowTitle(Shell& shell, int window, const std::string& title) {
    // The bare title is stored, so ShowTitle can add or leave out the unsaved mark each time
    // without it piling up.
    shell.titles[window] = title;
    ShowTitle(shell, window);
}

void ShowTextureWindowTitle(Shell& shell) {
    const Editor& editor = shell.editor;
    SetWindowTitle(shell, TEXTURE_WINDOW,
                   TextureWindowTitle(editor.texturePath, editor.settings.texClientWidth,
                                      editor.settings.texClientHeight));
}

void ShowHistoryState(Shell& shell) {
    ShowHistoryItem(shell, CMD_UNDO, UndoName(shell.history));
    ShowHistoryItem(shell, CMD_REDO, RedoName(shell.history));
    ShowTitle(shell, MAIN_WINDOW);
    ShowTitle(shell, TEXTURE_WINDOW);
    shell.platform.RefreshDialogs();
}

std::string GestureName(const Editor& editor) {
    return CommandName(ModeCommand(editor.interactionMode, editor.toolVariant));
}

// Turns a menu text into a plain name by dropping each '&' and one trailing "...", so "&Open..."
// would become "Open". An id without a command row gives an empty name.
std::string CommandName(int id) {
    const CommandRow* row = FindCommand(id);
    std::string name;
    for (const char* c = row ? row->text : ""; *c; ++c)
        if (*c != '&') name.push_back(*c);
    if (name.size() >= 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
    return name;
}

}  // namespace gv
