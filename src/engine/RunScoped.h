#pragma once
// A static value that lives for one run of the engine: it returns to its
// initial value whenever a new engine starts (each test builds its own).

#include <cstdint>
#include <utility>

#include "engine/EngineRun.h"

namespace engine {

template <class T>
class RunScoped {
public:
    explicit RunScoped(T initial = T{}) : initial_(initial), value_(initial) {}

    T& Get() {
        const std::uint64_t run = EngineRunId();
        if (run != run_) {
            run_ = run;
            value_ = initial_;
        }
        return value_;
    }
    void Set(T value) { Get() = std::move(value); }

private:
    T initial_;
    T value_;
    std::uint64_t run_ = 0;
};

}  // namespace engine
