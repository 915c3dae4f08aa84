/*
 * Fills a reward bar by one step, then offers a further gain, set by a swinging marker and paid
 * for with a rewarded video. Show loads or picks the reward and starts ProgressRoutine, which
 * either offers the finished item or swings the marker until Select or Pass stops it. Select hands
 * over to BoosterRoutine, which waits on flags set by the ad event handlers before it saves the
 * result. They share state_, which gates both buttons and ends at Complete, and the minimum,
 * maximum and current progress, which ProgressRoutine sets before either button counts.
 */
#include "game/screens/ProgressionReward.h"
#include "game/helpers/GameObjectExtensions.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/economy/ProgressionRewardUtils.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"
#include "game/screens/RVDrivenCanvasGroup.h"
#include "game/screens/RewardObtained.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::ItemType;
using CoreModule::ProgressionRewardUtils;
using CoreModule::RewardsInfo;

namespace {
void SetScale(engine::Component* component, float s) {
  if (component) component->transform().SetLocalScale({s, s, s});
}
}  // namespace

ProgressionReward::ProgressionReward() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &ProgressionReward::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &ProgressionReward::OnRewardedAdHidden);
}

std::string ProgressionReward::PercentText(float progress) {
  // Rounding down keeps an unfinished bar from reading 100%: 0.996 gives 99.6 and shows as 99%.
  const float percent = std::clamp(std::floor(progress * 100.0f), 0.0f, 100.0f);
  return std::to_string(static_cast<int>(percent)) + "%";
}

void ProgressionReward::Show() {
  state_ = ProgressionRewardState::Processing;
  reward = RewardsInfo::ProgressionReward();
  float base = RewardsInfo::ProgressionRewardProgress();
  // An invalid saved reward is replaced and its progress restarted. The local base was read before
  // the reset, so it is zeroed too; otherwise the bar would start from the old reward's fill.
  if (!ProgressionRewardUtils::IsRewardValid(reward)) {
    reward = ProgressionRewardUtils::GetRandomReward();
    RewardsInfo::SetProgressionReward(reward);
    RewardsInfo::SetProgressionRewardProgress(0.0f);
    base = 0.0f;
  }
  const float step = ProgressionRewardUtils::GetProgressionStep();
  // Content is built before AssignPictures, which needs the images it creates.
  if (!content && buildContent) buildContent(*this);
  SetShown(content, true);
  AssignPictures();
  StartCoroutine(ProgressRoutine(base, step));
}

void ProgressionReward::Hide() {
  SetShown(content, false);
  if (rewardObtained) rewardObtained->Hide();
}

void ProgressionReward::Select() {
  if (!AdsHandler::RewardedAdReady() || state_ != ProgressionRewardState::AwaitingPlayerInput) return;
  // Leaving AwaitingPlayerInput makes a second press, or a later Pass, do nothing. Stopping the
  // coroutines freezes rewardProgress where the swing last put it, and has to come before
  // BoosterRoutine starts, or that would be stopped as well.
  state_ = ProgressionRewardState::Processing;
  StopAllCoroutines();
  StartCoroutine(BoosterRoutine());
  SendInteractionFeedback();
}

void ProgressionReward::Pass() {
  if (state_ != ProgressionRewardState::AwaitingPlayerInput) return;
  // The swing ends first, since its next frame would write the marker's percentage over the kept
  // one.
  StopAllCoroutines();
  KeepMinimumProgress();
  SetShown(topLineRectTransform, false);
  SetShown(bottomLineRectTransform, false);
  BoosterSkipped();
  state_ = ProgressionRewardState::Complete;
  SendInteractionFeedback();
}

void ProgressionReward::OnRewardedAdCompleted() {
  // The flag admits only events between this panel's own video starting and closing. Completion
  // has to arrive before the hide, which clears the flag.
  if (processingAdsCallbacks) rewardedAdCompleted = true;
}

void ProgressionReward::OnRewardedAdHidden() {
  if (!processingAdsCallbacks) return;
  rewardedAdHidden = true;
  processingAdsCallbacks = false;
}

