#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/platform.h"
#include "app/shell.h"
#include "app/window_events.h"

namespace gv::test {

// A platform played from a script: queued file choices, answers and colours,
// and a record of everything the shell showed. Unscripted questions are
// answered No and unscripted dialogs cancelled.
class FakePlatform : public Platform {
public:
    struct Question {
        int window;
        std::string text, caption;
    };
    struct Shown {
        const uint32_t* pixels = nullptr;
        int width = 0, height = 0;
    };

    void WaitAndDispatch() override {
        ++waits;
        if (onWait) onWait();
    }
    void Present(int window, const uint32_t* pixels, int width, int height) override {
        presented[window] = {pixels, width, height};
    }
    void SetTitle(int window, const std::string& title) override { titles[window] = title; }
    // Reports the new size back as a window does.
    void ResizeClient(int window, int width, int height) override {
        if (shell) OnResize(*shell, window, width, height);
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }
    bool AskYesNo(int window, const std::string& text, const std::string& caption) override {
        questions.push_back({window, text, caption});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<FileChoice> ChooseFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (fileChoices.empty()) return std::nullopt;
        auto choice = fileChoices.front();
        fileChoices.pop_front();
        return choice;
    }
    std::optional<uint32_t> ChooseColor(uint32_t initial, std::array<uint32_t, 16>& customColors) override {
        colorInitials.push_back(initial);
        customColorsSeen.push_back(customColors);
        customColors[0] = initial;  // the user keeps the starting colour as a custom one
        if (colorChoices.empty()) return std::nullopt;
        const auto choice = colorChoices.front();
        colorChoices.pop_front();
        return choice;
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void Beep() override { ++beeps; }
    void SetChecked(int commandId, bool on) override { checked[commandId] = on; }
    void SetSubmenuChecked(const std::string& menuPlace, bool on) override { submenuChecked[menuPlace] = on; }
    void SetEnabled(int commandId, bool on) override { enabled[commandId] = on; }
    void SetCursor(int interactionMode) override { cursor = interactionMode; }
    void SetScrollBars(const ScrollBarState& bars) override { scrollBars = bars; }

    Shell* shell = nullptr;
    std::function<void()> onWait;
    int waits = 0;

    std::deque<std::optional<FileChoice>> fileChoices;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<bool> answers;
    std::vector<Question> questions;
    std::deque<std::optional<uint32_t>> colorChoices;
    std::vector<uint32_t> colorInitials;
    std::vector<std::array<uint32_t, 16>> customColorsSeen;

    std::vector<std::pair<std::string, MessageIcon>> messages;
    std::map<int, std::string> titles;
    std::map<int, bool> checked;
    std::map<std::string, bool> submenuChecked;
    std::map<int, bool> enabled;
    int cursor = 0;
    Shown presented[2];
    ScrollBarState scrollBars;
    std::string clipboard;
    int beeps = 0;
};

// An editor on the heap with its shell on a fake platform, started with no files.
struct FakeEditor {
    FakeEditor() : editor(std::make_unique<Editor>()), shell(*editor, platform) {
        platform.shell = &shell;
        StartEditor(shell, StartupFiles{});
    }

    FakePlatform platform;
    std::unique_ptr<Editor> editor;
    Shell shell;
};

}  // namespace gv::test
