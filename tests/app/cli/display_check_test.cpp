/*
 * Checks when the editor is refused a start for want of a display, first against made-up
 * surroundings and then against a real socket. Check wraps one table row in a DisplaySystem, whose
 * two callbacks answer for the environment and for local X servers, and passes it to
 * MissingDisplay, so the rows do not depend on the machine running them. The last test opens a
 * listening socket itself and asks RealDisplaySystem about it and about neighbouring numbers.
 */
#include "app/cli/display_check.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace gv {
namespace {

struct Case {
    std::map<std::string, std::string> environment;
    std::set<int> answering;  // local X servers that take a connection
    const char* refusal;      // part of the message; null when the editor may start
};

std::optional<std::string> Check(const Case& c) {
    // The callbacks hold the case by reference, so the system must not outlive it; here it ends
    // with the call.
    const DisplaySystem system{
        [&](const char* name) -> const char* {
            // A variable missing from the map gives null, while one set to nothing gives an empty
            // string. The first two rows cover both, and both are refused as unset.
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        },
        [&](int display) { return c.answering.contains(display); }};
    return MissingDisplay(system);
}

TEST(DisplayCheck, RefusesOnlyADisplayThatIsSurelyMissing) {
    const Case cases[] = {
        {{}, {}, "none is set (DISPLAY or WAYLAND_DISPLAY)"},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {0}, "none is set"},
        {{{"DISPLAY", ":0"}}, {0}, nullptr},
        {{{"DISPLAY", ":5.1"}}, {5}, nullptr},
        {{{"DISPLAY", ":5"}}, {0}, "the display :5 (DISPLAY) cannot be reached"},
        {{{"DISPLAY", "unix:7.0"}}, {}, "the display unix:7.0 (DISPLAY) cannot be reached"},
        // Remote displays and other names are the toolkit's to try.
        {{{"DISPLAY", "farm:0"}}, {}, nullptr},
        {{{"DISPLAY", "localhost:10.0"}}, {}, nullptr},
        {{{"DISPLAY", "/tmp/launch/org.x:0"}}, {}, nullptr},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, nullptr},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, {}, nullptr},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, "none is set (DISPLAY)"},
        {{{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":0"}}, {0}, "none is set (WAYLAND_DISPLAY)"},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":0"}}, {0}, nullptr},
        {{{"QT_QPA_PLATFORM", "xcb:no_glx"}, {"DISPLAY", ":1"}}, {1}, nullptr},
        {{{"QT_QPA_PLATFORM", "xcb:no_glx"}, {"DISPLAY", ":1"}}, {}, "cannot be reached"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> message = Check(c);
        std::string named;
        for (const auto& [name, value] : c.environment) named += name + "=" + value + " ";
        // The message is read only when the expectation fails, which is exactly when there is one.
        if (!c.refusal) {
            EXPECT_FALSE(message) << named << *message;
            continue;
        }
        // This has to stop the test, since the next line reads the message; the rows after a
        // failing one are then not run.
        ASSERT_TRUE(message) << named;
        EXPECT_NE(message->find(c.refusal), std::string::npos) << named << *message;
        // The user learns what still works without a display.
        for (const char* tool : {"--info", "--render", "--thumbnail", "2geo:", "2bmx:", "--help", "--version"})
            EXPECT_NE(message->find(tool), std::string::npos) << tool;
    }
}

// An X server of our own: a listening socket at the abstract name an X
// server takes, which leaves nothing in the file system.
struct AbstractXServer {
    explicit AbstractXServer(int display) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The first byte of sun_path stays zero, which on Linux marks an abstract name, so the
        // text starts at index 1.
        name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
        // Within an abstract name each byte of the given length counts, so the length must end
        // with the text. Display 987654 gives 16 + 6 characters and the leading zero, 23 bytes
        // past the offset; the full structure size would bind a different name, padded with zeros.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), length), 0);
        // Listening is enough for a client to connect: the connection waits in the queue, and
        // nothing here has to accept it.
        EXPECT_EQ(::listen(fd, 1), 0);
    }
    // Closing the socket also frees the abstract name.
    ~AbstractXServer() { ::close(fd); }
    int fd;
};

TEST(DisplayCheck, AServerAnswersOnlyOnItsOwnDisplayNumber) {
    const AbstractXServer server(987654);
    EXPECT_TRUE(RealDisplaySystem().localXServerAnswers(987654));
    EXPECT_FALSE(RealDisplaySystem().localXServerAnswers(987653));
    // 98765 is the beginning of 987654, so a probe that matched only part of the name would be
    // caught here.
    EXPECT_FALSE(RealDisplaySystem().localXServerAnswers(98765));
}

}  // namespace
}  // namespace gv
