#include "render/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace gv {

namespace {

// Waking a sleeping thread costs far more than a frame's band takes, so
// threads poll for a while before they sleep: a worker for the next job,
// the caller for the end of its job.
constexpr auto SPIN_TIME = std::chrono::microseconds(1500);

template <class Ready>
bool SpinUntil(Ready ready) {
    const auto until = std::chrono::steady_clock::now() + SPIN_TIME;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            if (ready()) return true;
            __builtin_ia32_pause();
        }
        if (std::chrono::steady_clock::now() > until) return false;
    }
}

}  // namespace

ThreadPool::ThreadPool(unsigned size) {
    if (size == 0) size = std::max(1u, std::thread::hardware_concurrency());
    workers.reserve(size - 1);
    try {
        for (unsigned i = 1; i < size; ++i) workers.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for only make the frames slower.
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void ThreadPool::TakeTasks(const std::function<void(unsigned)>& task, unsigned count) {
    for (unsigned i = nextTask.fetch_add(1); i < count; i = nextTask.fetch_add(1)) {
        task(i);
        tasksLeft.fetch_sub(1);
    }
}

void ThreadPool::Run(unsigned count, const std::function<void(unsigned)>& task) {
    if (count == 0) return;
    if (workers.empty() || count == 1) {
        for (unsigned i = 0; i < count; ++i) task(i);
        return;
    }
    std::unique_lock lock(mutex);
    job = &task;
    jobCount = count;
    seats = std::min<unsigned>(count - 1, static_cast<unsigned>(workers.size()));
    nextTask = 0;
    tasksLeft = count;
    ++generation;
    const unsigned wanted = seats;
    lock.unlock();
    for (unsigned i = 0; i < wanted; ++i) wake.notify_one();
    TakeTasks(task, count);
    lock.lock();
    seats = 0;  // late workers stay away from a finished job
    lock.unlock();
    auto done = [this] { return inside.load() == 0 && tasksLeft.load() == 0; };
    if (!SpinUntil(done)) {
        lock.lock();
        finished.wait(lock, done);
        lock.unlock();
    }
    job = nullptr;
}

void ThreadPool::WorkerLoop() {
    uint64_t seen = 0;
    for (;;) {
        const bool woke = SpinUntil([&] { return stopping.load() || generation.load() != seen; });
        std::unique_lock lock(mutex);
        if (woke && !stopping && seats == 0) {
            seen = generation;  // a job already served: poll for the next one
            continue;
        }
        wake.wait(lock, [&] { return stopping.load() || (generation.load() != seen && seats > 0); });
        if (stopping) return;
        seen = generation;
        --seats;
        ++inside;
        const std::function<void(unsigned)>& task = *job;
        const unsigned count = jobCount;
        lock.unlock();
        TakeTasks(task, count);
        lock.lock();
        if (--inside == 0) finished.notify_one();
    }
}

}  // namespace gv
