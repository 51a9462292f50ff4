#pragma once
#include <array>
#include <chrono>
#include <future>
#include <string>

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

    std::string folder;  // empty until the first copy
    int lockFd = -1;
    std::chrono::steady_clock::time_point lastWrite{};
    bool written = false;                       // a copy was written at lastWrite
    std::array<uint64_t, 3> copiedVersion{};   // of each document's copy on disk; 0: none
    std::future<void> writing;                   // the copy being written, off the editing thread
};

// At most every 30 seconds of editing: a copy of each document whose unsaved
// state differs from its copy; a document saved since loses its copy.
void KeepRecoveryCopies(Shell& shell);

// At a normal exit: the copies and their folder go.
void EndRecovery(Shell& shell);

// At start: for each copy a run that did not exit normally left behind,
// "Recover unsaved changes to <file name>?". Yes opens it (unsaved, its file
// name kept), No deletes it.
void OfferRecovery(Shell& shell);

}  // namespace gv
