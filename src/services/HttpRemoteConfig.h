#pragma once
// Remote configuration fetched over HTTP(S) (or read from a file:// address):
// a JSON object { "key": value, ... } fetched without holding up a frame (a
// worker thread, or the browser's fetch on the page), handed to the frame
// thread, and made current by activation.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/HttpClient.h"
#include "services/Platforms.h"
#include "services/RemoteDocument.h"

namespace engine {
class Engine;
}

namespace tessaly {

class HttpRemoteConfig : public RemoteConfigService {
public:
    static constexpr std::chrono::seconds kDefaultThrottle{60};

    // `url` may be empty: every fetch then fails without a request.
    HttpRemoteConfig(engine::Engine& engine, std::string url);
    ~HttpRemoteConfig() override;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(std::map<std::string, RemoteValue> defaults) override;
    void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchTaskStatus)> done) override;
    void Activate(std::function<void()> done) override;
    FetchInfo Info() const override { return info_; }
    bool GetBool(const std::string& key) override;
    std::int64_t GetLong(const std::string& key) override;
    std::string GetString(const std::string& key) override;

private:
    void Finish(const RemoteAnswer& answer, const std::function<void(FetchTaskStatus)>& done);
    void PostLater(std::function<void()> call);

    engine::Engine& engine_;
    std::string url_;
    std::map<std::string, RemoteValue> defaults_;
    nlohmann::json fetched_ = nlohmann::json::object();
    FittingValues active_;
    FetchInfo info_;
    // Cleared when this object goes, so calls posted for a later frame are dropped.
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    engine::HttpClient http_;  // last: it gives up its requests before the rest goes
};

}  // namespace tessaly
