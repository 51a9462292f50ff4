#include "formats/file_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace gv {

FileContents ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileContents contents;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return contents;
    std::ifstream file(path, std::ios::binary);
    if (!file) return contents;
    char buffer[65536];
    while (file) {
        file.read(buffer, sizeof buffer);
        const auto got = static_cast<size_t>(file.gcount());
        if (contents.bytes.size() + got > maxBytes) {
            contents.bytes.clear();
            contents.status = FileContents::TOO_LARGE;
            return contents;
        }
        contents.bytes.insert(contents.bytes.end(), buffer, buffer + got);
    }
    if (file.bad()) {
        contents.bytes.clear();
        return contents;
    }
    contents.status = FileContents::OK;
    return contents;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty()) return false;
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        if (!file) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace gv
