/*
 * Runs the sequence after a lost run: a delayed fade-in, a timed offer to revive for a rewarded
 * video, and the way out. A change to Lose starts LoseRoutine, while Revive, Pass and the ad
 * events steer the outcome through shared flags. reviveExpired closes the offer, passed_ records
 * the exit, and processingRewardedAdsCallbacks makes Revive and Pass do nothing while a video is
 * pending. LossIsFinal reads the same flags to tell whether a revive can still follow.
 */
#include "game/screens/ReviveMenu.h"
#include "game/helpers/GameObjectExtensions.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/player/Player.h"
#include "game/helpers/Tween.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::GameController;
using CoreModule::GameState;
using CoreModule::Player;

namespace {
// The menu's pieces may be missing (a scene set up without its art); each step then skips them.
void SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (group) group->SetAlpha(alpha);
}
engine::GameObject* ObjectOf(engine::Component* component) { return component ? &component->gameObject() : nullptr; }
}  // namespace

ReviveMenu::ReviveMenu() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &ReviveMenu::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &ReviveMenu::OnRewardedAdHidden);
  ListenWhileEnabled(GameController::StateUpdated, &ReviveMenu::OnGameStateUpdated);
}

bool ReviveMenu::LossIsFinal() const {
  const Player* player = Player::Instance;
  if (!GameController::Instance || GameController::Instance->State() != GameState::Lose || !player ||
      player->State() != CoreModule::PlayerState::Dead)
    return false;
  // The countdown can run out while a video plays; the loss then stays open, since completing that
  // video still revives the player.
  return passed_ || player->HasRevived() || (reviveExpired && !processingRewardedAdsCallbacks);
}

void ReviveMenu::OnGameStateUpdated(GameState state) {
  if (state != GameState::Lose) return;
  // Clears any earlier sequence, so two countdowns never drive the same widgets.
  StopAllCoroutines();
  StartCoroutine(LoseRoutine());
}

void ReviveMenu::OnRewardedAdCompleted() {
  if (processingRewardedAdsCallbacks) rewardedAdCompleted = true;
}

void ReviveMenu::OnRewardedAdHidden() {
  if (!processingRewardedAdsCallbacks) return;
  processingRewardedAdsCallbacks = false;
  rewardedAdHidden = true;
  // The hide event settles the outcome, so completion has to be recorded before it arrives.
  // Closing the video early uses up the offer.
  if (rewardedAdCompleted) {
    ReviveClaimed();
    if (Player::Instance) Player::Instance->Revive();
    SetShown(content, false);
  } else {
    reviveExpired = true;
    ShowGameOver();
    SetShown(reviveButton, false);
  }
}

void ReviveMenu::Revive() {
  if (reviveExpired || passed_ || processingRewardedAdsCallbacks || !AdsHandler::RewardedAdReady()) return;
  SendInteractionFeedback();
  // Set before the video is requested, so events raised during that call are accepted.
  processingRewardedAdsCallbacks = true;
  AdsHandler::Instance->ShowRewardedAd(Placement);
}

void ReviveMenu::Pass() {
  // A second press while the first one's fade runs would count another attempt and restart the fade.
  if (processingRewardedAdsCallbacks || passed_) return;
  passed_ = true;
  SetShown(reviveContent, false);
  SetShown(reviveButton, false);
  SendInteractionFeedback();
  // A player who has already revived had no offer this time, so nothing counts as skipped.
  if (!Player::Instance || !Player::Instance->HasRevived()) ReviveSkipped();
  if (CoreModule::AppController::LoadedLevelType() == CoreModule::LevelType::LevelStandard) {
    // Retry runs before the count rises, so code it calls directly still reads the old number of
    // attempts.
    Retry();
    CoreModule::PlayerInfo::SetCurrentLevelAttempts(CoreModule::PlayerInfo::CurrentLevelAttempts() + 1);
  }
  if (CoreModule::TransitionsHandler::Instance)
    CoreModule::TransitionsHandler::Instance->Transition(CoreModule::LevelType::LevelStandard);
}

void ReviveMenu::EnsureContent() {
  if (!content && buildContent) buildContent(*this);
}

void ReviveMenu::ShowGameOver() {
  if (reviveTextMeshOutline) reviveTextMeshOutline->SetText(GameOverTitle);
  if (reviveTextMesh) reviveTextMesh->SetText(GameOverTitle);
  SetShown(getAllYourGlacettes, false);
}

engine::Routine ReviveMenu::LoseRoutine() {
  EnsureContent();
  engine::GameObject* background = ObjectOf(backgroundCanvasGroup);
  SetShown(background, false);
  co_await engine::WaitForSeconds(ShowDelay);
  SetShown(content, true);
  SetShown(background, true);
  StartCoroutine(Tween(BackgroundFadeDuration, [this](float p) { SetAlpha(backgroundCanvasGroup, p); }));
  // After one revive there is no second offer: the title changes and the pass button appears at
  // once, without its delay or fade.
  if (Player::Instance && Player::Instance->HasRevived()) {
    reviveExpired = true;
    SetShown(reviveContent, false);
    SetShown(reviveButton, false);
    SetShown(passButton, true);
    SetAlpha(passButtonCanvasGroup, 1.0f);
    ShowGameOver();
    co_return;
  }
  // The pass button keeps its own time, so the player can leave even if no video ever becomes
  // ready below.
  StartCoroutine(PassButtonRoutine());
  SetAlpha(reviveContentCanvasGroup, DimmedAlpha);
  SetAlpha(reviveButtonCanvasGroup, DimmedAlpha);
  while (!AdsHandler::RewardedAdReady()) co_await engine::WaitForSeconds(ReadyPollInterval);
  SetAlpha(reviveContentCanvasGroup, 1.0f);
  SetAlpha(reviveButtonCanvasGroup, 1.0f);
  // The pulse runs beside the countdown, and both start only once a video is ready, so waiting for
  // one costs the player no time.
  StartCoroutine(HeartPulse());
  co_await Tween(CountdownDuration, [this](float p) {
    // The fill drains as time passes: a quarter of the way through, 0.75 is left.
    if (fillImage) fillImage->SetFillAmount(1.0f - p);
  });
  reviveExpired = true;
  SetShown(reviveButton, false);
  ShowGameOver();
}

engine::Routine ReviveMenu::PassButtonRoutine() {
  co_await engine::WaitForSeconds(PassButtonDelay);
  SetShown(passButton, true);
  co_await Tween(PassButtonFadeDuration, [this](float p) { SetAlpha(passButtonCanvasGroup, p); });
}

engine::Routine ReviveMenu::HeartPulse() {
  constexpr int Beats = 5;
  // A beat and its pause take 0.34 + 0.7 = 1.04 s, so five last about 5.2 s.
  constexpr float BeatDuration = 0.34f, BeatAmplitude = 0.06f, BeatPause = 0.7f;
  for (int beat = 0; beat < Beats; ++beat) {
    co_await Tween(BeatDuration, [this](float p) {
      // Two full waves per beat: p = 0.125 gives scale 1.06, p = 0.375 gives 0.94, and p = 1
      // returns to 1.
      const float s = 1.0f + BeatAmplitude * std::sin(4.0f * std::numbers::pi_v<float> * p);
      if (heartTransform) heartTransform->SetLocalScale({s, s, s});
    });
    if (heartTransform) heartTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
    co_await engine::WaitForSeconds(BeatPause);
  }
}

}  // namespace Main::UIModule
