#pragma once
// Every analytics, social-platform and attribution event the game sends, in
// order, as the services received them (for the automation dump and tests).
// Nothing is recorded while the player has switched usage statistics off.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/RunScoped.h"
#include "services/UsageConsent.h"

namespace tessaly {

// One parameter value: text, integer or floating point.
using EventValue = std::variant<std::string, std::int64_t, double>;

struct EventParameter {
    std::string name;
    EventValue value;
};

struct SentEvent {
    std::string sink;     // "analytics", "social" or "attribution"
    std::string name;
    std::vector<EventParameter> params;
};

class EventLog {
public:
    static void Record(SentEvent event) {
        if (!UsageConsent::Granted()) return;
        Events().Get().push_back(std::move(event));
    }
    static const std::vector<SentEvent>& All() { return Events().Get(); }

private:
    static engine::RunScoped<std::vector<SentEvent>>& Events() {
        static engine::RunScoped<std::vector<SentEvent>> events;
        return events;
    }
};

}  // namespace tessaly
