/*
 * Projects a vehicle's atoms to screen positions through the last frame's view and renderer.
 */
#include "app/tools/atoms_on_screen.h"

#include "render/projection.h"

namespace gv {

std::vector<AtomOnScreen> AtomsOnScreen(const ViewFrame& frame, const VehicleRecord& vehicle) {
    std::vector<AtomOnScreen> screen;
    const RenderContext* renderer = frame.canvas.targets.renderer.get();
    if (!renderer) return screen;
    screen.reserve(size_t(vehicle.atomCount));
    for (int32_t i = 0; i < vehicle.atomCount; ++i) {
        RenderVertex p;
        ProjectPoint(*renderer, ObjectPointToView(frame.view, AtomPosition(vehicle.atoms[i])), p);
        // Clipped atoms are kept with their clip code, not dropped, so that entry i stays atom i.
        screen.push_back({p.sx, p.sy, p.clipCode});
    }
    return screen;
}

}  // namespace gv
