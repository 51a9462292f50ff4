#pragma once
#include <cstdint>

#include "model/messages.h"
#include "model/object.h"

// Texture-point and material edits of the selected faces that need no
// projection. Each walk reports "Unhandled face type!" and stops on a broken
// stream. They act on selected faces or points whether hidden or not.
namespace gv {

enum class StTransform { FLIP_X = 0, FLIP_Y = 1, ROTATE_CCW = 2, ROTATE_CW = 3 };

// Flips or turns the selected points of triangles about the centre of the
// bounding box of every selected point; results are clamped to 0..16383.
void TransformSelectedSts(ObjectRecord& object, StTransform transform, Messages& messages);

// Bits 0-14 of every selected face's material from the 15-bit colour.
void SetSelectedFacesColor(ObjectRecord& object, uint32_t materialColor, Messages& messages);

// Bits 15-31 (textured, specular, environment factor, alpha) from `bits`.
void SetSelectedFacesAlphaBits(ObjectRecord& object, uint32_t bits, Messages& messages);

// The low 24 bits, read as 0xRRGGBB, become the 5:5:5 colour; alpha stays.
void ConvertSelectedFacesColors(ObjectRecord& object, Messages& messages);

}  // namespace gv
