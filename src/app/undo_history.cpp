/*
 * Keeps undo steps as byte differences between the live documents and a private copy of their last
 * recorded state. RecordStep compares the two, stores the changed runs and brings the copy up to
 * date; undo and redo write a step's bytes into both, so they stay equal for the next comparison.
 * Steps below the applied count are in force and those from it on can be redone. Version ids per
 * document tell whether its present state is the saved one. ResetHistory has to come first, to
 * fill the copy from the live documents.
 */
#include "app/undo_history.h"

#include <algorithm>
#include <cstring>

namespace gv {

namespace {

// Changed bytes are kept in runs of whole blocks: small enough that moving
// one vertex costs bytes, large enough that a run is not a byte at a time.
constexpr size_t BLOCK = 64;

// Regions made from this refer to the history's own records, so writing to them changes the copy
// itself.
DocumentRecords Baseline(UndoHistory& history) { return {*history.object, history.texture, *history.vehicle}; }

std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

bool SameBlock(std::span<const uint8_t> a, std::span<const uint8_t> b, size_t at) {
    // The last block may be short: in a region of 100 bytes the one at 64 compares only 36.
    const size_t length = std::min(BLOCK, a.size() - at);
    return std::memcmp(a.data() + at, b.data() + at, length) == 0;
}

void DiffRegion(uint16_t index, std::span<const uint8_t> was, std::span<const uint8_t> is,
                std::vector<RegionPatch>& patches) {
    // With different sizes the offsets no longer line up, so the whole region is stored both ways
    // as a single patch.
    if (was.size() != is.size()) {
        patches.push_back({index, 0, was.size(), is.size(), Copy(was), Copy(is)});
        return;
    }
    // The empty test comes first, so that memcmp is not given the pointer of an empty span.
    if (was.empty() || std::memcmp(was.data(), is.data(), was.size()) == 0) return;
    for (size_t at = 0; at < was.size();) {
        if (SameBlock(was, is, at)) {
            at += BLOCK;
            continue;
        }
        // Neighbouring changed blocks join into one run. In a region of 200 bytes with changes at
        // 70 and 130, the run starts at 64, grows to 192 and stops at the equal last block; had
        // that one differed too, the end of 256 would be cut back to 200.
        size_t end = at + BLOCK;
        while (end < was.size() && !SameBlock(was, is, end)) end += BLOCK;
        end = std::min(end, was.size());
        patches.push_back({index, uint32_t(at), was.size(), was.size(), Copy(was.subspan(at, end - at)),
                           Copy(is.subspan(at, end - at))});
        at = end;
    }
}

void Write(const DocumentRegion& region, const RegionPatch& patch, bool after) {
    // The resize has to come before Bytes() is read below, so that the span covers the size the
    // patch was recorded for.
    if (region.Resizable()) region.Resize(after ? patch.sizeAfter : patch.sizeBefore);
    const std::vector<uint8_t>& bytes = after ? patch.after : patch.before;
    std::copy(bytes.begin(), bytes.end(), region.Bytes().begin() + patch.offset);
}

// Writes a step's bytes into the live documents and the copy alike.
void Apply(UndoHistory& history, const DocumentRecords& live, const HistoryStep& step, bool after) {
    // A patch names its region by index, so both lists must hold the same regions in the same
    // order as when the step was recorded.
    const std::vector<DocumentRegion> liveRegions = DocumentRegions(live);
    const std::vector<DocumentRegion> baseRegions = DocumentRegions(Baseline(history));
    const auto apply = [&](const RegionPatch& patch) {
        Write(liveRegions[patch.region], patch, after);
        Write(baseRegions[patch.region], patch, after);
    };
    // Undo takes the patches back in the reverse of the order in which redo applies them.
    if (after) std::for_each(step.patches.begin(), step.patches.end(), apply);
    else std::for_each(step.patches.rbegin(), step.patches.rend(), apply);
}

void CopyRegion(const DocumentRegion& from, const DocumentRegion& to) {
    // A region that cannot be resized must already have room for all the source bytes.
    if (to.Resizable()) to.Resize(from.Bytes().size());
    std::copy(from.Bytes().begin(), from.Bytes().end(), to.Bytes().begin());
}

void DropOldestPastTheLimit(UndoHistory& history) {
    // The newest step stays even if it alone exceeds the limit. With a limit of 1000 and steps of
    // 600, 300 and 400, dropping the first leaves 700, and an applied count of 3 becomes 2 because
    // the remaining steps move down by one.
    while (history.bytes > history.limit && history.steps.size() > 1) {
        history.bytes -= history.steps.front().Bytes();
        history.steps.pop_front();
        if (history.applied > 0) --history.applied;
    }
}

// A step of the selection alone is none.
bool Touches(const HistoryStep& step) {
    const auto any = [](const std::array<bool, DOCUMENT_KINDS>& flags) {
        return std::any_of(flags.begin(), flags.end(), [](bool f) { return f; });
    };
    return any(step.changed) || any(step.shown);
}

void DropRedoSteps(UndoHistory& history) {
    // Leaves exactly the applied steps, so that a step pushed next follows directly on the state
    // it was recorded from.
    while (history.steps.size() > history.applied) {
        history.bytes -= history.steps.back().Bytes();
        history.steps.pop_back();
    }
}

}  // namespace

size_t HistoryStep::Bytes() const {
    // This sum is added when a step is recorded and subtracted when it is dropped, so a stored
    // step may not change its name or patches without a recount.
    size_t total = sizeof *this + name.size();
    for (const RegionPatch& patch : patches) total += sizeof patch + patch.before.size() + patch.after.size();
    return total;
}

UndoHistory::UndoHistory() : object(std::make_unique<ObjectRecord>()), vehicle(std::make_unique<VehicleRecord>()) {}

void ResetHistory(UndoHistory& history, const DocumentRecords& live) {
    *history.object = live.object;
    history.texture = live.texture;
    *history.vehicle = live.vehicle;
    history.steps.clear();
    history.applied = 0;
    history.bytes = 0;
    // Each document gets one fresh id for both versions, so all of them start out as saved.
    for (int d = 0; d < DOCUMENT_KINDS; ++d) history.version[d] = history.savedVersion[d] = history.nextId++;
}

bool RecordStep(UndoHistory& history, const DocumentRecords& live, const std::string& name) {
    const std::vector<DocumentRegion> liveRegions = DocumentRegions(live);
    const std::vector<DocumentRegion> baseRegions = DocumentRegions(Baseline(history));
    HistoryStep step;
    for (size_t i = 0; i < liveRegions.size(); ++i) {
        const size_t first = step.patches.size();
        DiffRegion(uint16_t(i), baseRegions[i].Bytes(), liveRegions[i].Bytes(), step.patches);
        // No new patch means that this region is unchanged and its copy is already right.
        if (step.patches.size() == first) continue;
        CopyRegion(liveRegions[i], baseRegions[i]);
        const DocumentRegion& region = liveRegions[i];
        if (region.role == RegionRole::CONTENT) step.changed[region.document] = true;
        if (region.role == RegionRole::VISIBILITY) step.shown[region.document] = true;
    }
    // The copy has taken over the new selection by now, so the next step will not contain it; the
    // versions and the redo steps stay as they were.
    if (!Touches(step)) return false;

    step.name = name;
    step.id = history.nextId++;
    for (int d = 0; d < DOCUMENT_KINDS; ++d) {
        // Keeping the old version lets undo return to a saved state: with version 3 saved, step 7
        // makes the document unsaved, undoing it restores 3, and redoing it sets 7 again.
        step.previousVersion[d] = history.version[d];
        if (step.changed[d]) history.version[d] = step.id;
    }
    DropRedoSteps(history);
    // The size has to be counted before the move below, which takes the name and patches out of
    // the local step.
    history.bytes += step.Bytes();
    history.steps.push_back(std::move(step));
    history.applied = history.steps.size();
    DropOldestPastTheLimit(history);
    return true;
}

bool UndoLastStep(UndoHistory& history, const DocumentRecords& live) {
    if (history.applied == 0) return false;
    // The count drops first, because the last applied step sits at one less than the count.
    const HistoryStep& step = history.steps[--history.applied];
    Apply(history, live, step, false);
    for (int d = 0; d < DOCUMENT_KINDS; ++d)
        if (step.changed[d]) history.version[d] = step.previousVersion[d];
    return true;
}

bool RedoNextStep(UndoHistory& history, const DocumentRecords& live) {
    if (history.applied == history.steps.size()) return false;
    // The count itself is the index of the next step to redo; it moves past that step only after
    // the lookup.
    const HistoryStep& step = history.steps[history.applied++];
    Apply(history, live, step, true);
    for (int d = 0; d < DOCUMENT_KINDS; ++d)
        if (step.changed[d]) history.version[d] = step.id;
    return true;
}

const std::string* UndoName(const UndoHistory& history) {
    // The pointer leads into the stored step, so it is good only until that step is dropped or
    // moved.
    return history.applied > 0 ? &history.steps[history.applied - 1].name : nullptr;
}

const std::string* RedoName(const UndoHistory& history) {
    return history.applied < history.steps.size() ? &history.steps[history.applied].name : nullptr;
}

// Takes one document out of the history while keeping what the steps hold for the others. The copy
// first adopts the document's live bytes, so the next RecordStep does not see them as a change.
void ForgetDocument(UndoHistory& history, const DocumentRecords& live, DocumentKind document) {
    const std::vector<DocumentRegion> liveRegions = DocumentRegions(live);
    const std::vector<DocumentRegion> baseRegions = DocumentRegions(Baseline(history));
    for (size_t i = 0; i < liveRegions.size(); ++i)
        if (liveRegions[i].document == document) CopyRegion(liveRegions[i], baseRegions[i]);

    std::deque<HistoryStep> kept;
    size_t applied = 0;
    for (size_t i = 0; i < history.steps.size(); ++i) {
        HistoryStep& step = history.steps[i];
        std::erase_if(step.patches, [&](const RegionPatch& p) { return liveRegions[p.region].document == document; });
        step.changed[document] = step.shown[document] = false;
        // A step that is left with no content or visibility change would undo nothing noticeable,
        // so it goes altogether.
        if (!Touches(step)) continue;
        // Only kept steps that were in force count: of 4 steps with 3 applied, losing the second
        // leaves 3 steps with 2 applied.
        if (i < history.applied) ++applied;
        kept.push_back(std::move(step));
    }
    history.steps = std::move(kept);
    history.applied = applied;
    // Steps have lost patches or gone entirely, so the total is summed anew.
    history.bytes = 0;
    for (const HistoryStep& step : history.steps) history.bytes += step.Bytes();
    // One fresh id for both versions makes the document count as saved; the remaining steps no
    // longer mark it as changed, so undoing them leaves its version alone.
    history.version[document] = history.savedVersion[document] = history.nextId++;
}

void MarkSaved(UndoHistory& history, DocumentKind document) {
    history.savedVersion[document] = history.version[document];
}

// A fresh id differs from the saved one, so the document counts as unsaved without a step being
// recorded.
void MarkUnsaved(UndoHistory& history, DocumentKind document) { history.version[document] = history.nextId++; }

bool IsUnsaved(const UndoHistory& history, DocumentKind document) {
    return history.version[document] != history.savedVersion[document];
}

}  // namespace gv
