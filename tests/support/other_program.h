#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

namespace gv::test {

// The ways another program changes a file behind the editor's back; each
// leaves only one mark: the size, the modification time or the file itself.
enum class OtherProgram { APPENDS, REWRITES_IN_PLACE, REPLACES_WITH_A_COPY };
inline constexpr OtherProgram EVERY_OTHER_PROGRAM[] = {OtherProgram::APPENDS, OtherProgram::REWRITES_IN_PLACE,
                                                      OtherProgram::REPLACES_WITH_A_COPY};

inline std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Gives the file the modification time `seconds` after the one in `info`.
inline void SetModified(const std::string& path, const struct stat& info, long seconds) {
    struct timespec times[2] = {info.st_atim, info.st_mtim};
    times[1].tv_sec += seconds;
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline void ChangeAsAnotherProgram(const std::string& path, OtherProgram change) {
    struct stat before {};
    ::stat(path.c_str(), &before);
    const std::string text = FileText(path);
    switch (change) {
        case OtherProgram::APPENDS:
            std::ofstream(path, std::ios::binary | std::ios::app) << ' ';
            SetModified(path, before, 0);
            break;
        case OtherProgram::REWRITES_IN_PLACE:
            std::ofstream(path, std::ios::binary | std::ios::in) << text;
            SetModified(path, before, 2);
            break;
        case OtherProgram::REPLACES_WITH_A_COPY: {
            const std::string copy = path + ".other";
            std::ofstream(copy, std::ios::binary) << text;
            SetModified(copy, before, 0);
            std::rename(copy.c_str(), path.c_str());
            break;
        }
    }
}

}  // namespace gv::test
