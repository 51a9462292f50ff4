#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace gv {

// The byte-stream generator that scrambles OBX, BMX and VHX payloads. The
// scrambled byte is the plain byte XOR the next output, so the same call
// undoes it. Reset before every payload.
class ScrambleStream {
public:
    ScrambleStream() { Reset(); }
    void Reset();
    uint8_t NextByte();
    // XORs every byte in order with the next output; scrambles and descrambles.
    void Apply(std::span<uint8_t> bytes);
    uint32_t State() const { return state; }

private:
    uint32_t state;
};

// Resets a generator and applies it to one whole payload.
void ScramblePayload(std::span<uint8_t> bytes);

}  // namespace gv
