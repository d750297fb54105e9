#pragma once
// Creates the one AdNetworkClient of the run and forwards requests to it.

#include <memory>

#include "engine/Component.h"
#include "engine/RunScoped.h"
#include "services/AdNetworkClient.h"

namespace tessaly {

class AdNetworkManager : public engine::Component {
public:
    std::unique_ptr<AdNetworkClient> adNetworkClient;
    // InitAdNetwork has run in this run of the app.
    static bool& isInitAdNetwork() { return IsInitAdNetwork().Get(); }

    void InitAdNetwork();
    void RequestVideoReward();
    void ShowVideoReward();
    // Throws std::logic_error while there is no client yet.
    bool IsVideoRewardLoaded() const;

private:
    static engine::RunScoped<bool>& IsInitAdNetwork() {
        static engine::RunScoped<bool> flag{false};
        return flag;
    }
};

}  // namespace tessaly
