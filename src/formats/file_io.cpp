#include "formats/file_io.h"

#include "formats/file_attributes.h"
#include "formats/file_descriptor.h"
#include "formats/save_temporaries.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace gv {

namespace {

// A read of up to `size` bytes that a signal does not cut short.
ssize_t ReadSome(int fd, uint8_t* data, size_t size) {
    ssize_t got;
    do got = ::read(fd, data, size);
    while (got < 0 && errno == EINTR);
    return got;
}

// What a save keeps of the file it replaces.
struct OldFile {
    std::string path;
    bool exists = false;
    struct stat info {};
};

// The file a save finally replaces: the path with its symbolic links followed,
// relative links from the folder of the link. Nothing for a loop of links.
std::optional<std::string> FinalTarget(const std::string& path) {
    std::filesystem::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current.string();
        std::error_code error;
        std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) return std::nullopt;
        current = link.is_relative() ? current.parent_path() / link : link;
    }
    return std::nullopt;
}

// Nothing when the file may not be replaced: it is not a plain file, or the
// user may not write it, as the system decides for a direct write.
std::optional<OldFile> OldFileOf(const std::string& target, const SaveCalls& calls) {
    OldFile old;
    old.path = target;
    if (::stat(target.c_str(), &old.info) != 0) {
        if (errno != ENOENT) return std::nullopt;
        return old;
    }
    if (!S_ISREG(old.info.st_mode) || calls.access(target.c_str(), W_OK) != 0) return std::nullopt;
    old.exists = true;
    return old;
}

std::string FolderOf(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}


// The data, the old file's owner (where the process may give it), mode and
// extended attributes, then everything flushed to disk.
bool FillTemporary(int fd, std::span<const uint8_t> bytes, const OldFile& old, const SaveCalls& calls) {
    if (!WriteAll(fd, bytes, calls)) return false;
    if (old.exists) {
        if (::fchown(fd, old.info.st_uid, old.info.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.info.st_gid);
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd, old.info.st_mode & 07777) != 0) return false;
        // After the mode, which would otherwise narrow an access list's mask.
        if (!CopyAttributes(old.path, fd, calls)) return false;
    }
    return calls.fsync(fd) == 0;
}

enum class Prepared { READY, REFUSED, FAILED };

// The folder's own answer that it takes no new file (or no rename) from this user.
bool Refused(int error) { return error == EACCES || error == EPERM; }

// The temporary, filled, flushed and named in the folder. A nameless file
// first: a run killed while writing it leaves nothing behind.
Prepared PrepareTemporary(Temporary& temporary, const std::string& folder, std::span<const uint8_t> bytes,
                          const OldFile& old, const SaveCalls& calls) {
    const int anonymous = calls.openAnonymous(folder.c_str());
    if (anonymous >= 0) {
        temporary = LockedTemporary(anonymous);
        const bool filled = FillTemporary(temporary.fd, bytes, old, calls);
        if (filled && NameTemporary(temporary, folder, calls)) return Prepared::READY;
        DiscardTemporary(temporary, calls);
        if (!filled) return Prepared::FAILED;
    }
    temporary = CreateTemporary(folder, calls);
    if (temporary.fd < 0) return Refused(temporary.error) ? Prepared::REFUSED : Prepared::FAILED;
    if (FillTemporary(temporary.fd, bytes, old, calls)) return Prepared::READY;
    DiscardTemporary(temporary, calls);
    return Prepared::FAILED;
}

bool IsSticky(const std::string& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_ISVTX);
}

// The old file rewritten through its own inode, which keeps its owner, mode
// and attributes: for folders that take no new file. Never through a link,
// never creating a file.
bool WriteInPlace(const OldFile& old, std::span<const uint8_t> bytes, const SaveCalls& calls) {
    if (!old.exists) return false;
    const int fd = calls.open(old.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat now {};
    const bool same = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == old.info.st_dev &&
                      now.st_ino == old.info.st_ino;
    if (!same || ::ftruncate(fd, 0) != 0 || !WriteAll(fd, bytes, calls) || calls.fsync(fd) != 0) {
        calls.close(fd);
        return false;
    }
    return calls.close(fd) == 0;
}

// The rename is on disk only once the folder is; a folder that cannot be
// synced leaves that to the system.
void SyncFolder(const std::string& folder) {
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

int OpenFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

int SetAttribute(int fd, const char* name, const void* value, size_t size) {
    return ::fsetxattr(fd, name, value, size, 0);
}

int OpenAnonymous(const char* folder) { return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); }

uint64_t RandomWord() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator();
}

