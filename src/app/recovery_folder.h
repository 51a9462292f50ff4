#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/file_descriptor.h"

// The recovery folders and their files, reached only through descriptors of
// folders that are the user's own: no symbolic link is followed, nothing but
// a regular file of the user's is read, replaced, locked or deleted, and
// opening a pipe never blocks. Folders are made 0700, files 0600.
namespace gv {

// A folder by its path, links followed: the user's state folder is theirs to place.
FileDescriptor OpenFolder(const std::string& path);

// The folder `name` in `parent`, made first when `create`; empty when it is
// a link, not a folder, or not the user's.
FileDescriptor OpenOwnFolder(int parent, const std::string& name, bool create);

// Locks a run's folder for as long as the descriptor stays open; empty when
// another live run holds it or its lock is not a regular file of the user's.
FileDescriptor LockOwnFolder(int folder);

// Nothing when the file is missing, is not a regular file of the user's, or
// holds more than maxBytes.
std::optional<std::vector<uint8_t>> ReadOwnFile(int folder, const std::string& name, size_t maxBytes);

// Writes a temporary file and renames it over `name`, flushed to disk first;
// false, leaving the old file, when anything failed.
bool WriteOwnFile(int folder, const std::string& name, std::span<const uint8_t> bytes);

// Deletes the file only when it is a regular file of the user's.
void DeleteOwnFile(int folder, const std::string& name);

// The names in a folder, without "." and "..".
std::vector<std::string> FolderEntries(int folder);

// Deletes the regular files of the user's in `folder`, then the folder
// itself, `name` in `parent`; a folder that still holds anything else stays.
void RemoveOwnFolder(int parent, const std::string& name, int folder);

}  // namespace gv
