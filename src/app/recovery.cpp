#include "app/recovery.h"

#include <filesystem>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/change_tracking.h"
#include "app/recovery_copy.h"
#include "app/shell.h"
#include "app/texture_scrolling.h"
#include "app/window_titles.h"
#include "model/message_texts.h"
#include "texture/texture_view.h"

namespace gv {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

constexpr seconds COPY_INTERVAL{30};
// How soon a write under way is looked at again, so that a failure is told.
constexpr std::chrono::milliseconds WRITE_CHECK{250};
constexpr const char* ROOT_NAME = "recovery";
constexpr const char* COPY_FILES[DOCUMENT_KINDS] = {"object.gvr", "texture.gvr", "vehicle.gvr"};
// What a failed write left: a copy, if any, older than every version.
constexpr uint64_t STALE_COPY = UINT64_MAX;
// Larger than the largest texture a copy can hold.
constexpr size_t MAX_COPY_BYTES = size_t(300) << 20;

std::string RootPath(Shell& shell) { return (fs::path(shell.platform.StateFolder()) / ROOT_NAME).string(); }

// The recovery folder in the user's state folder, made first when `create`.
FileDescriptor OpenRoot(Shell& shell, bool create) {
    const std::string state = shell.platform.StateFolder();
    std::error_code error;
    if (create) fs::create_directories(state, error);
    const FileDescriptor parent = OpenFolder(state);
    return parent ? OpenOwnFolder(parent.fd, ROOT_NAME, create) : FileDescriptor{};
}

bool MakeRunFolder(Shell& shell, RecoveryState& state) {
    if (state.run) return true;
    FileDescriptor root = OpenRoot(shell, true);
    if (!root) return false;
    const std::string name = std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
    FileDescriptor run = OpenOwnFolder(root.fd, name, true);
    FileDescriptor lock = run ? LockOwnFolder(run.fd) : FileDescriptor{};
    if (!lock) {
        if (run) RemoveOwnFolder(root.fd, name, run.fd);
        return false;
    }
    state.runName = name;
    state.root = std::move(root);
    state.run = std::move(run);
    state.lock = std::move(lock);
    return true;
}

// Once a run: without copies a crash would lose the unsaved work.
void TellCopiesUnkept(Shell& shell, RecoveryState& state) {
    if (std::exchange(state.toldUnkept, true)) return;
    shell.messages.ShowMessage("No recovery copies of unsaved changes can be kept: the folder " + RootPath(shell) +
                               " cannot be made or written.");
}

// The outcome of the write under way once it has one (at once when `wait`);
// a failed write leaves its copies to be written again.
void CollectWrite(Shell& shell, RecoveryState& state, bool wait) {
    if (!state.writing.valid()) return;
    if (!wait && state.writing.wait_for(seconds(0)) != std::future_status::ready) return;
    const bool written = state.writing.get();
    for (int d = 0; d < DOCUMENT_KINDS; ++d)
        if (state.beingWritten[d] && !written) state.copiedVersion[d] = STALE_COPY;
    state.beingWritten = {};
    if (!written) TellCopiesUnkept(shell, state);
}

RecoveryCopy CopyOf(const Editor& editor, DocumentKind document) {
    switch (document) {
        case OBJECT_DOCUMENT: return {document, editor.objectPath, editor.objectExt};
        case TEXTURE_DOCUMENT: return {document, editor.texturePath, editor.textureExt};
        case VEHICLE_DOCUMENT: return {document, editor.vehiclePath, ""};
    }
    return {};
}

bool CopyBehind(const Shell& shell, const RecoveryState& state, int d) {
    return HasUnsavedChanges(shell, DocumentKind(d)) && state.copiedVersion[d] != shell.history.version[d];
}

// A document saved or undone to its saved state needs no copy any more.
void RemoveCleanCopies(Shell& shell, RecoveryState& state) {
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        if (state.copiedVersion[d] == 0 || HasUnsavedChanges(shell, DocumentKind(d))) continue;
        CollectWrite(shell, state, true);
        DeleteOwnFile(state.run.fd, COPY_FILES[d]);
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

// Encoding is a copy in memory; the disk is left to another thread.
void WriteCopies(Shell& shell, RecoveryState& state) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> copies;
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        if (!CopyBehind(shell, state, d)) continue;
        copies.emplace_back(COPY_FILES[d], EncodeRecoveryCopy(CopyOf(shell.editor, DocumentKind(d)),
                                                              LiveDocuments(shell)));
        state.copiedVersion[d] = shell.history.version[d];
        state.beingWritten[d] = true;
    }
    state.writing = std::async(std::launch::async, [folder = state.run.fd, copies = std::move(copies)] {
        bool written = true;
        for (const auto& [name, bytes] : copies) written = WriteOwnFile(folder, name, bytes) && written;
        return written;
    });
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

// Asks for a sound copy; a damaged one goes without a word. What is not a
// copy file of the user's is left alone. False for a copy kept for later.
bool OfferCopy(Shell& shell, int run, const std::string& name) {
    const auto bytes = ReadOwnFile(run, name, MAX_COPY_BYTES);
    if (!bytes) return true;
    auto object = std::make_unique<ObjectRecord>();
    auto vehicle = std::make_unique<VehicleRecord>();
    TextureImage texture;
    const auto copy = DecodeRecoveryCopy(*bytes, {*object, texture, *vehicle});
    // A copy of another crashed run, recovered a moment ago, is not replaced
    // unasked: this one waits on disk for the next start.
    if (copy && HasUnsavedChanges(shell, copy->document)) return false;
    if (copy && shell.platform.AskYesNo(MAIN_WINDOW, Question(*copy), text::PROGRAM_TITLE) &&
        DecodeRecoveryCopy(*bytes, LiveDocuments(shell)))
        Restore(shell, *copy);
    DeleteOwnFile(run, name);
    return true;
}

void OfferRun(Shell& shell, int root, const std::string& name) {
    const FileDescriptor run = OpenOwnFolder(root, name, false);
    if (!run) return;  // a link, a file or another user's
    const FileDescriptor lock = LockOwnFolder(run.fd);
    if (!lock) return;  // that run is still editing, or its lock is not a file of the user's
    bool done = true;
    for (const char* copy : COPY_FILES) done = OfferCopy(shell, run.fd, copy) && done;
    if (done) RemoveOwnFolder(root, name, run.fd);
}

}  // namespace