FileContents::Status StatusOfKind(mode_t mode) {
    if (S_ISREG(mode)) return FileContents::OK;
    return S_ISDIR(mode) ? FileContents::CANNOT_OPEN : FileContents::NOT_REGULAR;
}

// A regular file opened for reading, or -1 with the reason. A pipe without a
// writer would hold open() and read() for ever, and opening a device can act
// on it, so the kind is asked before opening; the descriptor is asked again
// in case the name was swapped in between, and O_NONBLOCK keeps that open
// from waiting.
int OpenForReading(const std::string& path, FileContents::Status& status, struct stat& info) {
    status = FileContents::CANNOT_OPEN;
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return -1;
    if ((status = StatusOfKind(info.st_mode)) != FileContents::OK) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0) ::close(fd);
        status = FileContents::CANNOT_OPEN;
        return -1;
    }
    if ((status = StatusOfKind(info.st_mode)) != FileContents::OK) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool WriteAll(int fd, std::span<const uint8_t> bytes, const SaveCalls& calls) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = calls.write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += size_t(wrote);
    }
    return true;
}

FileContents ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileContents contents;
    struct stat info {};
    const FileDescriptor file(OpenForReading(path, contents.status, info));
    if (file.fd < 0) return contents;
    if (uint64_t(info.st_size) > maxBytes) {
        contents.status = FileContents::TOO_LARGE;
        return contents;
    }
    // One byte more than the size told, so that a file still growing is seen.
    contents.bytes.resize(size_t(info.st_size) + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == contents.bytes.size()) {
            if (filled > maxBytes) {
                contents.bytes.clear();
                contents.status = FileContents::TOO_LARGE;
                return contents;
            }
            contents.bytes.resize(std::min(maxBytes + 1, filled * 2 + 1));
        }
        const ssize_t got = ReadSome(file.fd, contents.bytes.data() + filled, contents.bytes.size() - filled);
        if (got < 0) {
            contents.bytes.clear();
            contents.status = FileContents::CANNOT_OPEN;
            return contents;
        }
        if (got == 0) break;
        filled += size_t(got);
    }
    contents.bytes.resize(filled);
    contents.status = FileContents::OK;
    return contents;
}

std::vector<uint8_t> ReadFileStart(const std::string& path, size_t count) {
    FileContents::Status status;
    struct stat info {};
    const FileDescriptor file(OpenForReading(path, status, info));
    if (file.fd < 0) return {};
    std::vector<uint8_t> bytes(count);
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ReadSome(file.fd, bytes.data() + filled, count - filled);
        if (got <= 0) break;
        filled += size_t(got);
    }
    bytes.resize(filled);
    return bytes;
}

const SaveCalls& SystemSaveCalls() {
    static const SaveCalls calls{::access,  OpenFile,     ::write,       ::fsync,   ::close,
                                 ::rename,  SetAttribute, OpenAnonymous, RandomWord};
    return calls;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const SaveCalls& calls) {
    if (path.empty()) return false;
    const std::optional<std::string> target = FinalTarget(path);
    if (!target) return false;
    const std::optional<OldFile> old = OldFileOf(*target, calls);
    if (!old) return false;
    const std::string folder = FolderOf(*target);
    RemoveStaleTemporaries(folder);

    Temporary temporary;
    switch (PrepareTemporary(temporary, folder, bytes, *old, calls)) {
        case Prepared::READY: break;
        case Prepared::REFUSED: return WriteInPlace(*old, bytes, calls);
        case Prepared::FAILED: return false;
    }
    const int closed = calls.close(temporary.fd);
    temporary.fd = -1;
    if (closed != 0) {
        DiscardTemporary(temporary, calls);
        return false;
    }
    if (calls.rename(temporary.name.c_str(), target->c_str()) != 0) {
        // A sticky folder lets only the file's owner replace it.
        const bool sticky = Refused(errno) && IsSticky(folder);
        DiscardTemporary(temporary, calls);
        return sticky && WriteInPlace(*old, bytes, calls);
    }
    ReleaseTemporary(temporary);
    SyncFolder(folder);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace gv
