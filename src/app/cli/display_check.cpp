/*
 * Works out whether the editor's windows have a display to open on, and words the message when
 * they have none. The platforms asked for decide which variables matter: Wayland is accepted as
 * soon as its variable is set, a local X display only after its server has taken a connection.
 * Whatever cannot be told for certain counts as reachable, so the message appears only for a
 * missing name or a local display that does not answer. The environment and the socket test come
 * in through DisplaySystem.
 */
#include "app/cli/display_check.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace gv {

namespace {

constexpr const char* TOOLS_NEED_NONE =
    "The command-line tools need no display: --info, --render, --thumbnail, the conversions\n"
    "2geo:, 2obx:, 2pcx: and 2bmx:, --help and --version.\n";

std::string Variable(const DisplaySystem& system, const char* name) {
    const char* value = system.variable(name);
    return value ? value : "";
}

// The platforms named, "xcb" or "wayland" each, else nothing: another
// platform (offscreen, vnc, eglfs, ...) needs no display of these.
struct Platforms {
    bool x = true, wayland = true;
};
// Unset asks for both, while a list starts from neither: wayland-egl;xcb gives both, xcb alone
// just X. One other entry, as in xcb;offscreen, makes the whole result nothing.
std::optional<Platforms> PlatformsAsked(std::string_view value) {
    if (value.empty()) return Platforms{};
    Platforms asked{false, false};
    while (!value.empty()) {
        const size_t end = value.find(';');
        const std::string_view entry = value.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));  // options follow a ':'
        if (name == "xcb") asked.x = true;
        else if (name.starts_with("wayland")) asked.wayland = true;
        else return std::nullopt;
        value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
    }
    return asked;
}

// ":N", ":N.S" or "unix:N[.S]": the number of a display on this machine;
// nothing for a display elsewhere or named in another way.
std::optional<int> LocalDisplayNumber(std::string_view display) {
    const size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view host = display.substr(0, colon);
    if (!host.empty() && host != "unix") return std::nullopt;
    std::string_view number = display.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    // Six digits at most keep atoi within an int. :1.0 gives 1, unix:0 gives 0, and localhost:10.0
    // has already left above because of its host.
    if (number.empty() || number.size() > 6 || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::atoi(std::string(number).c_str());
}

// An X server listens on the abstract socket and on the one in /tmp/.X11-unix.
bool Connects(const std::string& path, bool abstract) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;  // cannot tell: leave it to the toolkit
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), std::min(path.size(), sizeof address.sun_path - 1 - offset));
    // An abstract name starts with a zero byte, left by the zeroed address, and is delimited by
    // this length, so the length must count exactly that byte and the path.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    // The socket does not block, so a server with a full queue gives EAGAIN, which still shows
    // that one listens. errno is read before close can change it.
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 || errno == EAGAIN;
    ::close(fd);
    return connected;
}

bool XServerAnswers(int display) {
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
    return Connects(path, true) || Connects(path, false);
}

}  // namespace

const DisplaySystem& RealDisplaySystem() {
    static const DisplaySystem system{[](const char* name) { return static_cast<const char*>(std::getenv(name)); },
                                      XServerAnswers};
    return system;
}

std::optional<std::string> MissingDisplay(const DisplaySystem& system) {
    const std::optional<Platforms> asked = PlatformsAsked(Variable(system, "QT_QPA_PLATFORM"));
    if (!asked) return std::nullopt;
    // With a Wayland display named, a dead X display no longer matters, so this comes before the
    // DISPLAY test.
    if (asked->wayland && !Variable(system, "WAYLAND_DISPLAY").empty()) return std::nullopt;
    const std::string display = asked->x ? Variable(system, "DISPLAY") : "";
    if (!display.empty()) {
        const std::optional<int> local = LocalDisplayNumber(display);
        if (!local || system.localXServerAnswers(*local)) return std::nullopt;
        return "gvedit: the editor's windows need a display, and the display " + display +
               " (DISPLAY) cannot be reached.\n" + TOOLS_NEED_NONE;
    }
    const char* names = !asked->wayland ? "DISPLAY" : asked->x ? "DISPLAY or WAYLAND_DISPLAY" : "WAYLAND_DISPLAY";
    return std::string("gvedit: the editor's windows need a display, and none is set (") + names + ").\n" +
           TOOLS_NEED_NONE;
}

}  // namespace gv
