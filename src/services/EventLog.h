#pragma once
// Every analytics, social-platform and attribution event of this run, in the
// order the game's loggers accepted them (for the automation dump and tests).
// The durable copy that travels to the collector is the outbox. Nothing is
// recorded while the player has switched usage statistics off.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/RunScoped.h"
#include "services/UsageConsent.h"

namespace tessaly {

// One parameter value, in the type the logger was handed: text, 32-bit or
// 64-bit integer, single or double precision.
using EventValue = std::variant<std::string, std::int32_t, std::int64_t, float, double>;

struct EventParameter {
    std::string name;
    EventValue value;
};

struct SentEvent {
    std::string sink;  // "analytics", "social" or "attribution"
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
    static void Clear() { Events().Get().clear(); }

private:
    static engine::RunScoped<std::vector<SentEvent>>& Events() {
        static engine::RunScoped<std::vector<SentEvent>> events;
        return events;
    }
};

}  // namespace tessaly
