/*
 * Keeps the badge on the store button in step with the unlocks the player can get now. The
 * constructor registers the listeners, Start hides the button outside a standard level and draws
 * the first badge, and later item or timer events count the offers again.
 */
#include "game/screens/StoreButton.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/screens/Store.h"
#include "game/screens/TimedReward.h"

namespace Main::UIModule {

using CoreModule::Game;
using CoreModule::PlayerInfo;
using CoreModule::TimedReward;

StoreButton::StoreButton() {
  ListenWhileEnabled(PlayerInfo::ItemsModified, &StoreButton::UpdateBadge);
  ListenWhileEnabled(TimedReward::RewardReady, &StoreButton::UpdateBadge);
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &StoreButton::OnGameStateUpdated);
}

int32_t StoreButton::AvailableOffersCount() {
  // With nothing left to unlock, the result is 0 however many coins there are, so the badge hides.
  if (Game::TotalUnlockableItemsCount() <= 0) return 0;
  // Video readiness is left out: the badge promises only what the player can count on.
  const bool coinsSuffice = PlayerInfo::Money() >= Game::ItemUnlockCost();
  // No timer instance counts as not ready; enough coins alone then still give 1.
  const bool timerReady = TimedReward::Instance && TimedReward::Instance->IsRewardReady();
  return (coinsSuffice ? 1 : 0) + (timerReady ? 1 : 0);
}

void StoreButton::OnClick() {
  if (Store::Instance) Store::Instance->ShowStore();
}

void StoreButton::Start() {
  gameObject().SetActive(CoreModule::AppController::LoadedLevelType() == CoreModule::LevelType::LevelStandard);
  UpdateBadge();
}

void StoreButton::UpdateBadge() {
  const int32_t count = AvailableOffersCount();
  if (notificationsBadgeTextMesh) notificationsBadgeTextMesh->SetText(std::to_string(count));
  SetShown(notificationObject, count > 0);
}

void StoreButton::OnGameStateUpdated(CoreModule::GameState state) {
  // Other states leave the button as it is, and nothing in this class turns it back on afterwards.
  if (state == CoreModule::GameState::Game) gameObject().SetActive(false);
}

}  // namespace Main::UIModule
