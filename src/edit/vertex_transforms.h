#pragma once
#include "model/fixed.h"
#include "model/messages.h"
#include "model/object.h"

namespace gv {

// These change only the selected vertices; normals move only with a rotation.

// Adds the offset to every selected position (32-bit wrap-around).
void MoveVertices(ObjectRecord& object, const Vec3Fix& offset);

struct ResizeScale {
    float x = 100, y = 100, z = 100;  // percent
};

// p = trunc((p - c) * f) + c per axis, f the float of percent * 0.01. With
// resizeSpritesAndLines, every sprite and line radius of the whole object is
// multiplied by the mean factor. False after "Unhandled face type!" when the
// radius walk meets an unknown record (the vertices are already resized).
bool ResizeVertices(ObjectRecord& object, const ResizeScale& scale, const Vec3Fix& centre,
                    bool resizeSpritesAndLines, Messages& messages);

// Turns the selected vertices and their normals about the centre by
// MatFromAngles(yaw, pitch, roll), rounding to the nearest integer.
void RotateVertices(ObjectRecord& object, const Vec3Fix& centre, float yaw, float pitch, float roll);

}  // namespace gv
