/*
 * Each Update asks the current video service afresh and writes the answer into the button's
 * CanvasGroup alpha.
 */
#include "ui/VideoButtonDim.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "services/RewardedVideos.h"

namespace tessaly {

void VideoButtonDim::Awake() {
    // Update only sets alpha on an existing group, so one must be here first.
    if (!gameObject().GetComponent<engine::CanvasGroup>()) gameObject().AddComponent<engine::CanvasGroup>();
    Update();
}

void VideoButtonDim::Update() {
    const RewardedVideos* videos = RewardedVideos::Current();
    // No service counts as no video ready.
    dimmed_ = !videos || !videos->IsVideoReady();
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(dimmed_ ? kDimmedAlpha : 1.0f);
}

}  // namespace tessaly
