/*
 * Decides once, in Start, whether the pointer shows, and from then on only takes it away. A random
 * item bought with coins hides it through the store's event, which is listened to while the
 * component is enabled.
 */
#include "game/screens/TutorialCoinsUnlock.h"

#include "engine/scene/GameObject.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/core/app/AppController.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/screens/Store.h"

namespace Main::UIModule {

using CoreModule::Game;

TutorialCoinsUnlock::TutorialCoinsUnlock() {
  ListenWhileEnabled(Store::RandomItemUnlockedWithCoins, &TutorialCoinsUnlock::OnRandomItemUnlockedWithCoins);
}

bool TutorialCoinsUnlock::ShouldShow() {
  // All four conditions must hold: no earlier coin purchase, something left to unlock, enough
  // money, and a level that is not LevelVIP.
  return CoreModule::RewardsInfo::RandomItemsPurchasedWithCoinsCount() == 0 && Game::TotalUnlockableItemsCount() > 0 &&
         CoreModule::PlayerInfo::Money() >= Game::ItemUnlockCost() &&
         CoreModule::AppController::LoadedLevelType() != CoreModule::LevelType::LevelVIP;
}

void TutorialCoinsUnlock::Start() {
  if (ShouldShow()) SetShown(true);
}

void TutorialCoinsUnlock::OnRandomItemUnlockedWithCoins(CoreModule::ItemInfo) {
  if (isShowing) SetShown(false);
}

void TutorialCoinsUnlock::SetShown(bool shown) {
  isShowing = shown;
  // The Main:: qualifier is needed, as this member function hides the free helper of the same
  // name.
  for (engine::GameObject* overlay : darkOverlays) Main::SetShown(overlay, shown);
  for (engine::GameObject* hand : handObjects) Main::SetShown(hand, shown);
}

}  // namespace Main::UIModule
