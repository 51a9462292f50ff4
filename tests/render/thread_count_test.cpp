#include "render/thread_count.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <thread>

namespace gv {
namespace {

// The CPU count is the process's affinity mask, not the machine's cores.
TEST(ThreadCount, UsableCpusFollowTheAffinityMask) {
    unsigned pinned = 0, whole = 0;
    std::thread([&] {
        whole = UsableCpus();
        cpu_set_t set;
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        int first = 0;
        while (!CPU_ISSET(first, &set)) ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);  // this thread only
        pinned = UsableCpus();
    }).join();
    EXPECT_EQ(pinned, 1u);
    EXPECT_GE(whole, 1u);
}

// One thread for small frames, more as the frame grows, never more than
// the CPUs; GV_THREADS, when it is a whole number 1..256, decides instead.
TEST(ThreadCount, FrameThreadsGrowWithTheFrameUnlessGvThreadsIsSet) {
    struct Case {
        const char* gvThreads;  // null: unset
        int width, height;
        unsigned cpus, threads;
    };
    const Case cases[] = {
        {nullptr, 320, 256, 15, 1},   {nullptr, 640, 480, 15, 2},    {nullptr, 1024, 768, 15, 4},
        {nullptr, 1920, 1080, 15, 8}, {nullptr, 1920, 1080, 4, 4},    {nullptr, 3840, 2160, 15, 15},
        {nullptr, 0, 0, 15, 1},
        {"8", 320, 256, 15, 8},       {"1", 1920, 1080, 15, 1},     {"256", 320, 256, 2, 256},
        {"0", 1920, 1080, 4, 4},      {"257", 1920, 1080, 4, 4},    {"3x", 1920, 1080, 4, 4},
        {"", 1920, 1080, 4, 4},       {"-2", 320, 256, 4, 1},
    };
    for (const Case& c : cases) {
        if (c.gvThreads) {
            setenv("GV_THREADS", c.gvThreads, 1);
        } else {
            unsetenv("GV_THREADS");
        }
        EXPECT_EQ(FrameThreads(c.width, c.height, c.cpus), c.threads)
            << (c.gvThreads ? c.gvThreads : "unset") << " " << c.width << "x" << c.height;
    }
    unsetenv("GV_THREADS");
}

// A job takes another thread for every whole share of work, up to its bound.
TEST(ThreadCount, AJobPaysForAThreadPerShareOfWork) {
    struct Case {
        int64_t work, perThread;
        unsigned most, threads;
    };
    for (const Case c : {Case{0, 100, 8, 1}, Case{99, 100, 8, 1}, Case{100, 100, 8, 2}, Case{450, 100, 8, 5},
                         Case{100000, 100, 8, 8}, Case{100000, 100, 0, 256}, Case{350, 100, 0, 4},
                         Case{-5, 100, 8, 1}, Case{5, 0, 3, 3}}) {
        EXPECT_EQ(ThreadsForWork(c.work, c.perThread, c.most), c.threads) << c.work << " / " << c.perThread;
    }
}

}  // namespace
}  // namespace gv