void ProgressionReward::AssignPictures() const {
  const std::shared_ptr<engine::Sprite>* outline = nullptr;
  const std::shared_ptr<engine::Sprite>* picture = nullptr;
  if (reward.ItemType == ItemType::Hand) {
    if (const auto* data = CoreModule::HandsDataDistributor::GetHandData(reward.Value)) {
      outline = &data->RewardOutlineSprite();
      picture = &data->RewardSprite();
    }
  } else if (reward.ItemType == ItemType::Glacette) {
    if (const auto* data = CoreModule::GlacettesDataDistributor::GetGlacetteData(reward.Value)) {
      outline = &data->RewardOutlineSprite();
      picture = &data->RewardSprite();
    }
  }
  // Both pointers are set together, so one test covers them; an item of another type, or one
  // without data, leaves the present pictures in place.
  if (!outline) return;
  if (outlineImage) outlineImage->SetSprite(*outline);
  for (engine::Image* image : {backgroundImage, extraProgressImage, progressImage})
    if (image) image->SetSprite(*picture);
}

void ProgressionReward::SetProgress(engine::Image* image, float progress) const {
  if (image) image->SetFillAmount(progress);
  const std::string text = PercentText(progress);
  if (progressTextMesh) progressTextMesh->SetText(text);
  if (claimButtonProgressTextMesh) claimButtonProgressTextMesh->SetText(text);
}

// The height where a fill of progress ends on the bar; the generated pictures fill their whole
// rectangle, so the drawn part of the sprite spans the bar from bottom to top.
void ProgressionReward::PlaceLine(engine::RectTransform* line, float progress) const {
  if (!line || !progressImage) return;
  const float height = progressImage->rectTransform().rect().height;
  // On a bar 300 high, progress 0.6 puts the line at 180; clamping keeps it on the bar.
  line->SetAnchoredPosition(engine::Vector2(0.0f, std::clamp(progress, 0.0f, 1.0f) * height));
  line->gameObject().SetActive(true);
}

// Falls back to the level's step alone, both saved and drawn. It relies on rewardMinimumProgress,
// which ProgressRoutine sets just before the buttons appear.
void ProgressionReward::KeepMinimumProgress() {
  if (extraProgressImage) extraProgressImage->SetEnabled(false);
  RewardsInfo::SetProgressionRewardProgress(rewardMinimumProgress);
  SetProgress(progressImage, rewardMinimumProgress);
}

void ProgressionReward::AddRewardToItemsReadyToUnlock() const {
  std::vector<CoreModule::ItemInfo> ready = CoreModule::PlayerInfo::ItemsReadyToUnlock();
  if (std::find(ready.begin(), ready.end(), reward) == ready.end()) ready.push_back(reward);
  CoreModule::PlayerInfo::SetItemsReadyToUnlock(ready);
}

// A full bar: the item is booked as completed and waits to be unlocked while the window offers it.
engine::Routine ProgressionReward::OfferReward(bool boosted) {
  RewardsInfo::SetProgressionRewardProgress(1.0f);
  RewardsInfo::SetProgressionItemsCompletedCount(RewardsInfo::ProgressionItemsCompletedCount() + 1);
  AddRewardToItemsReadyToUnlock();
  // Booking is finished by now, so a missing window only skips the presentation.
  if (!rewardObtained) co_return;
  rewardObtained->Show(reward, boosted);
  while (rewardObtained && rewardObtained->State() != RewardObstainedState::Done) co_await engine::NextFrame();
}

engine::Routine ProgressionReward::ProgressRoutine(float base, float step) {
  float target = ProgressionRewardUtils::AddProgress(base, step);
  SetProgress(progressImage, base);
  co_await engine::WaitForSeconds(FillDelay);
  engine::Routine fill =
      Tween(FillDuration, [this, base, target](float p) { SetProgress(progressImage, base + (target - base) * p); });
  co_await std::move(fill);

  // A bar filled by the step alone skips the booster, as there is nothing left to gain.
  if (target >= 1.0f) {
    engine::Routine offer = OfferReward(false);
    co_await std::move(offer);
    state_ = ProgressionRewardState::Complete;
    co_return;
  }

  co_await engine::WaitForSeconds(BoosterDelay);
  base = target;
  target = ProgressionRewardUtils::AddProgress(base, ProgressionRewardUtils::BoosterRange);
  PlaceLine(topLineRectTransform, target);
  PlaceLine(bottomLineRectTransform, base);
  // These are in place before state_ opens the buttons: Pass saves the minimum, and Select has the
  // current progress judged against the maximum.
  rewardMinimumProgress = base;
  rewardMaximumProgress = target;
  rewardProgress = base;
  state_ = ProgressionRewardState::AwaitingPlayerInput;
  SetShown(claimButton, true);
  SetShown(passButton, true);
  if (extraProgressImage) extraProgressImage->SetEnabled(true);

  float cycleStart = engine::Time::time();
  // The loop has no exit of its own; StopAllCoroutines in Select or Pass ends it.
  while (true) {
    float u = (engine::Time::time() - cycleStart) / SwingCycle;
    // Drops whole cycles and keeps the remainder: 4.5 s into a 1.8 s cycle gives u = 2.5, so the
    // start moves on by 3.6 s and u becomes 0.5.
    if (u >= 1.0f) {
      cycleStart += SwingCycle * std::floor(u);
      u -= std::floor(u);
    }
    // Triangle wave from 0 up to 1 and back: u = 0.25 gives s = 0.5, so a swing from 0.2 to 0.6
    // stands at 0.4.
    const float s = 1.0f - std::fabs(2.0f * u - 1.0f);
    rewardProgress = base + (target - base) * s;
    SetProgress(extraProgressImage, rewardProgress);
    SetScale(claimButton ? &claimButton->transform() : nullptr, 1.0f + ClaimButtonSwing * s);
    SetScale(claimButtonProgressTextMesh, 1.0f + ClaimLabelSwing * s);
    co_await engine::NextFrame();
  }
}

