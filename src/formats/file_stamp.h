#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace gv {

// What a file is on disk at one moment: another program that writes or
// replaces it changes one of these.
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0, modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when no file is at the path; links are followed.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace gv
