/*
 * Keeps a queue under one mutex: Post adds jobs, and Loop takes them out in order on the thread.
 */
#include "engine/WorkerThread.h"

namespace engine {

WorkerThread::~WorkerThread() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock, so the thread cannot miss it between its check and its sleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void WorkerThread::Loop() {
    std::unique_lock<std::mutex> guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        guard.unlock();
        // Run unlocked, so Post does not wait for a running job and a job may post more.
        job();
        guard.lock();
    }
}

}  // namespace engine