engine::Routine ProgressionReward::BoosterRoutine() {
  const bool perfect = ProgressionRewardUtils::IsPerfectBoost(rewardMaximumProgress, rewardProgress);
  if (perfect) {
    // A near hit is raised to the exact maximum, so when that maximum is 1 the equality test for a
    // full bar below succeeds.
    rewardProgress = rewardMaximumProgress;
    // Runs beside this routine: its 0.8 s pop and 0.2 s fade fit into the 1.2 s wait before the
    // video.
    StartCoroutine(PerfectRoutine());
  }
  BoosterClicked(perfect);
  if (extraProgressImage) extraProgressImage->SetEnabled(false);
  SetProgress(progressImage, rewardProgress);
  SetShown(rvIcon, false);
  co_await engine::WaitForSeconds(BoosterVideoDelay);

  // Readiness is asked again because time has passed since Select; with no video the routine goes
  // straight to the completion test.
  if (AdsHandler::RewardedAdReady()) {
    // Set before the video is requested, so events raised during that call are already accepted.
    processingAdsCallbacks = true;
    if (rvDrivenCanvasGroup) rvDrivenCanvasGroup->ForceCanvasGroupOnAndDisableComponent();
    AdsHandler::Instance->ShowRewardedAd(Placement);
    while (!rewardedAdHidden) co_await engine::NextFrame();
  }

  if (!rewardedAdCompleted) {
    KeepMinimumProgress();
    state_ = ProgressionRewardState::Complete;
    co_return;
  }
  if (rewardProgress == 1.0f) {
    engine::Routine offer = OfferReward(true);
    co_await std::move(offer);
  } else {
    RewardsInfo::SetProgressionRewardProgress(rewardProgress);
  }
  BoosterGranted();
  state_ = ProgressionRewardState::Complete;
}

engine::Routine ProgressionReward::PerfectRoutine() {
  if (!perfectTextMesh) co_return;
  engine::Text* label = perfectTextMesh;
  label->SetEnabled(true);
  engine::Color color = label->color();
  // The fade at the end of an earlier run leaves the label transparent, so alpha is restored here.
  color.a = 1.0f;
  label->SetColor(color);
  const float start = engine::Time::time();
  for (float elapsed; (elapsed = engine::Time::time() - start) < PerfectPopDuration; co_await engine::NextFrame()) {
    const float u = elapsed / PerfectPopDuration;
    // Five swings that die away: at u = 0.05 the angle is 0.95 * 10 = 9.5 degrees, and it shrinks
    // to 0 as u nears 1.
    const float angle = (1.0f - u) * 10.0f * std::sin(10.0f * std::numbers::pi_v<float> * u);
    label->transform().SetLocalRotation(engine::Quaternion::AngleAxis(angle, engine::Vector3::forward));
    SetScale(label, 0.2f + 0.8f * Easings::ElasticEaseOut(u));
  }
  // The loop stops at the first frame past the duration, without drawing u = 1, so the resting
  // pose is set explicitly.
  label->transform().SetLocalRotation(engine::Quaternion::identity);
  SetScale(label, 1.0f);
  engine::Routine fade = Tween(PerfectFadeDuration, [label, color](float p) {
    engine::Color faded = color;
    faded.a = 1.0f - p;
    label->SetColor(faded);
  });
  co_await std::move(fade);
  label->SetEnabled(false);
}

}  // namespace Main::UIModule
