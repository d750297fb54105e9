#include "services/HttpRemoteConfig.h"

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Platform.h"

namespace tessaly {

// What a request came back with, decided on the worker thread.
struct HttpRemoteConfig::Answer {
    FetchTaskStatus task = FetchTaskStatus::Faulted;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::chrono::seconds throttle{0};
    nlohmann::json values;
    std::string problem;  // for the log, when the fetch failed
};

HttpRemoteConfig::HttpRemoteConfig(engine::Engine& engine, std::string url)
    : engine_(engine), url_(std::move(url)), http_(engine.MainThread()) {}

HttpRemoteConfig::~HttpRemoteConfig() { *alive_ = false; }

void HttpRemoteConfig::PostLater(std::function<void()> call) {
    std::weak_ptr<bool> alive = alive_;
    engine_.MainThread().Post([alive, call = std::move(call)] {
        if (auto still = alive.lock(); still && *still) call();
    });
}

void HttpRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The desktop game needs nothing beyond itself.
    PostLater([done = std::move(done)] { done(DependencyStatus::Available); });
}

void HttpRemoteConfig::SetDefaults(std::map<std::string, RemoteValue> defaults) { defaults_ = std::move(defaults); }

void HttpRemoteConfig::Fetch(std::chrono::seconds, std::function<void(FetchTaskStatus)> done) {
    if (url_.empty() || !engine_.GetPlatform().IsNetworkReachable()) {
        Answer answer;
        answer.problem = url_.empty() ? "no remote configuration address is set" : "no network";
        PostLater([this, answer, done = std::move(done)] { Finish(answer, done); });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    engine::HttpRequest request;
    request.url = url_;
    request.headers = {"Accept: application/json"};
    // The client answers on the frame thread, and never once this object (and so the client) is gone.
    http_.Send(std::move(request),
               [this, done = std::move(done)](const engine::HttpResponse& response) { Finish(Read(response), done); });
}

HttpRemoteConfig::Answer HttpRemoteConfig::Read(const engine::HttpResponse& response) {
    Answer answer;
    if (!response.Answered()) {
        answer.problem = response.error.empty() ? "no answer" : response.error;
    } else if (response.status == 429) {
        answer.reason = FetchFailureReason::Throttled;
        answer.throttle =
            response.retryAfterSeconds ? std::chrono::seconds(*response.retryAfterSeconds) : kDefaultThrottle;
    } else if (response.status != 200) {
        answer.problem = "the server answered " + std::to_string(response.status);
    } else {
        nlohmann::json values = nlohmann::json::parse(response.body, nullptr, false);
        if (!values.is_object()) {
            answer.problem = "the answer is not a JSON object";
        } else {
            answer.task = FetchTaskStatus::Completed;
            answer.status = LastFetchStatus::Success;
            answer.values = std::move(values);
        }
    }
    return answer;
}

void HttpRemoteConfig::Finish(const Answer& answer, const std::function<void(FetchTaskStatus)>& done) {
    const auto now = engine_.Clock().Now();
    info_.lastFetchStatus = answer.status;
    info_.lastFetchFailureReason = answer.reason;
    if (answer.status == LastFetchStatus::Success) {
        fetched_ = answer.values;
        info_.fetchTime = now;
    } else if (answer.reason == FetchFailureReason::Throttled) {
        info_.throttledEndTime = now + answer.throttle;
    }
    if (!answer.problem.empty()) engine_.GetLog().Warning("Remote configuration: " + answer.problem);
    if (done) done(answer.task);
}

void HttpRemoteConfig::Activate(std::function<void()> done) {
    active_ = fetched_;
    warnedKeys_.clear();
    PostLater([done = std::move(done)] {
        if (done) done();
    });
}

const nlohmann::json* HttpRemoteConfig::Fitting(const std::string& key, bool (nlohmann::json::*fits)() const noexcept) {
    const auto found = active_.find(key);
    if (found == active_.end()) return nullptr;
    if ((*found.*fits)()) return &*found;
    if (warnedKeys_.insert(key).second) {
        engine_.GetLog().Warning("Remote configuration: the value of \"" + key + "\" (" + found->dump() +
                                 ") does not fit its type; the default stays");
    }
    return nullptr;
}

bool HttpRemoteConfig::GetBool(const std::string& key) {
    if (const nlohmann::json* value = Fitting(key, &nlohmann::json::is_boolean)) return value->get<bool>();
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return false;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag;
    if (const std::string* text = std::get_if<std::string>(&found->second)) return *text == "true";
    return std::get<std::int64_t>(found->second) != 0;
}

std::int64_t HttpRemoteConfig::GetLong(const std::string& key) {
    if (const nlohmann::json* value = Fitting(key, &nlohmann::json::is_number_integer)) {
        if (!value->is_number_unsigned() || value->get<std::uint64_t>() <= INT64_MAX) return value->get<std::int64_t>();
        // Beyond the 64-bit range a number cannot be held whole: it stays the default.
        if (warnedKeys_.insert(key).second) {
            engine_.GetLog().Warning("Remote configuration: the value of \"" + key + "\" (" + value->dump() +
                                     ") is too large; the default stays");
        }
    }
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return 0;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&found->second)) return *number;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
    return 0;
}

std::string HttpRemoteConfig::GetString(const std::string& key) {
    if (const nlohmann::json* value = Fitting(key, &nlohmann::json::is_string)) return value->get<std::string>();
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return {};
    if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? "true" : "false";
    return std::to_string(std::get<std::int64_t>(found->second));
}

}  // namespace tessaly
