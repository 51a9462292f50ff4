#pragma once
#include <functional>
#include <optional>
#include <string>

namespace gv {

// What the check asks of the system; tests answer instead.
struct DisplaySystem {
    // An environment variable, null when unset.
    std::function<const char*(const char* name)> variable;
    // Whether the local X server of this display number takes a connection.
    std::function<bool(int display)> localXServerAnswers;
};
const DisplaySystem& RealDisplaySystem();

// Nothing when the editor may open its windows; otherwise what to tell the
// user. Without this the toolkit aborts the program with a hint to reinstall
// it. Only what can be told for sure is refused: no X or Wayland display
// named at all, or a local X display whose server is not there; remote
// displays, other platforms (QT_QPA_PLATFORM=offscreen, ...) and Wayland are
// left to the toolkit.
std::optional<std::string> MissingDisplay(const DisplaySystem& system = RealDisplaySystem());

}  // namespace gv
