#pragma once
// The remote configuration as a server sent it, read without trusting the
// sender. The document is one JSON object whose members are read one by one,
// so that a bad value (a number no double holds, text that is not UTF-8) costs
// only its own key; nesting deeper than any key could need is refused before
// anything recurses on it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Http.h"
#include "services/Platforms.h"

namespace tessaly {

struct RemoteDocument {
    // The keys are flat; a document nested deeper than this (the object itself counts one) is refused.
    static constexpr int kDeepestNesting = 64;

    // False when the text is no JSON object, or one nested too deep; `values` is then empty.
    bool isObject = false;
    // The members that could be read, by key; a key sent twice keeps its last value.
    nlohmann::json values = nlohmann::json::object();
    // What was wrong, one sentence each, for the log.
    std::vector<std::string> problems;

    static RemoteDocument Read(std::string_view text);
};

// What one fetch came to, decided from the server's answer.
struct RemoteAnswer {
    FetchTaskStatus task = FetchTaskStatus::Faulted;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::chrono::seconds throttle{0};  // when throttled: how long
    nlohmann::json values = nlohmann::json::object();
    std::vector<std::string> problems;  // for the log

    // `throttle` is the wait of a 429 that names none.
    static RemoteAnswer From(const engine::HttpResponse& response, std::chrono::seconds throttle);
};

// The activated values as the keys read them: a key answers with the sent
// value when its JSON type fits the key, and with nothing (the caller's
// default) otherwise; a value that does not fit is reported once per key.
class FittingValues {
public:
    using Warn = std::function<void(const std::string&)>;

    explicit FittingValues(Warn warn) : warn_(std::move(warn)) {}

    // Makes these the values reads answer with; every key may report again.
    void Replace(nlohmann::json values);
    std::optional<bool> Bool(const std::string& key);
    std::optional<std::int64_t> Long(const std::string& key);
    std::optional<std::string> Text(const std::string& key);

private:
    const nlohmann::json* Fitting(const std::string& key, bool (nlohmann::json::*fits)() const noexcept);
    void WarnOnce(const std::string& key, const nlohmann::json& value, const char* why);

    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string> warnedKeys_;
    Warn warn_;
};

}  // namespace tessaly
