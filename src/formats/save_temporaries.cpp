/*
 * Creates, locks, names and removes the temporary files of saves. A writer gets a Temporary either
 * from CreateTemporary, already named, or from LockedTemporary and then NameTemporary, and ends it
 * with DiscardTemporary or, after the rename, ReleaseTemporary. The flock held in between tells
 * RemoveStaleTemporaries that the writer is still there; a file whose lock can be taken counts as
 * left over. TemporaryName and IsTemporaryName must agree on the form of the names.
 */
#include "formats/save_temporaries.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gv {

namespace {

constexpr const char* TEMPORARY_SUFFIX = ".tmp";
constexpr size_t TEMPORARY_DIGITS = 16;
constexpr int NAME_ATTEMPTS = 100;

std::string TemporaryName(const std::string& folder, const SaveCalls& calls) {
    char hex[TEMPORARY_DIGITS + 1];
    // Lower-case hex padded with zeros, as IsTemporaryName expects: 255 gives 00000000000000ff.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(calls.random()));
    return (std::filesystem::path(folder) / (std::string(SAVE_TEMPORARY_PREFIX) + hex + TEMPORARY_SUFFIX)).string();
}

// The lock lives on a second descriptor of the file, so that it outlasts the
// close whose result the save checks before the rename. Where the file
// system has no locks the temporary goes unlocked, and no cleaner can lock
// it either.
int LockOf(int fd) {
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // Waits if a cleaner holds the lock just then; CreateTemporary checks afterwards whether the
    // name survived.
    if (lock >= 0) ::flock(lock, LOCK_EX);
    return lock;
}

bool StillLinked(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

void CloseAll(Temporary& temporary, const SaveCalls& calls) {
    if (temporary.fd >= 0) calls.close(temporary.fd);
    temporary.fd = -1;
    ReleaseTemporary(temporary);
}

Temporary NoTemporary(int error) {
    Temporary none;
    none.error = error;
    return none;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Opened without following a link and without blocking on what is no file.
void RemoveIfStale(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {}, named {};
    // While a writer holds the lock, the non-blocking flock fails at once and the file is kept.
    const bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Only while the name is still the file that was locked.
    if (stale && ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

Temporary CreateTemporary(const std::string& folder, const SaveCalls& calls) {
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        Temporary temporary;
        temporary.name = TemporaryName(folder, calls);
        // O_EXCL makes an existing name, even a dangling link, fail with EEXIST instead of being
        // opened.
        temporary.fd = calls.open(temporary.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (temporary.fd < 0) {
            if (errno == EEXIST) continue;
            return NoTemporary(errno);
        }
        temporary.lock = LockOf(temporary.fd);
        // A cleaner that came between the creation and the lock has removed it.
        if (StillLinked(temporary.fd)) return temporary;
        CloseAll(temporary, calls);
    }
    return NoTemporary(EEXIST);
}

Temporary LockedTemporary(int fd) {
    Temporary temporary;
    temporary.fd = fd;
    temporary.lock = LockOf(fd);
    return temporary;
}

bool NameTemporary(Temporary& temporary, const std::string& folder, const SaveCalls& calls) {
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.fd);
    for (int attempt = 0; attempt < NAME_ATTEMPTS; ++attempt) {
        std::string name = TemporaryName(folder, calls);
        // Gives the open file a name through its /proc entry, a link that AT_SYMLINK_FOLLOW makes
        // linkat follow. An existing file is not replaced but reported as EEXIST.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            // Set only once the link exists, so that DiscardTemporary does not unlink a file that
            // belongs to another save.
            temporary.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

void DiscardTemporary(Temporary& temporary, const SaveCalls& calls) {
    // Unlinked while the lock is still held, so that no cleaner takes the file for stale in
    // between.
    if (!temporary.name.empty()) ::unlink(temporary.name.c_str());
    temporary.name.clear();
    CloseAll(temporary, calls);
}

void ReleaseTemporary(Temporary& temporary) {
    if (temporary.lock >= 0) ::close(temporary.lock);
    temporary.lock = -1;
}

void RemoveStaleTemporaries(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        if (IsTemporaryName(entry->path().filename().string())) RemoveIfStale(entry->path().string());
}

bool IsTemporaryName(std::string_view name) {
    const std::string_view prefix = SAVE_TEMPORARY_PREFIX, suffix = TEMPORARY_SUFFIX;
    // With the exact length settled first, prefix and suffix cannot overlap and 16 characters lie
    // between them.
    if (name.size() != prefix.size() + TEMPORARY_DIGITS + suffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    const std::string_view digits = name.substr(prefix.size(), TEMPORARY_DIGITS);
    for (char c : digits)
        if (!IsLowerHex(c)) return false;
    return true;
}

}  // namespace gv
