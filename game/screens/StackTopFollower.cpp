/*
 * Places its object at the end of the player's stack plus an offset each frame, or leaves it where
 * it was while no player exists.
 */
#include "game/screens/StackTopFollower.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/player/Player.h"

namespace Main::UIModule {

void StackTopFollower::LateUpdate() {
  if (const CoreModule::Player* player = CoreModule::Player::Instance)
    transform().SetPosition(player->StackEndPosition() + offset);
}

}  // namespace Main::UIModule
