#pragma once
#include <array>
#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "app/recovery_folder.h"

namespace gv {

struct Shell;

// The recovery copies of one run: a folder of its own in the user's state
// folder, locked while the run lives, with a copy of each document that has
// unsaved changes. A run that ends normally removes its folder; one that
// crashed leaves it for the next start to offer.
struct RecoveryState {
    RecoveryState() = default;
    RecoveryState(const RecoveryState&) = delete;
    RecoveryState& operator=(const RecoveryState&) = delete;
    ~RecoveryState();  // waits for a copy being written; keeps the copies

    std::string runName;  // of the run's folder in the recovery folder; empty until the first copy
    FileDescriptor root, run, lock;
    std::optional<std::chrono::steady_clock::time_point> lastAttempt;  // of a write
    std::array<uint64_t, 3> copiedVersion{};  // of each document's copy on disk; 0: none
    std::array<bool, 3> beingWritten{};       // the documents of the write under way
    std::future<bool> writing;                // the copies being written, off the editing thread
    bool toldUnkept = false;                  // the user knows that no copies can be kept
};

// At most every 30 seconds of editing: a copy of each document whose unsaved
// state differs from its copy; a document saved since loses its copy. When
// the recovery folder cannot be made or written the user is told, once a run.
void KeepRecoveryCopies(Shell& shell);

// When KeepRecoveryCopies will next have something to do, input or not;
// nothing when every copy is as it should be.
std::optional<std::chrono::steady_clock::time_point> RecoveryCopyDue(Shell& shell);

// At a normal exit: the copies and their folder go.
void EndRecovery(Shell& shell);

// At start: for each copy a run that did not exit normally left behind,
// "Recover unsaved changes to <file name>?". Yes opens it (unsaved, its file
// name kept), No deletes it. Links, pipes and what is not the user's are
// left as they are.
void OfferRecovery(Shell& shell);

}  // namespace gv
