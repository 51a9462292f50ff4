/*
 * Decides how many threads to use from the CPUs available, the GV_THREADS override and the amount
 * of work. FrameThreads lets the environment decide first and otherwise sizes the frame by its
 * pixels through ThreadsForWork, which applies the bounds.
 */
#include "render/thread_count.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace gv {

namespace {

constexpr unsigned MAX_THREADS = 256;
// Pixels of a frame per thread below which another thread costs more than it
// saves (measured on the reference scenes: 8 threads for 1920 x 1080).
constexpr int64_t PIXELS_PER_THREAD = 256 * 1024;

}  // namespace

unsigned UsableCpus() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ThreadsFromEnvironment() {
    const char* value = std::getenv("GV_THREADS");
    if (value == nullptr) return 0;
    const std::string_view text(value);
    // Three characters keep the sum below within 999, so it cannot overflow; a longer text such as
    // 0008 counts as unset.
    if (text.empty() || text.size() > 3) return 0;
    unsigned threads = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        threads = threads * 10 + static_cast<unsigned>(c - '0');
    }
    return threads >= 1 && threads <= MAX_THREADS ? threads : 0;
}

unsigned FrameThreads(int width, int height, unsigned cpus) {
    if (const unsigned chosen = ThreadsFromEnvironment()) return chosen;
    // Widened before the multiplication, which could overflow 32 bits.
    const int64_t pixels = int64_t{std::max(width, 0)} * std::max(height, 0);
    return ThreadsForWork(pixels, PIXELS_PER_THREAD, std::max(cpus, 1u));
}

unsigned ThreadsForWork(int64_t work, int64_t workPerThread, unsigned most) {
    const int64_t shares = work / std::max<int64_t>(workPerThread, 1);
    // 1920 x 1080 is 2073600 pixels, 7 full shares of 262144, which gives 8 threads.
    const auto paying = static_cast<unsigned>(std::clamp<int64_t>(1 + shares, 1, MAX_THREADS));
    return most == 0 ? paying : std::min(paying, most);
}

}  // namespace gv
