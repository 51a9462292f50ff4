#pragma once
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform.h"
#include "app/session/main_loop.h"
#include "app/session/window_events.h"
#include "app/shell.h"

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

    // The user is idle until nextInput: a deadline before it passes without
    // input; otherwise the clock moves on to nextInput and onWait is the input.
    bool WaitAndDispatch(std::optional<std::chrono::steady_clock::time_point> deadline) override {
        ++waits;
        deadlines.push_back(deadline);
        if (deadline && *deadline < nextInput) {
            now = std::max(now, *deadline);
            if (onIdle) onIdle();
            return false;
        }
        now = std::max(now, nextInput);
        if (onWait) onWait();
        return true;
    }
    std::chrono::steady_clock::time_point Now() override { return now; }
    void Present(int window, const uint32_t* pixels, int width, int height, ThreadPool*) override {
        presented[window] = {pixels, width, height};
    }
    void SetTitle(int window, const std::string& title) override { titles[window] = title; }
    // Reports the new size back as a window does.
    void ResizeClient(int window, int width, int height) override {
        if (shell) OnResize(*shell, window, width, height);
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { messages.push_back({text, icon}); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : messages) texts.push_back(message.first);
        return texts;
    }
    bool AskYesNo(int window, const std::string& text, const std::string& caption) override {
        questions.push_back({window, text, caption});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    SaveAnswer AskSaveChanges(int window, const std::string& text) override {
        saveQuestions.push_back({window, text});
        if (saveAnswers.empty()) return SaveAnswer::Discard;
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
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
    bool RunDialog(DialogForm& form) override {
        dialogsRun.push_back(form);
        if (dialogAnswers.empty()) return false;
        const DialogAnswer answer = std::move(dialogAnswers.front());
        dialogAnswers.pop_front();
        return answer(form);
    }
    void ShowDialog(DialogForm form) override { openDialogs.push_back(std::move(form)); }
    void RefreshDialogs() override {
        for (DialogForm& form : openDialogs)
            if (form.onRefresh) form.onRefresh(form);
    }
    // The user acts in open modeless dialog i; true when that closes it. A
    // dialog the action opens is added behind the others.
    bool Act(size_t i, DialogEvent event) {
        DialogForm form = std::move(openDialogs.at(i));
        const bool closed = form.onEvent && form.onEvent(form, event);
        if (closed) {
            openDialogs.erase(openDialogs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            openDialogs[i] = std::move(form);
        }
        return closed;
    }
    void Activate(size_t i) {
        if (openDialogs.at(i).onActivate) openDialogs[i].onActivate(openDialogs[i]);
    }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void Beep() override { ++beeps; }
    void SetChecked(int commandId, bool on) override { checked[commandId] = on; }
    void SetSubmenuChecked(const std::string& menuPlace, bool on) override { submenuChecked[menuPlace] = on; }
    void SetEnabled(int commandId, bool on) override { enabled[commandId] = on; }
    void SetItemText(int commandId, const std::string& text) override { itemTexts[commandId] = text; }
    void SetStatusText(int window, const std::string& text) override { statusTexts[window] = text; }
    std::string StateFolder() override { return stateFolder; }
    ScreenArea AvailableScreen() override { return screen; }
    void SetCursor(int interactionMode) override { cursor = interactionMode; }
    void SetScrollBars(const ScrollBarState& bars) override { scrollBars = bars; }
    std::optional<KeyBindings> EditShortcuts(const KeyBindings& current) override {
        shortcutsShown.push_back(current);
        return shortcutChoice;
    }
    void SetShortcuts(const KeyBindings& bindings) override { shortcutsSet.push_back(bindings); }

    Shell* shell = nullptr;
    std::function<void()> onWait;
    std::function<void()> onIdle;  // while time passes without input: work off the editing thread
    int waits = 0;
    std::vector<std::optional<std::chrono::steady_clock::time_point>> deadlines;  // of each wait
    std::chrono::steady_clock::time_point now{}, nextInput{};

    std::deque<std::optional<FileChoice>> fileChoices;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<bool> answers;
    std::vector<Question> questions;
    std::deque<std::optional<uint32_t>> colorChoices;
    std::vector<uint32_t> colorInitials;
    std::vector<std::array<uint32_t, 16>> customColorsSeen;
    // A modal dialog's answer: changes the fields as the user would and may
    // press its buttons through onEvent; true is OK.
    using DialogAnswer = std::function<bool(DialogForm&)>;
    std::deque<DialogAnswer> dialogAnswers;
    std::vector<DialogForm> dialogsRun;  // each modal dialog as it opened
    std::vector<DialogForm> openDialogs;  // the modeless dialogs still open

    std::vector<std::pair<std::string, MessageIcon>> messages;
    std::map<int, std::string> titles;
    std::map<int, bool> checked;
    std::map<std::string, bool> submenuChecked;
    std::map<int, bool> enabled;
    std::map<int, std::string> itemTexts;
    std::string statusTexts[2];
    std::deque<SaveAnswer> saveAnswers;
    std::vector<std::pair<int, std::string>> saveQuestions;
    std::string stateFolder;  // none: no recovery copies
    ScreenArea screen{0, 0, 1920, 1080};
    int cursor = 0;
    Shown presented[2];
    ScrollBarState scrollBars;
    std::optional<KeyBindings> shortcutChoice;  // what the user leaves in the shortcuts dialog; nothing: Cancel
    std::vector<KeyBindings> shortcutsShown, shortcutsSet;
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
