#pragma once
#include <QCursor>
#include <QMessageBox>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/platform.h"
#include "app/qt/deadline_wait.h"
#include "app/qt/editor_windows.h"
#include "app/qt/form_dialog.h"
#include "app/qt/menu_bar.h"

namespace gv {

struct Shell;

// The platform on Qt Widgets: the two windows, their menus, the dialogs, the
// clipboard and the event pump.
class QtPlatform : public Platform {
public:
    // Runs a message box and returns the button pressed; tests answer here.
    using BoxRunner = std::function<int(QMessageBox&)>;

    QtPlatform();
    ~QtPlatform() override;

    // Makes both windows at the client sizes of the settings, the texture
    // window to the right of the main window, and shows them; on a first
    // start the main window at the top left of the available screen.
    void CreateWindows(Shell& shell, bool firstStart = false);
    // Closes every modeless dialog without telling its handlers; before the
    // shell they refer to goes.
    void CloseDialogs();
    MainWindow& Main() { return *mainWindow; }
    TextureWindow& Texture() { return *textureWindow; }
    TargetWidget& Target(int window);
    const MenuBar& Menus() const { return menus; }

    BoxRunner runBox;

    bool WaitAndDispatch(std::optional<std::chrono::steady_clock::time_point> deadline) override;
    std::chrono::steady_clock::time_point Now() override;
    void Present(int window, const uint32_t* pixels, int width, int height, ThreadPool* threads) override;
    void SetTitle(int window, const std::string& title) override;
    void ResizeClient(int window, int width, int height) override;
    void ShowMessage(const std::string& text, MessageIcon icon) override;
    bool AskYesNo(int window, const std::string& text, const std::string& caption) override;
    SaveAnswer AskSaveChanges(int window, const std::string& text) override;
    std::optional<FileChoice> ChooseFile(const FileDialogRequest& request) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial, std::array<uint32_t, 16>& customColors) override;
    bool RunDialog(DialogForm& form) override;
    void ShowDialog(DialogForm form) override;
    void RefreshDialogs() override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    void Beep() override;
    void SetChecked(int commandId, bool on) override;
    void SetSubmenuChecked(const std::string& menuPlace, bool on) override;
    void SetEnabled(int commandId, bool on) override;
    void SetItemText(int commandId, const std::string& text) override;
    std::optional<KeyBindings> EditShortcuts(const KeyBindings& current) override;
    void SetShortcuts(const KeyBindings& bindings) override;
    std::string StateFolder() override;
    ScreenArea AvailableScreen() override;
    void SetCursor(int interactionMode) override;
    void SetScrollBars(const ScrollBarState& bars) override;
    void SetStatusText(int window, const std::string& text) override;

private:
    QWidget* Window(int window);

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<TextureWindow> textureWindow;
    MenuBar menus;
    std::array<QCursor, 16> cursors;
    std::vector<QPointer<FormDialog>> modelessDialogs;  // a closed one is gone
    DeadlineWait wait;
};

}  // namespace gv
