#pragma once
// One background thread that runs posted jobs in order, for work the frame
// thread must never wait for (network requests). Results go back through the
// engine's MainThreadQueue. Destroying it waits for the running job, drops the
// rest and joins.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues a job; the thread starts with the first one.
    void Post(std::function<void()> job);

private:
    void Loop();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
