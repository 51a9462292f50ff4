/*
 * Opens, locks, reads, replaces and deletes files relative to an open folder descriptor. A caller
 * gets a parent from OpenFolder, a folder in it from OpenOwnFolder, and passes that descriptor to
 * the other functions. Where something is opened, type and owner are checked on the descriptor, so
 * the thing checked is the thing used. Failures come back as an empty result or false.
 */
#include "app/recovery_folder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "formats/file_io.h"

namespace gv {

namespace {

constexpr mode_t FOLDER_MODE = 0700;
constexpr mode_t FILE_MODE = 0600;
constexpr const char* LOCK_FILE = "lock";
// O_NONBLOCK: a pipe put in a file's place cannot hold the open up.
constexpr int NO_LINKS = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool Owned(const struct stat& info) { return info.st_uid == ::geteuid(); }

bool OwnRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && Owned(info);
}

// FILE_MODE takes effect only when the flags hold O_CREAT and the file is new.
FileDescriptor OpenOwnFile(int folder, const std::string& name, int flags) {
    FileDescriptor file(::openat(folder, name.c_str(), flags | NO_LINKS, FILE_MODE));
    if (file && !OwnRegularFile(file.fd)) return {};
    return file;
}

}  // namespace

FileDescriptor OpenFolder(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor OpenOwnFolder(int parent, const std::string& name, bool create) {
    // A folder that already exists is no failure here; the checks below decide whether it is
    // accepted.
    if (create && ::mkdirat(parent, name.c_str(), FOLDER_MODE) != 0 && errno != EEXIST) return {};
    FileDescriptor folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | NO_LINKS));
    struct stat info {};
    if (!folder || ::fstat(folder.fd, &info) != 0 || !Owned(info)) return {};
    // An existing folder may have a wider mode, and the umask may have narrowed a new one: 0755 is
    // set back to 0700. The mask drops the file type bits.
    if ((info.st_mode & 07777) != FOLDER_MODE && ::fchmod(folder.fd, FOLDER_MODE) != 0) return {};
    return folder;
}

FileDescriptor LockOwnFolder(int folder) {
    FileDescriptor lock = OpenOwnFile(folder, LOCK_FILE, O_RDWR | O_CREAT);
    // LOCK_NB makes a held lock fail at once instead of waiting. A lock file left by a crashed run
    // can be locked again, because flock ends with the process that held it.
    if (!lock || ::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) return {};
    return lock;
}

std::optional<std::vector<uint8_t>> ReadOwnFile(int folder, const std::string& name, size_t maxBytes) {
    const FileDescriptor file = OpenOwnFile(folder, name, O_RDONLY);
    struct stat info {};
    if (!file || ::fstat(file.fd, &info) != 0 || uint64_t(info.st_size) > maxBytes) return std::nullopt;
    std::vector<uint8_t> bytes(size_t(info.st_size));
    size_t done = 0;
    // One read may return less than asked, so it repeats until the size seen by fstat is filled.
    // An end of file before that means the file shrank, and gives nothing.
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += size_t(got);
    }
    return bytes;
}

bool WriteOwnFile(int folder, const std::string& name, std::span<const uint8_t> bytes) {
    const std::string temporary = "." + name + ".tmp";
    ::unlinkat(folder, temporary.c_str(), 0);  // a crashed write's; a link there goes, never what it names
    FileDescriptor file(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | NO_LINKS, FILE_MODE));
    // Each step runs only if the one before succeeded. fchmod undoes the umask, and fsync comes
    // before the rename so that the name never points at unflushed content. The exchange leaves -1
    // behind, so the descriptor is not closed a second time.
    const bool written = file && ::fchmod(file.fd, FILE_MODE) == 0 && WriteAll(file.fd, bytes) &&
                         ::fsync(file.fd) == 0 && ::close(std::exchange(file.fd, -1)) == 0 &&
                         ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
    if (!written) ::unlinkat(folder, temporary.c_str(), 0);
    // Flushes the folder entry, so that the rename itself survives a power loss.
    if (written) ::fsync(folder);
    return written;
}

void DeleteOwnFile(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) && Owned(info))
        ::unlinkat(folder, name.c_str(), 0);
}

std::vector<std::string> FolderEntries(int folder) {
    std::vector<std::string> names;
    // A descriptor of its own, so that the listing starts at the beginning.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        // fdopendir takes over the descriptor only on success, so after a failure it is closed
        // here.
        if (listing >= 0) ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

void RemoveOwnFolder(int parent, const std::string& name, int folder) {
    // The names are collected before the first delete, so the listing is not disturbed. The lock
    // file goes with the rest.
    for (const std::string& entry : FolderEntries(folder)) DeleteOwnFile(folder, entry);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace gv
