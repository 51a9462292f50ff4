#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/dialog_form.h"
#include "app/key_bindings.h"

namespace gv {

class ThreadPool;

inline constexpr int MAIN_WINDOW = 0;
inline constexpr int TEXTURE_WINDOW = 1;

// File dialog flags, as the dialog descriptions give them.
inline constexpr uint32_t OPEN_FLAGS = 0x1800;  // the path and the file must exist
inline constexpr uint32_t SAVE_FLAGS = 0x806;   // confirm overwriting, no read-only box, the path must exist

struct FileFilter {
    std::string label;     // what the dialog shows: "GEO Files (*.geo)"
    std::string patterns;  // separated by ';': "*.pcx;*.acx"
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;  // 1-based, selected when the dialog opens
    uint32_t flags = OPEN_FLAGS;
    std::string initialDir;
    std::string initialPath;
    std::string defaultExtension;  // added when the user types a name without one
};

struct FileChoice {
    std::string path;     // as chosen; its case is kept
    int filterIndex = 1;  // the filter the user left selected, 1-based
};

// Ranges 0..max and positions of the texture window's scroll bars; a bar with
// range 0..0 is hidden.
struct ScrollBarState {
    int maxH = 0, posH = 0;
    int maxV = 0, posV = 0;
    friend bool operator==(const ScrollBarState&, const ScrollBarState&) = default;
};

// A rectangle of the desktop in logical pixels.
struct ScreenArea {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class MessageIcon { None, Error };

// The answers to "Save changes to <file name>?".
enum class SaveAnswer { Save, Discard, Cancel };

// What the editor needs of the windowing system. The Qt layer implements it;
// tests implement it with a script. Window numbers are MAIN_WINDOW and
// TEXTURE_WINDOW; colours handed to the colour chooser are 0x00BBGGRR.
class Platform {
public:
    virtual ~Platform() = default;

    // Blocks until input arrives or, given a deadline, until that passes, then
    // handles every event that is waiting. False when the deadline alone woke it.
    virtual bool WaitAndDispatch(std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
    // The clock the deadlines are on.
    virtual std::chrono::steady_clock::time_point Now() = 0;
    // Shows a W x H picture of 0x00RRGGBB pixels, rows top-down. The pixels
    // are not copied: they must stay valid until the next Present to that
    // window or its next resize. The frame's threads, when given, may copy
    // them to the screen while no frame is being drawn.
    virtual void Present(int window, const uint32_t* pixels, int width, int height, ThreadPool* threads) = 0;
    virtual void SetTitle(int window, const std::string& title) = 0;
    // Gives a window this client size, keeping its top-left corner; the
    // window then reports the resize as it reports one by the user.
    virtual void ResizeClient(int window, int width, int height) = 0;

    // A modal box with the program title as caption and an OK button.
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    // A modal Yes/No question with the question icon, owned by `window`.
    virtual bool AskYesNo(int window, const std::string& text, const std::string& caption) = 0;
    // Save, Discard and Cancel, with Save the default and Escape Cancel.
    virtual SaveAnswer AskSaveChanges(int window, const std::string& text) = 0;
    // Nothing when the user cancels.
    virtual std::optional<FileChoice> ChooseFile(const FileDialogRequest& request) = 0;
    // Starts from `initial`; the 16 custom colours are shown and given back
    // as the user left them. Nothing when the user cancels.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial, std::array<uint32_t, 16>& customColors) = 0;
    // A modal dialog owned by the main window; the fields come back as the
    // user left them. True when it was closed with OK.
    virtual bool RunDialog(DialogForm& form) = 0;
    // A modeless dialog beside the windows, served by the main loop's pump;
    // it lives until its onEvent returns true.
    virtual void ShowDialog(DialogForm form) = 0;
    // After a change of a document: every open modeless dialog with an
    // onRefresh refills its fields and shows them.
    virtual void RefreshDialogs() {}

    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void Beep() = 0;  // the question beep

    // Menu state, by command identifier; a submenu's own item by its menu
    // place ("&Edit>Create").
    virtual void SetChecked(int commandId, bool on) = 0;
    virtual void SetSubmenuChecked(const std::string& menuPlace, bool on) = 0;
    virtual void SetEnabled(int commandId, bool on) = 0;
    // Replaces an item's text (with its & mnemonic); an empty text hides it.
    virtual void SetItemText(int commandId, const std::string& text) = 0;
    // The cursor of both windows: the picture of an interaction mode.
    virtual void SetCursor(int interactionMode) = 0;
    virtual void SetScrollBars(const ScrollBarState& bars) = 0;
    // The line of text under a window's client area.
    virtual void SetStatusText(int window, const std::string& text) = 0;

    // The keyboard shortcuts dialog, starting from `current`; the keys as the
    // user left them on OK, nothing on Cancel.
    virtual std::optional<KeyBindings> EditShortcuts(const KeyBindings& current) = 0;
    // The menus and the shortcuts of both windows take these keys.
    virtual void SetShortcuts(const KeyBindings& bindings) = 0;
    // The available part (without panels and docks) of the screen the
    // windows open on.
    virtual ScreenArea AvailableScreen() = 0;

    // The folder of the user's own state, where recovery copies go; empty
    // when there is none.
    virtual std::string StateFolder() = 0;
};

}  // namespace gv
