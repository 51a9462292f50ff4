#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gv {

// Worker threads made once and kept for the life of the pool. Run hands out
// the tasks of one job to the workers and the calling thread together and
// returns when every task has run, so a pool of size 1 runs them inline.
class ThreadPool {
public:
    // size counts the calling thread; 0 means one per core of the machine.
    explicit ThreadPool(unsigned size = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned Size() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Calls task(i) once for every i in 0..count-1, in any order and on any
    // thread of the pool; at most count threads take part. One job at a time.
    void Run(unsigned count, const std::function<void(unsigned)>& task);

private:
    void WorkerLoop();
    void TakeTasks(const std::function<void(unsigned)>& task, unsigned count);

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(unsigned)>* job = nullptr;
    unsigned jobCount = 0;
    unsigned seats = 0;  // workers the job still wants
    std::atomic<unsigned> inside{0};      // workers between taking the job and leaving it
    std::atomic<uint64_t> generation{0};  // counts jobs, so that a worker joins each at most once
    std::atomic<bool> stopping{false};
    std::atomic<unsigned> nextTask{0};
    std::atomic<unsigned> tasksLeft{0};
};

}  // namespace gv
