#include "game/entities/vip/RevivalGhostRunway.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/camera/CameraController.h"
#include "game/core/player/Player.h"
#include "game/core/player/PlayerState.h"
#include "game/entities/base/IFinishLine.h"

namespace Main::CoreModule {

RevivalGhostRunway::RevivalGhostRunway() {
  ListenWhileEnabled(Player::StateUpdated, &RevivalGhostRunway::OnPlayerStateUpdated);
}

void RevivalGhostRunway::OnPlayerStateUpdated(PlayerState state) {
  if (state != PlayerState::Reviving) return;
  isActive = true;
  if (content) content->SetActive(true);
  // Without a camera the floor still reaches as far as an unset camera would see.
  const float farClip = CameraController::Instance ? CameraController::Instance->FarClipPlane() : 1000.0f;
  const float length = farClip + TrailDistance;
  transform().SetLocalScale({1.0f, 1.0f, length});
  // With no finish line the floor follows the runner wherever it goes.
  const float finishZ = IFinishLine::Current ? IFinishLine::Current->ZPosition() : engine::Mathf::Infinity;
  zMax = finishZ - length + ReachPastFinish;
  Place();
}

void RevivalGhostRunway::LateUpdate() {
  if (isActive) Place();
}

void RevivalGhostRunway::Place() {
  const Player* runner = Player::Instance;
  if (!runner) return;
  transform().SetPosition({0.0f, 0.0f, std::min(zMax, runner->transform().position().z - TrailDistance)});
}

}  // namespace Main::CoreModule
