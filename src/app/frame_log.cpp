#include "app/frame_log.h"

#include <chrono>
#include <cstdlib>

namespace gv {

FrameLog::~FrameLog() {
    if (file != nullptr) std::fclose(file);
}

void FrameLog::Record() {
    if (!opened) {
        opened = true;
        const char* path = std::getenv("GV_FRAME_LOG");
        if (path != nullptr && *path != '\0') file = std::fopen(path, "a");
        // Whole lines reach the file at once: the editor may be ended at any time.
        if (file != nullptr) std::setvbuf(file, nullptr, _IOLBF, 256);
    }
    if (file == nullptr) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    std::fprintf(file, "frame %llu %lld\n", static_cast<unsigned long long>(++frames), static_cast<long long>(micros));
}

}  // namespace gv
