#include "render/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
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

TEST(ThreadPool, NoMoreThreadsThanTasksAndTheCallerTakesPart) {
    ThreadPool threads(6);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    std::atomic<bool> callerRan{false};
    const auto caller = std::this_thread::get_id();
    // Each task waits for the other, so two threads must take part.
    std::atomic<int> arrived{0};
    threads.Run(2, [&](unsigned) {
        {
            std::lock_guard lock(mutex);
            seen.insert(std::this_thread::get_id());
        }
        if (std::this_thread::get_id() == caller) callerRan = true;
        arrived.fetch_add(1);
        while (arrived.load() < 2) std::this_thread::yield();
    });
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(callerRan);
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
