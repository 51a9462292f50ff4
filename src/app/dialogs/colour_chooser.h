#pragma once
#include <cstdint>
#include <optional>

namespace gv {

struct Shell;

// Shows the colour chooser starting from `initial` (0x00BBGGRR), or from the
// colour it showed last when there is none. The chooser remembers the chosen
// colour and its 16 custom colours for the run. Nothing when cancelled.
std::optional<uint32_t> ChooseColour(Shell& shell, std::optional<uint32_t> initial);

}  // namespace gv
