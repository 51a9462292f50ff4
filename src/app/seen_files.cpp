#include "app/seen_files.h"

#include <filesystem>

namespace gv {

namespace {

// One key for every way of naming a file: relative, through a link, with "..".
std::string KeyOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path, error).lexically_normal().string() : resolved.string();
}

}  // namespace

void SeenFiles::Note(const std::string& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    if (stamp) stamps[KeyOf(path)] = *stamp;
    else stamps.erase(KeyOf(path));
}

bool SeenFiles::ChangedSinceSeen(const std::string& path) const {
    const auto seen = stamps.find(KeyOf(path));
    if (seen == stamps.end()) return false;
    const std::optional<FileStamp> now = StampOf(path);
    return now && !(*now == seen->second);
}

}  // namespace gv
