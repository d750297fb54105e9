/*
 * Holds calls under a mutex until the draining thread takes them in batches.
 */
#include "engine/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call) {
    std::lock_guard<std::mutex> guard(lock_);
    calls_.push_back(std::move(call));
}

void MainThreadQueue::Drain() {
    while (true) {
        std::vector<std::function<void()>> ready;
        {
            // The lock covers only the swap, so a running call can Post without deadlocking on the
            // non-recursive mutex.
            std::lock_guard<std::mutex> guard(lock_);
            ready.swap(calls_);
        }
        if (ready.empty()) return;
        for (auto& call : ready) call();
    }
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_.size();
}

}  // namespace engine
