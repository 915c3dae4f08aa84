/*
 * Lists the level's stackables and coins when it is unpacked, then each frame drops dead entries
 * and starts the flight of those in reach. Update checks the runner and its state, Pull handles
 * either list, and the item itself carries out the flight.
 */
#include "game/entities/collectables/MagnetPullHandler.h"

#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/player/Player.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/StackableEntities.h"

namespace Main::CoreModule {

namespace {
constexpr float Reach = 4.0f;
}  // namespace

MagnetPullHandler::MagnetPullHandler() {
  ListenWhileEnabled(LevelMapper::LevelUnpacked, &MagnetPullHandler::OnLevelUnpacked);
}

void MagnetPullHandler::OnLevelUnpacked() {
  const auto foundStackables = engine::FindObjectsOfType<StackableEntity>();
  // Assigning replaces the previous level's entries. Items created after this event are not picked
  // up.
  stackables.assign(foundStackables.begin(), foundStackables.end());
  const auto foundCoins = engine::FindObjectsOfType<CollectableCoin>();
  coins.assign(foundCoins.begin(), foundCoins.end());
}

template <class T, class Skip>
void MagnetPullHandler::Pull(std::vector<engine::Ref<T>>& items, Skip skip) {
  // Backwards, so erasing keeps the indices still to visit valid.
  for (size_t i = items.size(); i-- > 0;) {
    const T* item = items[i].get();
    // This pass also runs with the magnet off, and it lets the loop below use every entry without
    // a null check.
    if (!item || !item->gameObject().activeInHierarchy()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const Player* player = Player::Instance;
  // The runner is not checked here; Update has done so before calling.
  if (!player->IsMagnetActive()) return;
  const float from = player->transform().position().z - Reach;
  // With the runner at z = 10 and the stack's front at 16, items from 6 to 20 are pulled.
  const float to = player->StackEndPosition().z + Reach;
  for (size_t i = items.size(); i-- > 0;) {
    T* item = items[i].get();
    // A skipped item stays listed, so it can still be pulled once it is unlocked.
    if (skip(*item)) continue;
    const float z = item->transform().position().z;
    if (z < from || z > to) continue;
    item->FlyToPlayer();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void MagnetPullHandler::Update() {
  if (!Player::Instance || Player::Instance->State() != PlayerState::Moving) return;
  Pull(stackables, [](const StackableEntity& s) { return s.FlyingLocked(); });
  // A coin refuses by itself when it is flying or locked.
  Pull(coins, [](const CollectableCoin&) { return false; });
}

}  // namespace Main::CoreModule
