#include "render/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace gv {
namespace {

TEST(ThreadPool, EveryTaskRunsOnceInJobAfterJob) {
    for (const unsigned size : {1u, 2u, 5u}) {
        ThreadPool threads(size);
        EXPECT_EQ(threads.Size(), size);
        for (const unsigned count : {0u, 1u, 3u, 40u}) {
            for (int job = 0; job < 20; ++job) {
                std::vector<std::atomic<int>> runs(count);
                threads.Run(count, [&](unsigned i) { runs[i].fetch_add(1); });
                for (unsigned i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << size << " " << count << " " << i;
            }
        }
    }
}

// Runs `count` tasks that each wait until all of them have started (or a
// deadline passes, so that a pool that leaves a task unclaimed fails instead
// of hanging) and returns the threads that ran them.
std::set<std::thread::id> ThreadsOfWaitingTasks(ThreadPool& threads, unsigned count) {
    std::atomic<unsigned> arrived{0};
    std::mutex mutex;
    std::set<std::thread::id> seen;
    threads.Run(count, [&](unsigned) {
        {
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        arrived.fetch_add(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (arrived.load() < count && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    });
    return seen;
}

TEST(ThreadPool, NoMoreThreadsThanTasksAndTheCallerTakesPart) {
    ThreadPool threads(6);
    // Two tasks that wait for each other: two threads of the six, no more.
    EXPECT_EQ(ThreadsOfWaitingTasks(threads, 2).size(), 2u);
    // As many waiting tasks as the pool has threads can all start only when
    // the caller takes one beside the five workers.
    const std::set<std::thread::id> seen = ThreadsOfWaitingTasks(threads, threads.Size());
    EXPECT_EQ(seen.size(), threads.Size());
    EXPECT_EQ(seen.count(std::this_thread::get_id()), 1u);
}

// A job limited to n threads runs on at most n, however many tasks it has
// and however many workers are awake from the job before.
TEST(ThreadPool, AJobUsesNoMoreThreadsThanItsLimit) {
    ThreadPool threads(6);
    for (const unsigned limit : {1u, 2u, 4u}) {
        for (int job = 0; job < 10; ++job) {
            std::mutex mutex;
            std::set<std::thread::id> seen;
            threads.Run(48, [&](unsigned) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                std::lock_guard lock(mutex);
                seen.insert(std::this_thread::get_id());
            }, limit);
            ASSERT_LE(seen.size(), limit) << "job " << job;
        }
    }
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Between jobs the workers sleep instead of polling: short jobs a few
// milliseconds apart, as frames come, leave the CPUs nearly idle.
TEST(ThreadPool, WorkersSleepBetweenJobs) {
    ThreadPool threads(5);
    std::atomic<int> runs{0};
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (int job = 0; job < 40; ++job) {
        threads.Run(16, [&](unsigned) { runs.fetch_add(1); });
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    EXPECT_EQ(runs.load(), 40 * 16);
    // Polling workers would spend about four times the wall time.
    EXPECT_LT(cpu, 0.5 * wall) << cpu << " s of CPU in " << wall << " s";
}

TEST(ThreadPool, OneThreadRunsTheTasksInlineInOrder) {
    ThreadPool threads(1);
    const auto caller = std::this_thread::get_id();
    std::vector<unsigned> order;
    threads.Run(4, [&](unsigned i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<unsigned>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace gv
