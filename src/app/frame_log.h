#pragma once
#include <cstdint>
#include <cstdio>

namespace gv {

// A line per frame the editor draws ("frame N MICROSECONDS", the time on a
// steady clock), appended to the file GV_FRAME_LOG names, for measuring the
// frame rate from outside. Off when the variable is unset or the file cannot
// be opened; the file is looked for at the first frame.
class FrameLog {
public:
    FrameLog() = default;
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Record();

private:
    bool opened = false;
    std::FILE* file = nullptr;
    uint64_t frames = 0;
};

}  // namespace gv
