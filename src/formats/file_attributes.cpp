#include "formats/file_attributes.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/xattr.h>
#include <vector>

namespace gv {

namespace {

constexpr int SIZE_ATTEMPTS = 8;

// What `read` gives into a buffer of the size it asks for; the size can grow
// between the two calls, and then they are made again. Nothing on failure.
template <typename Read>
std::optional<std::vector<char>> ReadSized(Read read) {
    for (int attempt = 0; attempt < SIZE_ATTEMPTS; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::vector<char> buffer(static_cast<size_t>(size));
        if (size == 0) return buffer;
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(size_t(got));
            return buffer;
        }
        if (errno != ERANGE) return std::nullopt;
    }
    return std::nullopt;
}

bool NotAllowedHere(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == EPERM || error == EACCES; }

}  // namespace

bool CopyAttributes(const std::string& from, int to, const SaveCalls& calls) {
    // A file system without attributes has none to copy.
    std::vector<char> names =
        ReadSized([&](char* buffer, size_t size) { return ::listxattr(from.c_str(), buffer, size); })
            .value_or(std::vector<char>{});
    // The list is a run of names, each ended by a zero byte.
    names.push_back('\0');
    for (size_t at = 0; at + 1 < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        // One removed since the list was read is no longer the old file's.
        const auto value =
            ReadSized([&](char* buffer, size_t size) { return ::getxattr(from.c_str(), name, buffer, size); });
        if (!value) continue;
        if (calls.setAttribute(to, name, value->data(), value->size()) != 0 && !NotAllowedHere(errno)) return false;
    }
    return true;
}

}  // namespace gv
