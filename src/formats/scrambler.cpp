#include "formats/scrambler.h"

#include <bit>

namespace gv {

namespace {

// Fixed for every reader and writer of this program; files written by it are
// read back by it. Changing any of these makes old scrambled files unreadable.
constexpr uint32_t SEED = 0x5EED1DE5u;
constexpr uint32_t MASK = 0xA5C3F00Fu;
constexpr int ROTATION = 7;
constexpr uint32_t INCREMENT = 0x2F6B8D31u;

}  // namespace

void ScrambleStream::Reset() { state = SEED; }

uint8_t ScrambleStream::NextByte() {
    state ^= MASK;
    state = std::rotr(state, ROTATION);
    state += INCREMENT;
    return static_cast<uint8_t>(state);
}

void ScrambleStream::Apply(std::span<uint8_t> bytes) {
    for (uint8_t& byte : bytes) byte ^= NextByte();
}

void ScramblePayload(std::span<uint8_t> bytes) {
    ScrambleStream stream;
    stream.Apply(bytes);
}

}  // namespace gv
