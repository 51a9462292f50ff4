#include "app/recovery.h"

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/change_tracking.h"
#include "app/recovery_copy.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/window_titles.h"
#include "formats/file_io.h"
#include "model/message_texts.h"
#include "texture/texture_view.h"

namespace gv {

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr seconds COPY_INTERVAL{30};
constexpr const char* LOCK_FILE = "lock";
constexpr const char* COPY_FILES[DOCUMENT_KINDS] = {"object.gvr", "texture.gvr", "vehicle.gvr"};
// Larger than the largest texture a copy can hold.
constexpr size_t MAX_COPY_BYTES = size_t(300) << 20;

fs::path RecoveryRoot(Shell& shell) {
    const std::string state = shell.platform.StateFolder();
    return state.empty() ? fs::path() : fs::path(state) / "recovery";
}

// Locks a run's folder for as long as the descriptor stays open; -1 when
// another live run holds it.
int LockFolder(const fs::path& folder) {
    const int fd = ::open((folder / LOCK_FILE).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// The documents may be private: only the user may read the copies.
bool MakeRunFolder(Shell& shell, RecoveryState& state) {
    if (!state.folder.empty()) return true;
    const fs::path root = RecoveryRoot(shell);
    std::error_code error;
    fs::create_directories(root, error);
    fs::permissions(root, fs::perms::owner_all, error);
    const fs::path folder = root / (std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    if (!fs::create_directory(folder, error)) return false;
    fs::permissions(folder, fs::perms::owner_all, error);
    state.lockFd = LockFolder(folder);
    if (state.lockFd < 0) return false;
    state.folder = folder.string();
    return true;
}

RecoveryCopy CopyOf(const Editor& editor, DocumentKind document) {
    switch (document) {
        case OBJECT_DOCUMENT: return {document, editor.objectPath, editor.objectExt};
        case TEXTURE_DOCUMENT: return {document, editor.texturePath, editor.textureExt};
        case VEHICLE_DOCUMENT: return {document, editor.vehiclePath, ""};
    }
    return {};
}

// A document saved or undone to its saved state needs no copy any more.
void RemoveCleanCopies(Shell& shell, RecoveryState& state) {
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        if (state.copiedVersion[d] == 0 || HasUnsavedChanges(shell, DocumentKind(d))) continue;
        if (state.writing.valid()) state.writing.wait();
        ::unlink((fs::path(state.folder) / COPY_FILES[d]).c_str());
        state.copiedVersion[d] = 0;
    }
}

// A document whose copy on disk is not its current unsaved state, or a
// copy left of a document that is saved now.
bool CopiesBehind(const Shell& shell, const RecoveryState& state) {
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        const bool unsaved = HasUnsavedChanges(shell, DocumentKind(d));
        if (unsaved ? state.copiedVersion[d] != shell.history.version[d] : state.copiedVersion[d] != 0) return true;
    }
    return false;
}

void Restore(Shell& shell, const RecoveryCopy& copy) {
    Editor& editor = shell.editor;
    switch (copy.document) {
        case OBJECT_DOCUMENT:
            editor.objectPath = copy.path;
            editor.objectExt = copy.extension;
            SetWindowTitle(shell, MAIN_WINDOW, copy.path.empty() ? NewObjectTitle() : MainWindowTitle(copy.path));
            break;
        case TEXTURE_DOCUMENT:
            editor.texturePath = copy.path;
            editor.textureExt = copy.extension;
            ShowWholeTexture(editor.textureView, editor.texture);
            UpdateScrollBars(shell);
            ShowTextureWindowTitle(shell);
            break;
        case VEHICLE_DOCUMENT: editor.vehiclePath = copy.path; break;
    }
    DocumentReplaced(shell, copy.document);
    MarkUnsaved(shell.history, copy.document);
    ShowHistoryState(shell);
    editor.redrawPending = true;
}

std::string Question(const RecoveryCopy& copy) {
    std::string name = fs::path(copy.path).filename().string();
    if (name.empty()) name = "Untitled";
    return "Recover unsaved changes to " + name + "?";
}

// Asks for a sound copy; a damaged one goes without a word.
void OfferCopy(Shell& shell, const fs::path& file) {
    const FileContents contents = ReadWholeFile(file.string(), MAX_COPY_BYTES);
    auto object = std::make_unique<ObjectRecord>();
    auto vehicle = std::make_unique<VehicleRecord>();
    TextureImage texture;
    const auto copy = DecodeRecoveryCopy(contents.bytes, {*object, texture, *vehicle});
    if (copy && shell.platform.AskYesNo(MAIN_WINDOW, Question(*copy), text::PROGRAM_TITLE) &&
        DecodeRecoveryCopy(contents.bytes, LiveDocuments(shell)))
        Restore(shell, *copy);
    ::unlink(file.c_str());
}

}  // namespace

RecoveryState::~RecoveryState() {
    if (writing.valid()) writing.wait();
    if (lockFd >= 0) ::close(lockFd);
}

void KeepRecoveryCopies(Shell& shell) {
    RecoveryState& state = shell.recovery;
    // Called every turn: most turns find every copy as it should be.
    if (!CopiesBehind(shell, state) || RecoveryRoot(shell).empty()) return;
    RemoveCleanCopies(shell, state);
    const auto now = std::chrono::steady_clock::now();
    if (state.written && now - state.lastWrite < COPY_INTERVAL) return;
    if (state.writing.valid() && state.writing.wait_for(seconds(0)) != std::future_status::ready) return;

    std::vector<std::pair<std::string, std::vector<uint8_t>>> copies;
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        const auto document = DocumentKind(d);
        if (!HasUnsavedChanges(shell, document) || state.copiedVersion[d] == shell.history.version[d]) continue;
        if (!MakeRunFolder(shell, state)) return;
        copies.emplace_back((fs::path(state.folder) / COPY_FILES[d]).string(),
                            EncodeRecoveryCopy(CopyOf(shell.editor, document), LiveDocuments(shell)));
        state.copiedVersion[d] = shell.history.version[d];
    }
    if (copies.empty()) return;
    // Encoding is a copy in memory; the disk is left to another thread.
    state.writing = std::async(std::launch::async, [copies = std::move(copies)] {
        for (const auto& [path, bytes] : copies) WriteFileAtomically(path, bytes);
    });
    state.lastWrite = now;
    state.written = true;
}

void EndRecovery(Shell& shell) {
    RecoveryState& state = shell.recovery;
    if (state.writing.valid()) state.writing.wait();
    if (state.folder.empty()) return;
    std::error_code error;
    fs::remove_all(state.folder, error);
    state.folder.clear();
    state.copiedVersion = {};
}

void OfferRecovery(Shell& shell) {
    const fs::path root = RecoveryRoot(shell);
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) return;
    std::vector<fs::path> runs;
    for (const auto& entry : fs::directory_iterator(root, error))
        if (entry.is_directory() && entry.path() != fs::path(shell.recovery.folder)) runs.push_back(entry.path());
    for (const fs::path& run : runs) {
        const int lock = LockFolder(run);
        if (lock < 0) continue;  // that run is still editing
        for (const char* name : COPY_FILES)
            if (fs::exists(run / name, error)) OfferCopy(shell, run / name);
        fs::remove_all(run, error);
        ::close(lock);
    }
}

}  // namespace gv
