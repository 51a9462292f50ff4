#include "formats/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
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

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// What a save keeps of the file it replaces.
struct OldFile {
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

std::string TemporaryName(const std::string& folder, const SaveCalls& calls) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(calls.random()));
    return (std::filesystem::path(folder) / (std::string(SAVE_TEMPORARY_PREFIX) + hex + ".tmp")).string();
}

constexpr int NAME_ATTEMPTS = 100;

// Gives a nameless file a fresh name in its folder; empty when that fails.
std::string NameAnonymous(int fd, const std::string& folder, const SaveCalls& calls) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        std::string name = TemporaryName(folder, calls);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        if (errno != EEXIST) break;
    }
    return {};
}

// A new file under a fresh name: never an existing file, never through a link.
int CreateNamed(const std::string& folder, std::string& name, const SaveCalls& calls) {
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        name = TemporaryName(folder, calls);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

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

// The data, the old file's owner (where the process may give it) and mode,
// then everything flushed to disk.
bool FillTemporary(int fd, std::span<const uint8_t> bytes, const OldFile& old, const SaveCalls& calls) {
    if (!WriteAll(fd, bytes, calls)) return false;
    if (old.exists) {
        if (::fchown(fd, old.info.st_uid, old.info.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), old.info.st_gid);
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd, old.info.st_mode & 07777) != 0) return false;
    }
    return calls.fsync(fd) == 0;
}

bool Abandon(int fd, const std::string& name, const SaveCalls& calls) {
    calls.close(fd);
    if (!name.empty()) ::unlink(name.c_str());
    return false;
}

// The rename is on disk only once the folder is; a folder that cannot be
// synced leaves that to the system.
void SyncFolder(const std::string& folder) {
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) ::fsync(dir.fd);
}

int OpenAnonymous(const char* folder) { return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); }

uint64_t RandomWord() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator();
}

}  // namespace

namespace {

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

FileContents ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileContents contents;
    struct stat info {};
    const Descriptor file(OpenForReading(path, contents.status, info));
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
    const Descriptor file(OpenForReading(path, status, info));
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
    static const SaveCalls calls{::access, ::write, ::fsync, ::close, OpenAnonymous, RandomWord};
    return calls;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, const SaveCalls& calls) {
    if (path.empty()) return false;
    const std::optional<std::string> target = FinalTarget(path);
    if (!target) return false;
    const std::optional<OldFile> old = OldFileOf(*target, calls);
    if (!old) return false;
    const std::string folder = FolderOf(*target);

    // A nameless file first: a run killed while writing leaves nothing behind.
    std::string temporary;
    int fd = calls.openAnonymous(folder.c_str());
    if (fd >= 0) {
        if (!FillTemporary(fd, bytes, *old, calls)) return Abandon(fd, "", calls);
        temporary = NameAnonymous(fd, folder, calls);
        if (temporary.empty()) {
            calls.close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        fd = CreateNamed(folder, temporary, calls);
        if (fd < 0) return false;
        if (!FillTemporary(fd, bytes, *old, calls)) return Abandon(fd, temporary, calls);
    }
    if (calls.close(fd) != 0 || ::rename(temporary.c_str(), target->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    return WriteFileAtomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace gv
