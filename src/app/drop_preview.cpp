/*
 * Runs a drop test on private copies of the object and the vehicle. CopyDocuments fills the copies
 * and starts the test; after that, each run of the test is followed by Pose, without which the
 * copies would lag behind the simulation. NextDropFrame tells when a frame is due and
 * AdvanceDropPreview takes it, both measuring from lastFrame.
 */
#include "app/drop_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics/drop_measures.h"
#include "physics/drop_pose.h"

namespace gv {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 30;
// About 0.133 s of real time.
constexpr double MOST_PER_FRAME = 4 * FRAME_SECONDS;
constexpr auto FRAME = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));

void Pose(DropPreview& preview) { PoseCopies(preview.test, *preview.vehicle, *preview.object); }

void CopyDocuments(DropPreview& preview, const ObjectRecord& object, const VehicleRecord& vehicle) {
    *preview.object = object;
    *preview.vehicle = vehicle;
    preview.test = StartDropTest(vehicle);
    Pose(preview);
}

}  // namespace

std::unique_ptr<DropPreview> StartDropPreview(const ObjectRecord& object, const VehicleRecord& vehicle,
                                              Clock::time_point now) {
    auto preview = std::make_unique<DropPreview>();
    preview->object = std::make_unique<ObjectRecord>();
    preview->vehicle = std::make_unique<VehicleRecord>();
    CopyDocuments(*preview, object, vehicle);
    preview->lastFrame = now;
    return preview;
}

void ResetDropPreview(DropPreview& preview, const ObjectRecord& object, const VehicleRecord& vehicle) {
    CopyDocuments(preview, object, vehicle);
    // The speed is kept, and lastFrame may go stale because PlayDropPreview sets it again.
    preview.playing = false;
}

void PlayDropPreview(DropPreview& preview, Clock::time_point now) {
    // A second call while playing would move lastFrame forward and delay the frame that is due.
    if (preview.playing) return;
    preview.playing = true;
    // Without this the time spent paused would count as passed in the next frame.
    preview.lastFrame = now;
}

void PauseDropPreview(DropPreview& preview) { preview.playing = false; }

void StepDropPreview(DropPreview& preview) {
    // The step is 1/30 s whatever the speed, and it leaves playing and lastFrame alone.
    RunDropTest(preview.test, FRAME_SECONDS);
    Pose(preview);
}

std::optional<Clock::time_point> NextDropFrame(const DropPreview& preview) {
    if (!preview.playing) return std::nullopt;
    return preview.lastFrame + FRAME;
}

bool AdvanceDropPreview(DropPreview& preview, Clock::time_point now) {
    if (!preview.playing || now < preview.lastFrame + FRAME) return false;
    const double passed = std::chrono::duration<double>(now - preview.lastFrame).count();
    preview.lastFrame = now;
    // The cap applies before the speed: after a stall of 0.5 s at speed 2, the test runs 0.133 * 2
    // = 0.267 s and the rest of the stall is dropped.
    RunDropTest(preview.test, std::min(passed, MOST_PER_FRAME) * preview.speed);
    Pose(preview);
    if (DropTestSettled(preview.test)) preview.playing = false;
    return true;
}

std::string DropPreviewStatus(const DropPreview& preview) {
    char text[200];
    // The length marks the end of the text so far, where the next part is written over the
    // terminator.
    int length = std::snprintf(text, sizeof text, "Drop test %.2f s", preview.test.time);
    // A negative index means there is no such link, and the part is left out; the lowest atom
    // below works alike.
    if (const LinkStrain strain = LargestStrain(preview.test); strain.link >= 0)
        length += std::snprintf(text + length, sizeof text - length, " | largest strain: link %d, %+.1f %%",
                                strain.link, 100 * strain.strain);
    if (const LowestAtom lowest = FindLowestAtom(preview.test); lowest.atom >= 0)
        length += std::snprintf(text + length, sizeof text - length, " | lowest atom: %d, %.3f above the ground",
                                lowest.atom, lowest.height);
    // Rest is tested first, so a settled test reads "at rest" whether it is playing or paused.
    const char* state = DropTestSettled(preview.test) ? "at rest" : preview.playing ? "playing" : "paused";
    std::snprintf(text + length, sizeof text - length, " | %s", state);
    return text;
}

}  // namespace gv
