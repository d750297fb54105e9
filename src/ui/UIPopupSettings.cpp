/*
 * Drives the settings popup and its policy and rating pages. Each opening of the settings reads
 * the switches from where their values are stored, and each change is passed on at once, so there
 * is no separate save step. To change page, the current one leaves without undimming and the next
 * is shown after a delay without dimming again; policy and rating lead back to settings the same
 * way.
 */
#include "ui/UIPopupSettings.h"

#include "audio/SoundManager.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "levels/PlayerData.h"
#include "services/RemoteServicesController.h"
#include "services/Tavo_AdManager.h"
#include "services/UsageConsent.h"
#include "ui/ThemeChoice.h"

namespace tessaly {

namespace {
// The three constructors use it for both showing and hiding, and the page changes below rely on
// the two being equal.
constexpr float kPageSeconds = 0.65f;
// The height at which the policy and rating pages come to rest; the settings popup rests at 0.
constexpr float kPageSlideY = 20.0f;

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(TypeAudio::Eff_Button);
}

void ShowPage(UIPopupController::ShowPopup page) {
    // No fade in, because the page that just left kept the panel dimmed.
    if (UIPopupController* popups = UIPopupController::Instance()) popups->DoShowPopup(page, false);
}
}  // namespace

// Used by the settings' like button and by the rating page. The event and the stored flag come
// before the store page opens, so they do not depend on the player coming back.
void RateGame() {
    RemoteServicesController::LogEvent("rating_submit");
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetValueRate();
    Tavo_AdManager::Rate();
}

// Settings.

UIPopupSettings::UIPopupSettings() {
    timeShowPopup = kPageSeconds;
    timeHidePopup = kPageSeconds;
}

void UIPopupSettings::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    // Runs before the slide, so the switches come into view already in their stored state.
    CheckSettings();
    SlideIn(UIPopupController::ShowPopup::Settings, doFadeIn);
}

// Without player data the sound, music and hover switches stay as they are, and the slide
// animation falls back to Smooth.
void UIPopupSettings::CheckSettings() {
    const PlayerData* playerData = PlayerData::Instance();
    if (soundToggle && playerData) soundToggle->SetIsOn(playerData->GetSound() == 1);
    if (musicToggle && playerData) musicToggle->SetIsOn(playerData->GetMusic() == 1);
    if (usageStatisticsToggle) usageStatisticsToggle->SetIsOn(UsageConsent::Granted());
    if (darkThemeToggle) darkThemeToggle->SetIsOn(ThemeChoice::Dark());
    if (hoverToSlideToggle && playerData) hoverToSlideToggle->SetIsOn(playerData->GetHoverToSlide());
    slideAnimation = playerData ? playerData->GetSlideAnimation() : SlideAnimation::Smooth;
    // Sent even if the value is the same as before, so the buttons are painted on each opening.
    slideAnimationShown.Emit(slideAnimation);
}

void UIPopupSettings::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupSettings::ToggleSound(bool toggle) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    toggle ? sound->SetSoundOn() : sound->SetSoundOff();
}

void UIPopupSettings::ToggleMusic(bool toggle) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    toggle ? sound->SetMusicOn() : sound->SetMusicOff();
}

void UIPopupSettings::ToggleUsageStatistics(bool toggle) { UsageConsent::Set(toggle); }

void UIPopupSettings::ToggleDarkTheme(bool toggle) {
    // Showing the switch in its state is no choice: the desktop's preference stays followed.
    if (toggle == ThemeChoice::Dark()) return;
    // Stored before the signal, so a listener that asks ThemeChoice gets the new theme.
    ThemeChoice::SetDark(toggle);
    darkThemeChanged.Emit(toggle);
}

void UIPopupSettings::ToggleHoverToSlide(bool toggle) {
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetHoverToSlide(toggle);
}

void UIPopupSettings::ChooseSlideAnimation(SlideAnimation animation) {
    ButtonSound();
    if (PlayerData* playerData = PlayerData::Instance()) playerData->SetSlideAnimation(animation);
    // Updated even without player data, so the buttons still follow the click.
    slideAnimation = animation;
    slideAnimationShown.Emit(animation);
}

void UIPopupSettings::OnCloseButtonClick() {
    // Leads to no other page, so the panel fades out too.
    HidePopup(true);
    ButtonSound();
}

void UIPopupSettings::OnLikeButtonClick() {
    ButtonSound();
    RateGame();
}

void UIPopupSettings::MoveTo(UIPopupController::ShowPopup page) {
    // The page is captured by value because the callback outlives this call. The hide time serves
    // as the delay, giving this popup its 0.65 seconds to leave.
    CloseThen(
        false, true, [page] { ShowPage(page); }, timeHidePopup);
}

void UIPopupSettings::OnPolicyButtonClick() { MoveTo(UIPopupController::ShowPopup::Policy); }

void UIPopupSettings::OnRatingButtonClick() { MoveTo(UIPopupController::ShowPopup::Rating); }

// Policy.

UIPopupPolicy::UIPopupPolicy() {
    timeShowPopup = kPageSeconds;
    timeHidePopup = kPageSeconds;
}

void UIPopupPolicy::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    if (policyList) policyList->SetScrollPosition(0.0f);
    if (contentPolicy) contentPolicy->anchoredPosition = {0.0f, 0.0f};
    SlideIn(UIPopupController::ShowPopup::Policy, doFadeIn, kPageSlideY);
}

void UIPopupPolicy::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupPolicy::ClosePolicyPopup() {
    // Waits for the show time, which the constructor makes equal to the hide time; changing only
    // one of them would open the settings too early or too late.
    CloseThen(
        false, true, [] { ShowPage(UIPopupController::ShowPopup::Settings); }, timeShowPopup);
}

// Rating.

UIPopupRating::UIPopupRating() {
    timeShowPopup = kPageSeconds;
    timeHidePopup = kPageSeconds;
}

void UIPopupRating::ShowPopup(bool doFadeIn) {
    UIPopupBase::ShowPopup(doFadeIn);
    SlideIn(UIPopupController::ShowPopup::Rating, doFadeIn, kPageSlideY);
}

void UIPopupRating::HidePopup(bool doFadeOut) { SlideOut(doFadeOut); }

void UIPopupRating::OnRateButtonClick() {
    RateGame();
    // Rating ends the visit: the panel fades and the settings do not return, unlike in
    // CloseRatingPopup.
    HidePopup(true);
}

void UIPopupRating::CloseRatingPopup() {
    CloseThen(
        false, true, [] { ShowPage(UIPopupController::ShowPopup::Settings); }, timeShowPopup);
}

}  // namespace tessaly
