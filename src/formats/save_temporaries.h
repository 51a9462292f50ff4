#pragma once
#include <string>
#include <string_view>

#include "formats/file_io.h"

namespace gv {

// The temporary file of a save, open for writing as `fd` and, once named,
// under `name` in the folder of the file it replaces. Its writer holds it
// locked through `lock` until it is renamed or removed: a temporary that
// nobody holds locked is one whose writer is gone.
struct Temporary {
    int fd = -1;
    int lock = -1;
    std::string name;
    int error = 0;  // why there is none
};

// A new temporary under a fresh name, never an existing file nor through a
// link; fd -1 and `error` when the folder takes none.
Temporary CreateTemporary(const std::string& folder, const SaveCalls& calls);

// The nameless file `fd`, locked; NameTemporary then gives it a fresh name in
// the folder (false when that fails).
Temporary LockedTemporary(int fd);
bool NameTemporary(Temporary& temporary, const std::string& folder, const SaveCalls& calls);

// Closes what is still open and removes the temporary's name.
void DiscardTemporary(Temporary& temporary, const SaveCalls& calls);
// After the rename: only the lock is left to release.
void ReleaseTemporary(Temporary& temporary);

// Removes what saves killed part-way left in the folder: files of this user
// under exactly the temporary names whose writers hold no lock on them.
void RemoveStaleTemporaries(const std::string& folder);

bool IsTemporaryName(std::string_view name);

}  // namespace gv
