/*
 * Runs the window that offers one item, from pop-in to an outcome the owner reads through State().
 * Show stores the item, fills the texts and starts the pop-in; Claim then grants it at once as a
 * gift or starts a rewarded video, and LoseIt ends the offer with nothing granted. For a video,
 * the completed callback only sets a flag and the hidden callback settles the outcome, so
 * completion has to arrive first. State moves from AwaitingInput to Done, through ProcessingClaim
 * when a video plays, and hiding the window is left to the caller.
 */
#include "game/screens/RewardObtained.h"
#include "game/helpers/GameObjectExtensions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/RVDrivenCanvasGroup.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::ItemType;
using CoreModule::PlayerInfo;

namespace {

// Appends id to an owned list unless it is there already; false when it was.
bool AddOwned(std::vector<int32_t> (*read)(), void (*write)(const std::vector<int32_t>&), int32_t id) {
  std::vector<int32_t> owned = read();
  // A duplicate leaves the saved list unwritten, and the false result lets GrantItem stop before
  // it equips anything.
  if (std::find(owned.begin(), owned.end(), id) != owned.end()) return false;
  owned.push_back(id);
  write(owned);
  return true;
}
}  // namespace

RewardObtained::RewardObtained() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &RewardObtained::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &RewardObtained::OnRewardedAdHidden);
}

void RewardObtained::Show(const CoreModule::ItemInfo& item, bool boosted) {
  if (!content && buildContent) buildContent(*this);
  reward = item;
  const char* title = item.ItemType == ItemType::Hand       ? HandTitle
                      : item.ItemType == ItemType::Glacette ? GlacetteTitle
                                                            : nullptr;
  if (title) {
    if (rewardTextMesh) rewardTextMesh->SetText(title);
    if (rewardTextMeshOutline) rewardTextMeshOutline->SetText(title);
  }
  // The gift is marked as used when it is offered, not when it is claimed, so a later boosted
  // offer on this save asks for a video.
  if (boosted && !CoreModule::RewardsInfo::AwardedFreeRewardPostProgressionRV()) {
    CoreModule::RewardsInfo::SetAwardedFreeRewardPostProgressionRV(true);
    SetShown(rvContentObject, false);
    SetShown(noRvContentObject, true);
    skipRV = true;
  }
  // Shown before the showcase is filled, so the model is made on a live stage.
  SetShown(content, true);
  if (showcase) showcase->Show(item);
  StartCoroutine(PopInRoutine());
}

void RewardObtained::Hide() { SetShown(content, false); }

void RewardObtained::Claim() {
  // A second press, or one after LoseIt, finds another state and does nothing, so the item cannot
  // be granted twice.
  if (state_ != RewardObstainedState::AwaitingInput) return;
  if (skipRV) {
    GrantItem();
    RewardUnlocked(reward, GiftSource);
    state_ = RewardObstainedState::Done;
    return;
  }
  // Without a ready video the state stays AwaitingInput, so the player can press again later or
  // give the item up.
  if (!AdsHandler::Instance || !AdsHandler::Instance->IsRewardedAdReady()) return;
  processingAdsCallbacks = true;
  state_ = RewardObstainedState::ProcessingClaim;
  if (rvDrivenCanvasGroup) rvDrivenCanvasGroup->ForceCanvasGroupOnAndDisableComponent();
  AdsHandler::Instance->ShowRewardedAd(Placement);
}

void RewardObtained::LoseIt() {
  if (state_ == RewardObstainedState::AwaitingInput) state_ = RewardObstainedState::Done;
}

// Other screens show rewarded videos through the same events; the flag keeps their completions
// from counting here.
void RewardObtained::OnRewardedAdCompleted() {
  if (processingAdsCallbacks) rewardedAdCompleted = true;
}

void RewardObtained::OnRewardedAdHidden() {
  if (!processingAdsCallbacks) return;
  processingAdsCallbacks = false;
  // A video closed before it completed also ends in Done, but grants nothing.
  if (rewardedAdCompleted) {
    GrantItem();
    RewardUnlocked(reward, RVSource);
  }
  state_ = RewardObstainedState::Done;
}

// A new item is equipped at once; one already owned changes nothing, not even the ready list.
void RewardObtained::GrantItem() const {
  if (reward.ItemType == ItemType::Hand) {
    if (!AddOwned(&PlayerInfo::UnlockedHands, &PlayerInfo::SetUnlockedHands, reward.Value)) return;
    PlayerInfo::SetHandID(reward.Value);
  } else if (reward.ItemType == ItemType::Glacette) {
    if (!AddOwned(&PlayerInfo::UnlockedGlacettes, &PlayerInfo::SetUnlockedGlacettes, reward.Value)) return;
    PlayerInfo::SetGlacetteID(reward.Value);
  } else {
    return;
  }
  // The item is now owned, so it leaves the list of items still waiting to be unlocked.
  std::vector<CoreModule::ItemInfo> ready = PlayerInfo::ItemsReadyToUnlock();
  const auto it = std::find(ready.begin(), ready.end(), reward);
  if (it == ready.end()) return;
  ready.erase(it);
  PlayerInfo::SetItemsReadyToUnlock(ready);
}

engine::Routine RewardObtained::PopInRoutine() {
  engine::Routine popIn = Tween(PopInDuration, [this](float u) {
    // The ease is mapped onto the range from 0.4 to 1: an eased 0.5 gives 0.7, and an overshoot to
    // 1.1 gives 1.06. The last step is exactly 1.
    const float s = u < 1.0f ? PopInStartScale + (1.0f - PopInStartScale) * Easings::ElasticEaseOut(u) : 1.0f;
    if (windowTransform) windowTransform->SetLocalScale({s, s, s});
  });
  co_await std::move(popIn);
  // A gift has no give-up button to reveal. Otherwise it starts to fade in 1.1 + 1.75 = 2.85 s
  // after Show.
  if (skipRV) co_return;
  co_await engine::WaitForSeconds(PassButtonDelay);
  SetShown(passButton, true);
  engine::Routine fade = Tween(PassButtonFadeDuration, [this](float p) {
    if (passButtonCanvasGroup) passButtonCanvasGroup->SetAlpha(p);
  });
  co_await std::move(fade);
}

}  // namespace Main::UIModule
