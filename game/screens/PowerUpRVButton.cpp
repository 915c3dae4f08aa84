/*
 * Runs the magnet offer as a small state machine. Update polls until a video is ready and lights
 * the button, and a press marks a video as this button's own. The completed event is then only
 * noted, and the hidden event settles the outcome: it grants the magnet or returns the button to
 * dimmed polling.
 */
#include "game/screens/PowerUpRVButton.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/player/Player.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;
using CoreModule::GameController;
using CoreModule::GameState;
using CoreModule::PlayerInfo;

PowerUpRVButton::PowerUpRVButton() {
  ListenWhileEnabled(GameController::StateUpdated, &PowerUpRVButton::OnGameStateUpdated);
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted, &PowerUpRVButton::OnRewardedAdCompleted);
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &PowerUpRVButton::OnRewardedAdHidden);
}

void PowerUpRVButton::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  SetAlpha(DimmedAlpha);
  Instance = this;
}

void PowerUpRVButton::Start() {
  // A magnet bought for this run and not yet used is not sold twice.
  if (PlayerInfo::RVMagnetActive() || PlayerInfo::LevelReached() < FirstOfferedLevel) gameObject().SetActive(false);
}

void PowerUpRVButton::OnDestroy() { ReleaseInstance(this, Instance); }

void PowerUpRVButton::Update() {
  if (isReady) return;
  const float now = engine::Time::time();
  // Polls at most twice a second; after a video hidden at 10.0 s the next check comes at 10.5 s or
  // later.
  if (now < lastAdsHandlerPollTimeStamp + PollInterval) return;
  isReady = AdsHandler::RewardedAdReady();
  lastAdsHandlerPollTimeStamp = now;
  if (isReady) SetAlpha(1.0f);
}

void PowerUpRVButton::OnClick() {
  // A second tap before the first video is hidden would otherwise ask for another one.
  if (processingAdsCallbacks) return;
  // Asks again at the press, because polling stops once isReady is true and that answer may be
  // old.
  if (!AdsHandler::RewardedAdReady()) return;
  processingAdsCallbacks = true;
  AdsHandler::Instance->ShowRewardedAd(Placement);
}

void PowerUpRVButton::OnGameStateUpdated(GameState state) {
  if (state == GameState::Game) gameObject().SetActive(false);
}

void PowerUpRVButton::OnRewardedAdCompleted() {
  // The event carries no placement, so this flag is what ties a completed video to this button's
  // request.
  if (processingAdsCallbacks) rewardedAdCompleted = true;
}

void PowerUpRVButton::OnRewardedAdHidden() {
  if (!processingAdsCallbacks) return;
  // Clearing this sets Update polling again, which matters when the video ended without a reward
  // and the button stays.
  isReady = false;
  processingAdsCallbacks = false;
  SetAlpha(DimmedAlpha);
  lastAdsHandlerPollTimeStamp = engine::Time::time();
  if (!rewardedAdCompleted) return;
  // Stored before the event is raised, so listeners that read the saved flag already find the
  // magnet active.
  PlayerInfo::SetRVMagnetActive(true);
  MagnetGranted.Invoke();
  gameObject().SetActive(false);
  const engine::Prefab* effect = engine::Resources::LoadPrefab(CollectEffectPath);
  if (effect && CoreModule::Player::Instance) {
    engine::Vector3 at = CoreModule::Player::Instance->transform().position() + engine::Vector3(0.0f, 0.4f, 0.2f);
    engine::Instantiate(*effect, at, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
  }
}

void PowerUpRVButton::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

}  // namespace Main::UIModule
