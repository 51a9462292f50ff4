#include "render/thread_pool.h"

#include "render/thread_count.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace gv {

namespace {

// Workers poll only briefly for the next job before they sleep: polling
// longer burns cores that other programs could use, and a frame's work is cut
// into many small pieces, so a worker that wakes late misses little. The
// caller polls longer for the end of its job, about as long as the last
// pieces take: on a busy machine a thread woken from sleep waits milliseconds
// for a core, and the frame would wait with it.
constexpr auto WORKER_SPIN = std::chrono::microseconds(20);
constexpr auto CALLER_SPIN = std::chrono::microseconds(200);
// Sleepers each thread that joins a job wakes for it.
constexpr unsigned WAKE_FAN_OUT = 2;

template <class Ready>
bool SpinUntil(Ready ready, std::chrono::microseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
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

unsigned DefaultPoolSize() {
    const unsigned chosen = ThreadsFromEnvironment();
    return chosen != 0 ? chosen : UsableCpus();
}

ThreadPool::ThreadPool(unsigned size) {
    if (size == 0) size = DefaultPoolSize();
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
// before the task has run, so its slot stays as it was read. Only tasks of
// the given job are taken: a thread joins each job afresh.
void ThreadPool::TakeTasks(uint64_t job) {
    for (;;) {
        uint64_t current = claim.load();
        if (JobOf(current) != job) return;
        const Slot& slot = jobSlots[job & 1];
        const std::function<void(unsigned)>* task = slot.task.load();
        const unsigned count = slot.count.load();
        if (task == nullptr || TaskOf(current) >= count) return;
        if (!claim.compare_exchange_weak(current, current + 1)) continue;
        (*task)(TaskOf(current));
        if (tasksLeft.fetch_sub(1) == 1) {
            std::lock_guard lock(mutex);
            finished.notify_all();
        }
    }
}

// A worker helps with a job only while fewer than its helpers have joined.
// Racing with the next job can at worst let one helper too many or too few
// in; the caller takes whatever tasks are left.
bool ThreadPool::JoinJob(uint64_t job) {
    Slot& slot = jobSlots[job & 1];
    return slot.helpers.fetch_add(1) < slot.maxHelpers.load();
}

void ThreadPool::Run(unsigned count, const std::function<void(unsigned)>& task, unsigned threads) {
    if (count == 0) return;
    if (threads == 0 || threads > Size()) threads = Size();
    threads = std::min(threads, count);
    if (threads == 1) {
        for (unsigned i = 0; i < count; ++i) task(i);
        return;
    }
    const uint64_t job = JobOf(claim.load()) + 1;
    Slot& slot = jobSlots[job & 1];
    slot.task = &task;
    slot.count = count;
    slot.helpers = 0;
    slot.woken = 0;
    slot.maxHelpers = threads - 1;
    tasksLeft = count;
    {
        std::lock_guard lock(mutex);
        claim = job << 32;  // publishes the slot
    }
    // Sleepers are woken in a tree: the caller wakes a few, and each of them
    // a few more. A wake costs the waker microseconds (far more on a virtual
    // machine, where it interrupts another processor), which the caller would
    // otherwise pay for every helper of every job; and a sleeper takes tens
    // to hundreds of microseconds to start, which helpers woken one by the
    // other would add up. Sleepers are not waited for.
    WakeHelpers(slot);
    TakeTasks(job);
    auto done = [this] { return tasksLeft.load() == 0; };
    if (!SpinUntil(done, CALLER_SPIN)) {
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
    WakeWorkers(1);
}

void ThreadPool::WakeHelpers(Slot& slot) {
    const unsigned before = slot.woken.fetch_add(WAKE_FAN_OUT);
    const unsigned wanted = slot.maxHelpers.load();
    if (before < wanted) WakeWorkers(std::min(WAKE_FAN_OUT, wanted - before));
}

void ThreadPool::WakeWorkers(unsigned wanted) {
    const unsigned asleep = sleeping.load();
    if (asleep == 0) return;
    if (wanted >= asleep) {
        wake.notify_all();
        return;
    }
    for (unsigned i = 0; i < wanted; ++i) wake.notify_one();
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
    if (!SpinUntil(done, CALLER_SPIN)) {
        std::unique_lock lock(mutex);
        finished.wait(lock, done);
    }
}

void ThreadPool::WorkerLoop() {
    uint64_t seen = 0;
    auto work = [&] { return stopping.load() || posted.load() != nullptr || JobOf(claim.load()) != seen; };
    for (;;) {
        if (!SpinUntil(work, WORKER_SPIN)) {
            std::unique_lock lock(mutex);
            ++sleeping;
            wake.wait(lock, work);
            --sleeping;
        }
        if (stopping) return;
        TakePosted();
        seen = JobOf(claim.load());
        if (!JoinJob(seen)) continue;
        WakeHelpers(jobSlots[seen & 1]);
        TakeTasks(seen);
    }
}

}  // namespace gv
