#pragma once
#include "model/message_texts.h"

namespace gv {

// How a vehicle reader ended: true, or false with the text that tells the
// user why ("Cannot load file." for a damaged file, the capacity's own text
// for one that holds more than the tables can).
struct VehicleRead {
    const char* failure = nullptr;
    explicit operator bool() const { return failure == nullptr; }
};

inline constexpr VehicleRead VEHICLE_READ{};
inline constexpr VehicleRead BAD_VEHICLE_FILE{text::CANNOT_LOAD_FILE};

}  // namespace gv
