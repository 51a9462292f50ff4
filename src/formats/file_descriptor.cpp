/*
 * A move leaves -1 in its source, so the source's destructor does not close a descriptor that now
 * belongs to another object.
 */
#include "formats/file_descriptor.h"

#include <unistd.h>
#include <utility>

namespace gv {

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd >= 0) ::close(fd);
}

}  // namespace gv
