#pragma once
#include <cstdint>

namespace gv {

// The CPUs this process may run on (its affinity mask), at least 1.
unsigned UsableCpus();

// GV_THREADS from the environment when it is a whole number 1..256, else 0.
unsigned ThreadsFromEnvironment();

// Threads that pay for a frame of width x height on `cpus` CPUs: fewer for
// small frames, where waking threads costs more than they save, and one for
// the smallest. GV_THREADS, when set, decides instead.
unsigned FrameThreads(int width, int height, unsigned cpus);
inline unsigned FrameThreads(int width, int height) { return FrameThreads(width, height, UsableCpus()); }

// Threads a job of `work` pays for, one more for every workPerThread of it,
// at most `most` (0: no bound): a thread woken for less costs more than it saves.
unsigned ThreadsForWork(int64_t work, int64_t workPerThread, unsigned most);

}  // namespace gv
