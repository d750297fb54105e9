/*
 * Turns analytics, social and attribution calls into JSON texts and appends them to the outbox.
 * The three loggers hand their parameters to OutboxEventWriter::Write, which checks consent,
 * records the event in the EventLog, and adds the run id, sequence number and local time. Loggers
 * that share a writer share its numbering, so seq gives the order of events across sinks.
 */
#include "services/OutboxLoggers.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Engine.h"
#include "engine/WallClock.h"
#include "services/UsageConsent.h"

namespace tessaly {

namespace {

// A fresh random id for each run of the game, so the collector can tell runs apart.
std::string NewRunId() {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

nlohmann::ordered_json ParameterJson(const EventParameter& param) {
    nlohmann::ordered_json json{{"name", param.name}};
    std::visit(
        [&json](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // JSON has one kind of number, so the tag keeps int apart from long and float from
            // double: an int 3 becomes "type":"int","value":3.
            if constexpr (std::is_same_v<T, std::string>) json["type"] = "text";
            if constexpr (std::is_same_v<T, std::int32_t>) json["type"] = "int";
            if constexpr (std::is_same_v<T, std::int64_t>) json["type"] = "long";
            if constexpr (std::is_same_v<T, float>) json["type"] = "float";
            if constexpr (std::is_same_v<T, double>) json["type"] = "double";
            json["value"] = value;
        },
        param.value);
    return json;
}

}  // namespace

std::string LocalTimeText(const engine::WallClock& clock) {
    const auto now = clock.Now();
    const std::int64_t offset = clock.UtcOffsetSeconds(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // The offset is added first because gmtime_r applies no time zone; the fields it yields are
    // then already local.
    const std::time_t localSeconds = static_cast<std::time_t>(millis / 1000 + offset);
    std::tm local{};
    gmtime_r(&localSeconds, &local);
    // The sign is printed separately, so the minutes must be positive: an offset of -12600 s gives
    // 210 minutes, printed as -03:30.
    const std::int64_t offsetMinutes = (offset < 0 ? -offset : offset) / 60;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis % 1000), offset < 0 ? '-' : '+', static_cast<int>(offsetMinutes / 60),
                  static_cast<int>(offsetMinutes % 60));
    return text;
}

OutboxEventWriter::OutboxEventWriter(EventOutbox& outbox, const engine::WallClock& clock)
    : outbox_(outbox), clock_(clock), runId_(NewRunId()) {}

bool OutboxEventWriter::Write(const std::string& sink, const std::string& name,
                              const std::vector<EventParameter>& params) {
    // Comes before everything else, so a withheld event is neither recorded nor numbered and
    // leaves no gap in seq.
    if (!UsageConsent::Granted()) return false;
    EventLog::Record({sink, name, params});
    nlohmann::ordered_json event{{"run", runId_}, {"seq", ++sequence_}, {"time", LocalTimeText(clock_)},
                                 {"sink", sink},  {"name", name},       {"params", nlohmann::ordered_json::array()}};
    for (const EventParameter& param : params) event["params"].push_back(ParameterJson(param));
    // dump() throws on text that is not valid UTF-8, so names and values have to be UTF-8.
    outbox_.Append(event.dump());
    return true;
}

void OutboxAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& params) {
    if (collecting_) writer_.Write("analytics", name, params);
}

void OutboxSocialLogger::Init(std::function<void()> done) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    // The platform reports back on a later frame.
    engine->MainThread().Post([this, done = std::move(done)] {
        // Set before done runs, so that done already sees IsInitialized() as true.
        initialized_ = true;
        if (done) done();
    });
}

void OutboxSocialLogger::ActivateApp() { writer_.Write("social", "activate_app", {}); }

void OutboxSocialLogger::LogAppEvent(const std::string& name, const std::vector<EventParameter>& params) {
    writer_.Write("social", name, params);
}

void OutboxAttribution::TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    std::vector<EventParameter> params;
    // The map iterates in key order, so the parameters are written sorted by key, whatever order
    // the caller added them in.
    for (const auto& [key, value] : values) params.push_back({key, value});
    writer_.Write("attribution", name, params);
}

}  // namespace tessaly
