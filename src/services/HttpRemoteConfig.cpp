/*
 * Fetches configuration values, holds them apart until activation, and answers lookups from the
 * active values or the defaults. Fetch ends in Finish whether or not a request went out, and
 * Finish records the outcome in info_ and stores new values in fetched_. Lookups do not see those
 * values until Activate copies them into active_. Callbacks that need no request go through
 * PostLater, which drops them once this object is gone.
 */
#include "services/HttpRemoteConfig.h"

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Platform.h"

namespace tessaly {

HttpRemoteConfig::HttpRemoteConfig(engine::Engine& engine, std::string url)
    : engine_(engine),
      url_(std::move(url)),
      active_([&log = engine.GetLog()](const std::string& line) { log.Warning("Remote configuration: " + line); }),
      http_(engine.MainThread()) {}

HttpRemoteConfig::~HttpRemoteConfig() { *alive_ = false; }

// The posted call holds only a weak pointer to the flag, so it neither extends the flag's life nor
// touches this object after destruction: the lock fails or the flag reads false.
void HttpRemoteConfig::PostLater(std::function<void()> call) {
    std::weak_ptr<std::atomic<bool>> alive = alive_;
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
        RemoteAnswer answer;
        // No address is how the game ships: worth a note, not a warning.
        if (url_.empty()) {
            engine_.GetLog().Info("Remote configuration: no remote configuration address is set");
        } else {
            answer.problems.push_back("no network");
        }
        // Goes through the frame queue so that done is not called from inside Fetch, just as with
        // a real request.
        PostLater([this, answer, done = std::move(done)] { Finish(answer, done); });
        return;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    engine::HttpRequest request;
    request.url = url_;
    request.headers = {"Accept: application/json"};
    // The client answers on the frame thread, and never once this object (and so the client) is gone.
    http_.Send(std::move(request), [this, done = std::move(done)](const engine::HttpResponse& response) {
        Finish(RemoteAnswer::From(response, kDefaultThrottle), done);
    });
}

// A failed fetch leaves fetched_ and fetchTime as the last success set them, so a later Activate
// still has those values. The throttle end moves only when the answer was a throttled one.
void HttpRemoteConfig::Finish(const RemoteAnswer& answer, const std::function<void(FetchTaskStatus)>& done) {
    const auto now = engine_.Clock().Now();
    info_.lastFetchStatus = answer.status;
    info_.lastFetchFailureReason = answer.reason;
    if (answer.status == LastFetchStatus::Success) {
        fetched_ = answer.values;
        info_.fetchTime = now;
    } else if (answer.reason == FetchFailureReason::Throttled) {
        info_.throttledEndTime = now + answer.throttle;
    }
    for (const std::string& problem : answer.problems) engine_.GetLog().Warning("Remote configuration: " + problem);
    if (done) done(answer.task);
}

void HttpRemoteConfig::Activate(std::function<void()> done) {
    // The values change at once; only the done callback waits for a later frame. Before any
    // successful fetch this applies an empty object, leaving lookups to the defaults.
    active_.Replace(fetched_);
    PostLater([done = std::move(done)] {
        if (done) done();
    });
}

// A fitting active value wins, then the default, then false. A text default counts as true only
// when it is exactly "true", so "1" gives false, while the number 1 gives true.
bool HttpRemoteConfig::GetBool(const std::string& key) {
    if (const std::optional<bool> sent = active_.Bool(key)) return *sent;
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return false;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag;
    if (const std::string* text = std::get_if<std::string>(&found->second)) return *text == "true";
    return std::get<std::int64_t>(found->second) != 0;
}

std::int64_t HttpRemoteConfig::GetLong(const std::string& key) {
    if (const std::optional<std::int64_t> sent = active_.Long(key)) return *sent;
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return 0;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&found->second)) return *number;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? 1 : 0;
    // A text default is not parsed as a number: "12" gives 0 here.
    return 0;
}

std::string HttpRemoteConfig::GetString(const std::string& key) {
    if (std::optional<std::string> sent = active_.Text(key)) return std::move(*sent);
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) return {};
    if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
    if (const bool* flag = std::get_if<bool>(&found->second)) return *flag ? "true" : "false";
    // Numbers become decimal text and flags become "true" or "false", so a default of another type
    // can still be read as text.
    return std::to_string(std::get<std::int64_t>(found->second));
}

}  // namespace tessaly
