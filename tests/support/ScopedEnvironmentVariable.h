#pragma once
// Sets or clears an environment variable for the length of a test.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace test_support {

// Restores the variable's earlier value (or its absence) when destroyed.
class ScopedEnvironmentVariable {
public:
    // nullopt clears the variable.
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
        Apply(value);
    }
    ~ScopedEnvironmentVariable() { Apply(previous_); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) const {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace test_support