RecoveryState::~RecoveryState() {
    if (writing.valid()) writing.wait();
}

void KeepRecoveryCopies(Shell& shell) {
    RecoveryState& state = shell.recovery;
    CollectWrite(shell, state, false);
    // Called every turn: most turns find every copy as it should be.
    if (!CopiesBehind(shell, state) || shell.platform.StateFolder().empty()) return;
    RemoveCleanCopies(shell, state);
    const auto now = shell.platform.Now();
    if (state.writing.valid() || (state.lastAttempt && now - *state.lastAttempt < COPY_INTERVAL)) return;
    if (!CopiesBehind(shell, state)) return;
    state.lastAttempt = now;
    if (!MakeRunFolder(shell, state)) return TellCopiesUnkept(shell, state);
    WriteCopies(shell, state);
}

std::optional<Clock::time_point> RecoveryCopyDue(Shell& shell) {
    const RecoveryState& state = shell.recovery;
    const auto now = shell.platform.Now();
    // Nothing is written before the write under way is seen through.
    if (state.writing.valid()) return now + WRITE_CHECK;
    if (!CopiesBehind(shell, state) || shell.platform.StateFolder().empty()) return std::nullopt;
    return state.lastAttempt ? *state.lastAttempt + COPY_INTERVAL : now;
}

void EndRecovery(Shell& shell) {
    RecoveryState& state = shell.recovery;
    if (state.writing.valid()) state.writing.wait();
    if (!state.run) return;
    RemoveOwnFolder(state.root.fd, state.runName, state.run.fd);
    state.lock = {};
    state.run = {};
    state.root = {};
    state.runName.clear();
    state.copiedVersion = {};
}

void OfferRecovery(Shell& shell) {
    if (shell.platform.StateFolder().empty()) return;
    const FileDescriptor root = OpenRoot(shell, false);
    if (!root) return;
    for (const std::string& name : FolderEntries(root.fd))
        if (name != shell.recovery.runName) OfferRun(shell, root.fd, name);
}

}  // namespace gv
