#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/document_regions.h"

namespace gv {

inline constexpr size_t DEFAULT_HISTORY_BYTES = size_t(64) << 20;

// The bytes one step changed in one region, as they were and as they became.
// A resizable region whose size changed is kept whole.
struct RegionPatch {
    uint16_t region = 0;
    uint32_t offset = 0;
    size_t sizeBefore = 0, sizeAfter = 0;  // of the whole region
    std::vector<uint8_t> before, after;
};

struct HistoryStep {
    std::string name;  // what Undo and Redo say they would undo or redo
    uint64_t id = 0;
    std::vector<RegionPatch> patches;
    // For each document the step changed, the version it had before.
    std::array<uint64_t, DOCUMENT_KINDS> previousVersion{};
    std::array<bool, DOCUMENT_KINDS> changed{};
    // Documents the step hid or showed parts of, which leaves their version.
    std::array<bool, DOCUMENT_KINDS> shown{};
    size_t Bytes() const;
};

// The undo and redo steps of all three documents. It keeps a copy of the
// documents as the last step left them; a new step is what differs from
// that copy, so a step costs what it changed, not whole tables. Steps past
// the memory bound are dropped oldest first; the newest always stays.
struct UndoHistory {
    UndoHistory();
    std::unique_ptr<ObjectRecord> object;
    TextureImage texture;
    std::unique_ptr<VehicleRecord> vehicle;

    std::deque<HistoryStep> steps;
    size_t applied = 0;  // steps[0, applied) can be undone, the rest redone
    size_t bytes = 0;
    size_t limit = DEFAULT_HISTORY_BYTES;
    uint64_t nextId = 1;
    // A document is unsaved while its version is not the one last saved.
    std::array<uint64_t, DOCUMENT_KINDS> version{};
    std::array<uint64_t, DOCUMENT_KINDS> savedVersion{};
};

// Nothing to undo or redo and every document as saved.
void ResetHistory(UndoHistory& history, const DocumentRecords& live);

// Makes a step of what changed since the last one, hiding and showing
// included. A change of the selection alone is taken in without a step. True when a step was made; the redo
// steps are then gone.
bool RecordStep(UndoHistory& history, const DocumentRecords& live, const std::string& name);

// False, changing nothing, when there is nothing to undo or redo.
bool UndoLastStep(UndoHistory& history, const DocumentRecords& live);
bool RedoNextStep(UndoHistory& history, const DocumentRecords& live);

// Nothing when there is no such step.
const std::string* UndoName(const UndoHistory& history);
const std::string* RedoName(const UndoHistory& history);

// After a document was opened or created: its changes leave every step
// and it counts as saved.
void ForgetDocument(UndoHistory& history, const DocumentRecords& live, DocumentKind document);

void MarkSaved(UndoHistory& history, DocumentKind document);
// A document that differs from its file although no step says so (a recovered one).
void MarkUnsaved(UndoHistory& history, DocumentKind document);
bool IsUnsaved(const UndoHistory& history, DocumentKind document);

}  // namespace gv
