/*
 * Shows the state of the store's video unlock and decides what a press does. Events from
 * TimedReward switch it between ready and counting down, while LateUpdate keeps the countdown text
 * current. The saved count of video unlocks selects between the free label and the video icon.
 * Whether it is locked is set from outside through the base class; an unlocked press only raises
 * Clicked, and the listener does the unlocking.
 */
#include "game/screens/ShopRVLockableButton.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/screens/TimedReward.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::TimedReward;

ShopRVLockableButton::ShopRVLockableButton() {
  lockedErrorMessage = DefaultErrorMessage;
  ListenWhileEnabled(CoreModule::PlayerInfo::ItemsModified, &ShopRVLockableButton::OnItemsModified);
  ListenWhileEnabled(TimedReward::RewardReady, &ShopRVLockableButton::OnRewardReady);
  ListenWhileEnabled(TimedReward::RewardClaimed, &ShopRVLockableButton::OnRewardClaimed);
}

std::string ShopRVLockableButton::GetFormattedSeconds(int32_t seconds) {
  // 3599 and 3600 both read "59:59", 75 reads "01:15", and a negative time reads "00:00". The cap
  // keeps the minutes to two digits.
  if (seconds >= 3600) return "59:59";
  const int32_t s = std::max(seconds, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}

void ShopRVLockableButton::Select() {
  if (!isLocked) {
    Clicked.Invoke();
    return;
  }
  // With a video at hand only the timer can be what holds the unlock back.
  if (errorTextMesh)
    errorTextMesh->SetText(CoreModule::AdsHandler::RewardedAdReady() ? TimerLockedMessage : lockedErrorMessage);
  RestartErrorAnimation();
}

void ShopRVLockableButton::OnEnable() {
  LockableButton::OnEnable();
  // The count has to be loaded first, because OnRewardReady uses it to choose between the free
  // label and the icon.
  OnItemsModified();
  if (TimedReward::Instance && TimedReward::Instance->IsRewardReady()) OnRewardReady();
  else OnRewardClaimed();
}

void ShopRVLockableButton::LateUpdate() {
  // Writing stops once the reward is ready; otherwise the countdown would overwrite the free
  // label, which uses the same texts.
  if (!isRewardReady && TimedReward::Instance)
    SetTimerText(GetFormattedSeconds(TimedReward::Instance->SecondsUntilReward()));
}

void ShopRVLockableButton::OnItemsModified() {
  randomItemsPurchasedWithRVCount = CoreModule::RewardsInfo::RandomItemsPurchasedWithRVCount();
}

void ShopRVLockableButton::OnRewardReady() {
  isRewardReady = true;
  const bool firstUnlockIsFree = randomItemsPurchasedWithRVCount == 0;
  SetShown(rvIcon, !firstUnlockIsFree);
  // When the unlock is not free, both timer texts are hidden and the video icon takes their place.
  SetShown(timerTextMesh, firstUnlockIsFree);
  SetShown(timerTextMeshOutline, firstUnlockIsFree);
  if (firstUnlockIsFree) SetTimerText(FreeText);
  SetShown(notificationIconObject, true);
  if (timerTextMeshOutline) timerTextMeshOutline->SetColor(outlineColor);
}

void ShopRVLockableButton::OnRewardClaimed() {
  isRewardReady = false;
  SetShown(rvIcon, false);
  // Brings back the timer texts that the ready state may have hidden; LateUpdate fills in the
  // time.
  SetShown(timerTextMesh, true);
  SetShown(timerTextMeshOutline, true);
  SetShown(notificationIconObject, false);
  if (timerTextMeshOutline) timerTextMeshOutline->SetColor(outlineColorDisabled);
}

void ShopRVLockableButton::SetTimerText(const std::string& text) {
  if (timerTextMesh) timerTextMesh->SetText(text);
  if (timerTextMeshOutline) timerTextMeshOutline->SetText(text);
}

}  // namespace Main::UIModule
