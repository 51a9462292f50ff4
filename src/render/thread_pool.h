#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gv {

// GV_THREADS when it is set, else the CPUs this process may run on.
unsigned DefaultPoolSize();

// Worker threads made once and kept for the life of the pool. Run hands out
// the tasks of one job to the workers and the calling thread together and
// returns when every task has run, so a pool of size 1 runs them inline.
class ThreadPool {
public:
    // size counts the calling thread; 0 means DefaultPoolSize().
    explicit ThreadPool(unsigned size = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned Size() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Calls task(i) once for every i in 0..count-1, in any order and on any
    // thread of the pool, the caller's included; at most count threads take
    // part, and at most `threads` of them when it is not 0 (1 runs the tasks
    // inline, in order). Whichever thread is free takes the next task. One
    // job at a time.
    void Run(unsigned count, const std::function<void(unsigned)>& task, unsigned threads = 0);

    // Hands one task to a worker to run beside whatever the caller does next,
    // Run included; WaitPosted returns when it has run, and runs it itself
    // when no worker has taken it yet. One posted task at a time.
    void Post(const std::function<void()>& task);
    void WaitPosted();

private:
    // What a job's tasks need; two slots, so that a worker that read the
    // last job's slot late can never read one being filled for the next.
    struct Slot {
        std::atomic<const std::function<void(unsigned)>*> task{nullptr};
        std::atomic<unsigned> count{0};
        std::atomic<unsigned> helpers{0};  // workers that have joined
        std::atomic<unsigned> maxHelpers{0};
        std::atomic<unsigned> woken{0};  // wakes asked for the job
    };

    void WorkerLoop();
    // Wakes up to wanted sleeping workers.
    void WakeWorkers(unsigned wanted);
    // This thread's share of the wakes the job still wants.
    void WakeHelpers(Slot& slot);
    // Claims and runs tasks of the job until none is left or another job began.
    void TakeTasks(uint64_t job);
    bool JoinJob(uint64_t job);
    void TakePosted();

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    Slot jobSlots[2];
    // The job's number in the high half and its next unclaimed task in the
    // low half: a task is claimed by one exchange that also checks the job.
    std::atomic<uint64_t> claim{0};
    std::atomic<unsigned> tasksLeft{0};
    std::atomic<unsigned> sleeping{0};
    std::atomic<const std::function<void()>*> posted{nullptr};  // until a thread takes it
    std::atomic<bool> postedDone{true};
    std::atomic<bool> stopping{false};
};

}  // namespace gv
