#pragma once

namespace gv {

// What the dialogs keep between openings.
struct DialogState {
    int shownVertex = 0;  // the vertex last found by Vertex properties; its caption's number
    // The dialogs of which only one is open at a time.
    bool objectPropertiesOpen = false;
    bool toolboxOpen = false;
    bool lodReductionOpen = false;
    bool vehicleCheckOpen = false;
};

}  // namespace gv
