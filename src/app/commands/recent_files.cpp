/*
 * Keeps the recent files list in the editor settings, newest first, and mirrors it in a fixed row
 * of menu items. The functions that change the list call ShowRecentFiles afterwards, so list and
 * menu stay in step. Picking an item goes through OpenFiles, whose openers note the file again and
 * so move it to the front.
 */
#include "app/commands/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "app/command_ids.h"
#include "app/commands/command_groups.h"
#include "app/commands/open_files.h"
#include "app/shell.h"

namespace gv {

namespace {

constexpr const char* NO_RECENT_FILES = "(none)";
constexpr const char* RECENT_FILE_GONE = "The file no longer exists; it has been removed from Recent Files.";

std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// "&1 /home/me/truck.obx": a & in the path is doubled, or it would mark a
// mnemonic.
std::string ItemText(size_t i, const std::string& path) {
    std::string text = "&" + std::to_string(i + 1) + " ";
    for (char c : path) text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

void OpenRecentFile(Shell& shell, size_t i) {
    std::vector<std::string>& list = shell.editor.settings.recentFiles;
    if (i >= list.size()) return;  // the "(none)" item
    // A copy, not a reference: opening the file calls NoteRecentFile, which erases and reorders
    // the very list this string sits in.
    const std::string path = list[i];
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        ShowRecentFiles(shell);
        shell.messages.ShowMessage(RECENT_FILE_GONE);
        return;
    }
    OpenFiles(shell, std::span(&path, 1));
}

}  // namespace

void NoteRecentFile(Shell& shell, const std::string& path) {
    std::vector<std::string>& list = shell.editor.settings.recentFiles;
    const std::string full = FullPath(path);
    // Erasing before inserting keeps each path once: noting b in a, b, c gives b, a, c.
    std::erase(list, full);
    list.insert(list.begin(), full);
    if (list.size() > RECENT_FILE_COUNT) list.resize(RECENT_FILE_COUNT);
    ShowRecentFiles(shell);
}

void ShowRecentFiles(Shell& shell) {
    const std::vector<std::string>& list = shell.editor.settings.recentFiles;
    // Runs over all the slots, not just the list, so that a slot freed by a removal loses its old
    // text.
    for (size_t i = 0; i < RECENT_FILE_COUNT; ++i) {
        std::string text = i < list.size() ? ItemText(i, list[i]) : "";
        if (i == 0 && list.empty()) text = NO_RECENT_FILES;
        shell.platform.SetItemText(CMD_RECENT_FILE_1 + int(i), text);
    }
}

void InstallRecentFileCommands(Shell& shell) {
    // The slot number is captured by value, since i ends with the loop.
    for (size_t i = 0; i < RECENT_FILE_COUNT; ++i)
        SetCommand(shell, CMD_RECENT_FILE_1 + int(i), [i](Shell& s, int) { OpenRecentFile(s, i); });
}

}  // namespace gv
