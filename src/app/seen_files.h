#pragma once
#include <map>
#include <string>

#include "formats/file_stamp.h"

namespace gv {

// The files the editor read or wrote in this run, as it last saw them, so
// that a save notices a file another program changed since.
class SeenFiles {
public:
    // After a read or a write; a path where no file is forgets it.
    void Note(const std::string& path);
    // True when the file was seen and is there now, but not as it was seen.
    bool ChangedSinceSeen(const std::string& path) const;

private:
    std::map<std::string, FileStamp> stamps;  // by absolute path, links resolved
};

}  // namespace gv
