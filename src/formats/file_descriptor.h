#pragma once

namespace gv {

// Closes its descriptor when it goes; empty (-1) when an open failed.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    explicit operator bool() const { return fd >= 0; }

    int fd = -1;
};

}  // namespace gv
