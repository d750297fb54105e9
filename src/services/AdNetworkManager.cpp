/*
 * Creates the advert client on the first InitAdNetwork of a run and forwards requests to it; until
 * then requests and shows do nothing, while asking whether a video is loaded throws.
 */
#include "services/AdNetworkManager.h"

#include <stdexcept>

namespace tessaly {

void AdNetworkManager::InitAdNetwork() {
    // The flag belongs to the run, not to this object, so a second manager returns here without
    // creating a client.
    if (isInitAdNetwork()) return;
    isInitAdNetwork() = true;
    adNetworkClient = std::make_unique<AdNetworkClient>();
}

void AdNetworkManager::RequestVideoReward() {
    if (adNetworkClient) adNetworkClient->RequestRewardBasedVideo();
}

void AdNetworkManager::ShowVideoReward() {
    if (adNetworkClient) adNetworkClient->ShowVideo();
}

bool AdNetworkManager::IsVideoRewardLoaded() const {
    if (!adNetworkClient) throw std::logic_error("the advert network has not started yet");
    return adNetworkClient->isVideoLoaded;
}

}  // namespace tessaly
