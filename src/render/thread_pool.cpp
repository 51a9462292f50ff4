#include "render/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace gv {

namespace {

// Waking a sleeping thread costs more than a band of a frame takes, so
// threads poll for a while before they sleep: workers for the next job, the
// caller for the end of its own.
constexpr auto SPIN_TIME = std::chrono::microseconds(2000);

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

uint64_t JobOf(uint64_t claim) { return claim >> 32; }
unsigned TaskOf(uint64_t claim) { return static_cast<unsigned>(claim); }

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

// A claimed task belongs to the job its claim names, and that job cannot end
// before the task has run, so its slot stays as it was read.
bool ThreadPool::TakeTasks() {
    bool took = false;
    for (;;) {
        uint64_t current = claim.load();
        const Slot& slot = jobSlots[JobOf(current) & 1];
        const std::function<void(unsigned)>* task = slot.task.load();
        const unsigned count = slot.count.load();
        if (task == nullptr || TaskOf(current) >= count) return took;
        if (!claim.compare_exchange_weak(current, current + 1)) continue;
        (*task)(TaskOf(current));
        took = true;
        if (tasksLeft.fetch_sub(1) == 1) {
            std::lock_guard lock(mutex);
            finished.notify_all();
        }
    }
}

void ThreadPool::Run(unsigned count, const std::function<void(unsigned)>& task) {
    if (count == 0) return;
    if (workers.empty() || count == 1) {
        for (unsigned i = 0; i < count; ++i) task(i);
        return;
    }
    const uint64_t job = JobOf(claim.load()) + 1;
    Slot& slot = jobSlots[job & 1];
    slot.task = &task;
    slot.count = count;
    tasksLeft = count;
    {
        std::lock_guard lock(mutex);
        claim = job << 32;  // publishes the slot
    }
    // Sleepers are woken, but not waited for: they help with the next job.
    if (sleeping.load() > 0) wake.notify_all();
    TakeTasks();
    auto done = [this] { return tasksLeft.load() == 0; };
    if (!SpinUntil(done)) {
        std::unique_lock lock(mutex);
        finished.wait(lock, done);
    }
    slot.task = nullptr;
}

void ThreadPool::Post(const std::function<void()>& task) {
    if (workers.empty()) {
        task();
        return;
    }
    postedDone = false;
    {
        std::lock_guard lock(mutex);
        posted = &task;
    }
    if (sleeping.load() > 0) wake.notify_all();
}

void ThreadPool::TakePosted() {
    const std::function<void()>* task = posted.exchange(nullptr);
    if (task == nullptr) return;
    (*task)();
    std::lock_guard lock(mutex);
    postedDone = true;
    finished.notify_all();
}

void ThreadPool::WaitPosted() {
    TakePosted();
    auto done = [this] { return postedDone.load(); };
    if (!SpinUntil(done)) {
        std::unique_lock lock(mutex);
        finished.wait(lock, done);
    }
}

void ThreadPool::WorkerLoop() {
    uint64_t seen = 0;
    auto work = [&] { return stopping.load() || posted.load() != nullptr || JobOf(claim.load()) != seen; };
    for (;;) {
        if (!SpinUntil(work)) {
            std::unique_lock lock(mutex);
            ++sleeping;
            wake.wait(lock, work);
            --sleeping;
        }
        if (stopping) return;
        TakePosted();
        seen = JobOf(claim.load());
        TakeTasks();
    }
}

}  // namespace gv
