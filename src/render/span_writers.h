#pragma once
#include <cstdint>

#include "render/render_context.h"

namespace gv {

// The pixel loops of EndFrame for the kinds with a fill record: pixels
// first..last (inside the view) of row, from the values the span has at xRef.
// A span whose values stay inside their range over these pixels takes a loop
// without the clamps.

// 8.6 channels, each clamped to 0..16383 and shifted right by 6.
void WriteGouraud(const SpanNode& span, const GouraudValues& fill, uint32_t* row, int32_t first, int32_t last);

// Texture coordinates clamped to 0..16383; colours is the material's palette
// as pixels (see PalettePixels).
void WriteTextured(const SpanNode& span, const TextureValues& fill, const uint32_t* colours, uint32_t* row,
                   int32_t first, int32_t last);

// The 256 RGB triples of a palette, red first, as pixels 0x00RRGGBB.
void PalettePixels(const uint8_t* palette, uint32_t (&colours)[256]);

}  // namespace gv
