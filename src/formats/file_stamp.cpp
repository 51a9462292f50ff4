/*
 * Fills a FileStamp from one stat call, giving nullopt for an empty path or a failed call;
 * nanoseconds help tell close writes apart.
 */
#include "formats/file_stamp.h"

#include <sys/stat.h>

namespace gv {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace gv
