#pragma once
#include <array>

#include "model/messages.h"
#include "model/object.h"

namespace gv {

// Projection kinds of Texture > Place, in menu order.
enum class ProjectionKind {
    Z = 0, Y, X, X_CYLINDER, Y_CYLINDER, Z_CYLINDER, SPHERE_Y,
    VIEW, X_CYLINDER_VIEW, Y_CYLINDER_VIEW, Z_CYLINDER_VIEW, SPHERE_VIEW,
};

// The display angles the view kinds and the cylinder offsets depend on
// (radians); all zero looks along the object's own axes.
struct ProjectionAngles {
    std::array<float, 3> objectAngles{};
    float cameraYaw = 0, cameraPitch = 0, cameraRoll = 0;
};

// Projects the chosen texture points (all, or those whose stSelected is set)
// and stretches them, each axis on its own, over texture units 4096..12288.
// The centre is that of the selected vertices, or of all when none is
// selected. A chosen sprite or line gets (4096, 4096) and (12288, 12288).
// An axis on which all placed points agree puts them at 8192. False after
// "Unhandled face type!"; points already placed keep their new values.
bool PlaceTexture(ObjectRecord& object, ProjectionKind kind, bool all, const ProjectionAngles& angles,
                  Messages& messages);

}  // namespace gv
