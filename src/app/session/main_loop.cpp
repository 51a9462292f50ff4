#include "app/session/main_loop.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/change_tracking.h"
#include "app/command_ids.h"
#include "app/commands/check_marks.h"
#include "app/commands/file_changes.h"
#include "app/commands/image_texture.h"
#include "app/commands/recent_files.h"
#include "app/session/status_bars.h"
#include "app/frame_drawing.h"
#include "app/mode_items.h"
#include "app/recovery.h"
#include "app/settings_saving.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/undo_history.h"
#include "app/tools/pointer_gestures.h"
#include "app/tools/texture_window_keys.h"
#include "app/tools/view_navigation.h"
#include "app/tools/window_tools.h"
#include "app/window_titles.h"
#include "formats/file_names.h"
#include "formats/object_formats.h"
#include "interchange/image_conversion.h"
#include "texture/texture_document.h"
#include "vehicle/vehicle_files.h"
#include "view/frame_all.h"

namespace gv {

namespace {

// Read by its extension as Open Object does, and as GEO when the extension
// names no object format; Save Object then writes the format that was read.
void OpenStartObject(Shell& shell, const std::string& path) {
    Editor& editor = shell.editor;
    std::string extension = ObjectFormatForPath(path).extension;
    // A model of another tool is read by its own file type.
    if (const ObjectFileType* own = shell.objectFiles.Find(LowerExtension(path)); own && own->load)
        extension = LowerExtension(path);
    const ObjectFileType* type = shell.objectFiles.Find(extension);
    if (!type || !type->load || !type->load(path, LoadMode::Open, editor, shell.messages)) return;
    editor.objectExt = extension;
    NoteFile(shell, path);
    NoteRecentFile(shell, path);
}

void OpenStartVehicle(Shell& shell, const std::string& path) {
    if (OpenVehicle(path, shell.editor.vehicle, shell.messages) != VehicleFileResult::LOADED) return;
    NoteFiles(shell, VehicleFilesOf(path));
    NoteRecentFile(shell, path);
}

// The texture keeps no extension: only a file chosen in a texture dialog is
// ever saved over. An image becomes an unsaved texture as Open Texture makes it.
void OpenStartTexture(Shell& shell, const std::string& path) {
    Editor& editor = shell.editor;
    if (const auto image = ImageFileKindOfFile(path)) {
        if (ReplaceTextureByImage(shell, path, *image)) NoteRecentFile(shell, path);
        return;
    }
    if (!OpenTexture(path, editor.texture, editor.textureView, shell.messages)) return;
    NoteFile(shell, path);
    NoteRecentFile(shell, path);
}

// The texture named is opened after the object, whose import may already
// have offered its own image as the texture.
void StartDocuments(Shell& shell, const StartupFiles& files) {
    Editor& editor = shell.editor;
    editor.textureView = {};
    resetObject(editor.object);
    NewVehicle(editor.vehicle);
    NewTexture(editor.texture, editor.textureView, DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
    if (!files.objectPath.empty()) OpenStartObject(shell, files.objectPath);
    if (!files.texturePath.empty()) OpenStartTexture(shell, files.texturePath);
    if (!files.vehiclePath.empty()) OpenStartVehicle(shell, files.vehiclePath);
    refreshObject(editor.object, shell.messages);
}

// The history starts at what was opened; a document made from another file
// (an image made a texture) stays unsaved.
void StartHistory(Shell& shell) {
    std::array<bool, DOCUMENT_KINDS> unsaved{};
    for (int d = 0; d < DOCUMENT_KINDS; ++d) unsaved[d] = HasUnsavedChanges(shell, DocumentKind(d));
    ResetHistory(shell.history, LiveDocuments(shell));
    for (int d = 0; d < DOCUMENT_KINDS; ++d)
        if (unsaved[d]) MarkUnsaved(shell.history, DocumentKind(d));
}

// What the start opened is seen three-quarters from above through the
// start-up lens, and framed; with nothing to frame the camera stays as the
// editor starts.
void ViewStartDocuments(Editor& editor) {
    Camera camera = editor.camera;
    camera.cameraYaw = THREE_QUARTER_YAW;
    camera.cameraPitch = THREE_QUARTER_PITCH;
    const Settings& settings = editor.settings;
    if (FrameAll(camera, editor.object, editor.vehicle, settings.mainClientWidth, settings.mainClientHeight) ==
        FrameResult::FRAMED)
        editor.camera = camera;
}

constexpr uint32_t HELD_BUTTONS = BUTTON_LEFT | BUTTON_RIGHT | BUTTON_MIDDLE;

// A tool's gesture is one step from press to release; keys act a turn at a time.
bool GestureEnded(const InputState& input) {
    if (input.mouseButtons & HELD_BUTTONS) return false;
    if (input.prevButtons & HELD_BUTTONS) return true;
    return std::any_of(input.keyState.begin(), input.keyState.end(), [](uint8_t state) { return state != 0; });
}

// A line, a triangle or a weld is one gesture from its first pick to its
// last: its step gives back the selection from before the marks of the picks.
bool PicksPending(const Editor& editor) {
    const int command = ModeCommand(editor.interactionMode, editor.toolVariant);
    const bool picking = command == CMD_CREATE_LINE || command == CMD_CREATE_FACE || command == CMD_OBJECT_WELD;
    return picking && editor.toolStep > 0;
}

void RecordGesture(Shell& shell) {
    const Editor& editor = shell.editor;
    if (GestureEnded(editor.input) && !PicksPending(editor)) RecordChange(shell, GestureName(editor));
}

// What is kept outside the documents' history: the recovery copies and the settings.
void KeepUnsavedState(Shell& shell) {
    KeepRecoveryCopies(shell);
    KeepSettingsSaved(shell);
}

using TimePoint = std::chrono::steady_clock::time_point;

std::optional<TimePoint> Earliest(std::optional<TimePoint> p, std::optional<TimePoint> q) {
    if (!p || !q) return p ? p : q;
    return std::min(*p, *q);
}

// A playing drop test wakes the loop for its frames; paused, it wakes nothing.
std::optional<TimePoint> NextWake(Shell& shell) {
    const auto frame = shell.dropPreview ? NextDropFrame(*shell.dropPreview) : std::nullopt;
    return Earliest(Earliest(RecoveryCopyDue(shell), SettingsSaveDue(shell)), frame);
}

void AdvanceDropTest(Shell& shell) {
    if (shell.dropPreview && AdvanceDropPreview(*shell.dropPreview, shell.platform.Now()))
        shell.editor.redrawPending = true;
}

void ComposeIfPending(Shell& shell) {
    if (!shell.editor.redrawPending) return;
    ComposeFrame(shell);
    shell.editor.redrawPending = false;
}

// Sleeps until input arrives; when a copy, the settings or a frame of the
// drop test are due first, they are done on time and the sleep goes on.
void WaitForInput(Shell& shell) {
    while (!shell.platform.WaitAndDispatch(NextWake(shell))) {
        KeepUnsavedState(shell);
        AdvanceDropTest(shell);
        ComposeIfPending(shell);
    }
}

void EndTurn(InputState& input) {
    input.prevButtons = input.mouseButtons;
    input.mouseButtons &= ~(DBLCLK_LEFT | DBLCLK_RIGHT);
    input.prevMouseX = input.mouseX;
    input.prevMouseY = input.mouseY;
    input.prevWindow = input.mouseWindow;
}

}  // namespace

void StartEditor(Shell& shell, const StartupFiles& files) {
    Editor& editor = shell.editor;
    editor.objectPath = files.objectPath;
    editor.texturePath = files.texturePath;
    editor.vehiclePath = files.vehiclePath;
    SetWindowTitle(shell, MAIN_WINDOW, MainWindowTitle(editor.objectPath));
    StartDocuments(shell, files);
    StartHistory(shell);
    StartupCamera(editor.camera);
    ViewStartDocuments(editor);
    ShowTextureWindowTitle(shell);
    UpdateScrollBars(shell);
    editor.interactionMode = MODE_SELECT;
    ShowCommandAvailability(shell);
    ShowHistoryState(shell);
    ShowRecentFiles(shell);
    UpdateCheckMarks(shell, true);
    shell.platform.SetCursor(editor.interactionMode);
    OfferRecovery(shell);
}

void ComposeFrame(Shell& shell) {
    DrawBothViews(shell);
    ShowStatus(shell);
    if (shell.dropPreview) shell.platform.SetStatusText(MAIN_WINDOW, DropPreviewStatus(*shell.dropPreview));
}

void RunTurn(Shell& shell) {
    Editor& editor = shell.editor;
    InputState& input = editor.input;
    // On the turn the mouse has moved between windows no tool acts.
    if (input.mouseWindow == input.prevWindow) {
        if (input.mouseWindow == MAIN_WINDOW) {
            // The drop test's pose is not the document: no tool edits what it shows.
            if (!shell.dropPreview) MainWindowTool(shell);
            MainWindowPointerGestures(shell);
            MainWindowKeys(editor);
        } else {
            if (!shell.dropPreview) TextureWindowTool(shell);
            TextureWindowPointerGestures(shell);
            TextureWindowKeys(shell);
        }
    }
    RecordGesture(shell);
    KeepUnsavedState(shell);
    AdvanceDropTest(shell);
    EndTurn(input);
    ComposeIfPending(shell);
}

void RunMainLoop(Shell& shell) {
    ComposeFrame(shell);
    while (!shell.editor.quitRequested) {
        RunTurn(shell);
        if (shell.editor.quitRequested) break;
        WaitForInput(shell);
        ComposeIfPending(shell);
    }
    EndRecovery(shell);
}

}  // namespace gv
