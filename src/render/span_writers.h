#pragma once
#include <cstdint>

#include "render/render_context.h"

namespace gv {

// Writes the span's pixels into its row, clamped to the view's width, by
// its kind: background spans in backgroundColor (0x00RRGGBB), flat ones in
// their colour, Gouraud and textured ones from the values they have at xRef.
// Spans whose values stay inside their range take loops without the clamps.
// Textured spans take their palette's pixels through the cache.
void WriteSpan(const RenderContext& context, PaletteCache& palette, const SpanNode& span, uint32_t* row,
               uint32_t backgroundColor);

}  // namespace gv
