#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "model/object.h"
#include "model/vehicle.h"
#include "physics/drop_test.h"

namespace gv {

using Clock = std::chrono::steady_clock;

// Vehicle > Drop Test while it is open: the simulation and the copies of the
// object and the vehicle that the views draw in its pose. The documents are
// never touched; closing it gives the views back to them.
struct DropPreview {
    DropTest test;
    std::unique_ptr<ObjectRecord> object;
    std::unique_ptr<VehicleRecord> vehicle;
    bool playing = true;
    double speed = 1;  // simulated seconds per second
    Clock::time_point lastFrame;
};

// Copies the documents and drops the copy from rest, playing from `now`.
std::unique_ptr<DropPreview> StartDropPreview(const ObjectRecord& object, const VehicleRecord& vehicle,
                                              Clock::time_point now);

// Back to the start pose, from the documents as they are now; paused.
void ResetDropPreview(DropPreview& preview, const ObjectRecord& object, const VehicleRecord& vehicle);

void PlayDropPreview(DropPreview& preview, Clock::time_point now);
void PauseDropPreview(DropPreview& preview);

// One frame of simulated time, playing or paused.
void StepDropPreview(DropPreview& preview);

// While playing: when the next frame is due. Nothing while paused, so an
// idle editor sleeps.
std::optional<Clock::time_point> NextDropFrame(const DropPreview& preview);

// Advances by the time passed since the last frame times the speed (at most a
// few frames' worth after a stall) once a frame is due; pauses when the
// vehicle has come to rest. True when the pose moved.
bool AdvanceDropPreview(DropPreview& preview, Clock::time_point now);

// "Drop test 1.23 s | largest strain: link 4, +0.8 % | lowest atom: 3, 0.000
// above the ground | playing": the main window's status line meanwhile.
std::string DropPreviewStatus(const DropPreview& preview);

}  // namespace gv
