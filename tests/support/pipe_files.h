#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace gv::test {

// A named pipe that no program writes to: opening it for reading waits for a
// writer, and reading it waits for data.
inline void MakePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

// A listening Unix socket; it stays until the object goes.
struct ListeningSocket {
    explicit ListeningSocket(const std::string& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        ::listen(fd, 1);
    }
    ~ListeningSocket() { ::close(fd); }
    int fd;
};

// Runs `read`, which must refuse the pipe at once. Should it wait on the pipe
// instead, a writer comes every few seconds and goes again, so that the test
// fails instead of hanging.
template <class Read>
auto WithoutWaitingOn(const std::string& pipe, Read read) {
    auto result = std::async(std::launch::async, read);
    bool waited = false;
    while (result.wait_for(std::chrono::seconds(waited ? 1 : 5)) == std::future_status::timeout) {
        if (!waited) ADD_FAILURE() << "waited on the pipe " << pipe;
        waited = true;
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return result.get();
}

}  // namespace gv::test
