#pragma once
#include <cstdint>

// Fields of a face's material word (word 1 of every face record), from the
// least significant bit: 5-5-5 colour, textured, specular, environment
// factor, alpha.
namespace gv {

inline constexpr uint32_t MATERIAL_COLOR_MASK = 0x7FFF;
inline constexpr uint32_t MATERIAL_TEXTURED = 1u << 15;
inline constexpr uint32_t MATERIAL_SPECULAR = 1u << 16;
// Bits 17-23: what "same Env.level" compares (the specular bit is not).
inline constexpr uint32_t MATERIAL_ENV_MASK = 0x00FE0000;
inline constexpr uint32_t MATERIAL_ALPHA_MASK = 0xFF000000;

inline constexpr uint32_t ALPHA_OPAQUE = 0;
inline constexpr uint32_t ALPHA_CHROMAKEY = 254;
inline constexpr uint32_t ALPHA_TEXTURE = 255;

constexpr uint32_t MaterialBlue(uint32_t word) { return word & 0x1F; }
constexpr uint32_t MaterialGreen(uint32_t word) { return (word >> 5) & 0x1F; }
constexpr uint32_t MaterialRed(uint32_t word) { return (word >> 10) & 0x1F; }
constexpr uint32_t MaterialColor(uint32_t word) { return word & MATERIAL_COLOR_MASK; }
constexpr bool IsTextured(uint32_t word) { return (word & MATERIAL_TEXTURED) != 0; }
constexpr bool IsSpecular(uint32_t word) { return (word & MATERIAL_SPECULAR) != 0; }
// The even number 0..254 the dialogs edit: bits 16-23 with bit 16 cleared.
constexpr uint32_t EnvFactor(uint32_t word) { return (word >> 16) & 254; }
// 0 opaque, 1..253 constant alpha, 254 chromakey, 255 alpha texture.
constexpr uint32_t Alpha(uint32_t word) { return word >> 24; }

}  // namespace gv
