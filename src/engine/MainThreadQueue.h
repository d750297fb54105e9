#pragma once
// Work handed to the frame thread from other threads: a worker posts a call,
// the frame loop runs every posted call at the start of its next frame.
// Posting is also how a service reports back "on a later frame".

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> call);
    // Runs every posted call in order, including calls they post in turn, until none is left.
    void Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex lock_;
    std::vector<std::function<void()>> calls_;
};

}  // namespace engine
