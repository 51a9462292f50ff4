#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gv {

struct FileContents {
    // NOT_REGULAR: a pipe, socket or device, refused before it is opened for
    // reading, as reading one could wait for ever. A folder is CANNOT_OPEN.
    enum Status { OK, CANNOT_OPEN, TOO_LARGE, NOT_REGULAR } status = CANNOT_OPEN;
    std::vector<uint8_t> bytes;
};

// Reads a whole file; TOO_LARGE past maxBytes (more than any file of the
// format can hold), told by the file's size before anything is read.
// Opening never blocks.
FileContents ReadWholeFile(const std::string& path, size_t maxBytes);

// The first bytes of a regular file, fewer when it is shorter; empty when it
// cannot be read or is no regular file.
std::vector<uint8_t> ReadFileStart(const std::string& path, size_t count);

// What a save needs of the system; tests replace a call to make it fail.
struct SaveCalls {
    int (*access)(const char* path, int mode);
    // Every file a save opens by name: a temporary, or the old file itself.
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // An extended attribute (an ACL among them) given to the new file.
    int (*setAttribute)(int fd, const char* name, const void* value, size_t size);
    // A nameless file in the folder, -1 where the file system has none.
    int (*openAnonymous)(const char* folder);
    // Where the temporary names come from.
    uint64_t (*random)();
};
const SaveCalls& SystemSaveCalls();

// Writes every byte, going on after short and interrupted writes; false on
// an error or a write that takes nothing.
bool WriteAll(int fd, std::span<const uint8_t> bytes, const SaveCalls& calls = SystemSaveCalls());

// Saves the bytes so that nothing but the named file can change: they go to
// a new temporary file in the folder of the file finally written (never
// through a link), which gets the old file's mode, owner and extended
// attributes, is flushed to disk and then renamed over it. A symbolic link
// stays a link and the file it points to is replaced. Where the folder
// refuses a new file or the rename (a folder the user may not write, a
// sticky one) but the file itself may be written, it is written in place.
// Stale temporaries of earlier saves in the folder are removed first.
// False when anything failed, or when the file may not be written; the old
// file is then as it was (unless written in place) and no temporary remains.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         const SaveCalls& calls = SystemSaveCalls());
bool WriteFileAtomically(const std::string& path, const std::string& text);

// What every temporary file of a save is called: a hidden name that says
// what it is and never comes near the file-name limit.
inline constexpr const char* SAVE_TEMPORARY_PREFIX = ".gvedit-save-";

}  // namespace gv
