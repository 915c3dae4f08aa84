/*
 * Handles the runner's power-ups, death and revival. Shields and magnets enter activePowerUps,
 * whose order gives each ring its slot, and an expiry closes the gap. Kill turns a running player
 * Dead, the one state Revive accepts. Revive brings back the treats of glacettesForRevival at
 * once, then a routine slides the runner back, restacks them and sets Moving again.
 */
#include "game/core/player/Player.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/economy/UpgradesUtils.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/RunnerTuning.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/helpers/Easings.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

using engine::Vector3;
using namespace RunnerTuning;

// ---- power-ups ----------------------------------------------------------------------------------

void Player::StartOfRunPowerUps() {
  if (PlayerInfo::RVMagnetActive()) {
    // The flag is cleared as it is used, so one grant serves one run. Slot 0 fits only while
    // activePowerUps is still empty here; a shield added below then takes slot 1.
    PlayerInfo::SetRVMagnetActive(false);
    activePowerUps.push_back(PowerUp::Magnet);
    if (magnetTracker) {
      magnetTracker->position = 0;
      magnetTracker->Activate(static_cast<float>(RemoteConfigsTracker::MagnetDuration));
    }
  }
  if (UpgradesInfo::Shield() > 0) OnPowerUpCollected(PowerUp::Shield);
}

void Player::OnPowerUpCollected(PowerUp powerUp) {
  auto slotOf = [this](PowerUp p) {
    return static_cast<int32_t>(std::find(activePowerUps.begin(), activePowerUps.end(), p) - activePowerUps.begin());
  };
  // Grow has no ring and no end, so it is never listed. A shield or magnet already listed keeps
  // its slot, and the pickup just restarts its time.
  if (powerUp != PowerUp::Grow &&
      std::find(activePowerUps.begin(), activePowerUps.end(), powerUp) == activePowerUps.end())
    activePowerUps.push_back(powerUp);
  switch (powerUp) {
    case PowerUp::Shield:
      if (shieldTracker) {
        shieldTracker->position = slotOf(PowerUp::Shield);
        shieldTracker->Activate(UpgradesUtils::GetShieldDuration(UpgradesInfo::Shield()));
      }
      break;
    case PowerUp::Grow:
      ++growthLevel;
      for (Glacette* glacette : glacettes) glacette->SetGrowthLevel(growthLevel);
      break;
    case PowerUp::Magnet:
      if (magnetTracker) {
        magnetTracker->position = slotOf(PowerUp::Magnet);
        magnetTracker->Activate(MagnetPickupDuration);
      }
      break;
  }
}

void Player::OnPowerUpExpired(PowerUp powerUp) {
  auto it = std::find(activePowerUps.begin(), activePowerUps.end(), powerUp);
  if (it != activePowerUps.end()) activePowerUps.erase(it);
  // Later entries have moved down by one: with magnet 0 and shield 1, the magnet's expiry gives
  // the shield slot 0.
  for (size_t i = 0; i < activePowerUps.size(); ++i) {
    PowerUpIndicator* tracker = activePowerUps[i] == PowerUp::Shield   ? shieldTracker
                                : activePowerUps[i] == PowerUp::Magnet ? magnetTracker
                                                                       : nullptr;
    if (tracker) tracker->position = static_cast<int32_t>(i);
  }
}

// ---- death --------------------------------------------------------------------------------------

void Player::Kill() {
  if (!canFail || state_ != PlayerState::Moving || !glacettes.empty()) return;
  // The grace time runs from the moment the last treat left the stack, so a hit 0.1 s later does
  // not end the run with the default 0.2 s.
  if (engine::Time::time() - invBeginTimeStamp < invDuration) return;
  if (IsShieldActive()) return;
  SetState(PlayerState::Dead);
}

void Player::Revive() {
  if (state_ != PlayerState::Dead) return;
  for (size_t k = 0; k < glacettesForRevival.size(); ++k) {
    Glacette* glacette = glacettesForRevival[k];
    // The treats stay off the stack layer until ReattachGlacette puts them back in the stack.
    glacette->gameObject().SetLayer(PhysicsLayers::KnockedOff);
    glacette->gameObject().SetActive(true);
    glacette->Revive(Spacing * static_cast<float>(k));
  }
  StartCoroutine(ReviveRoutine());
  hasRevived_ = true;
  isFalling_ = false;
  SetState(PlayerState::Reviving);
  const float z = transform().position().z;
  const float n = static_cast<float>(glacettesForRevival.size());
  // The further of two limits wins. Death at z 50 with 5 treats gives max(40 + 3 + 8, 58) = 58;
  // with 20 treats the stack reaches further and gives 60.
  RevivalBegin(std::max(std::max(z - ReviveStepBack, 0.0f) + Spacing * n + RevivalSafeMargin, z + RevivalSafeMargin));
}

engine::Routine Player::ReviveRoutine() {
  const float zFrom = transform().position().z;
  const float zTarget = std::max(zFrom - ReviveStepBack, 0.0f);
  const float duration = Game::RevivalAnimationDuration;
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= duration) break;
    Vector3 p = transform().position();
    p.z = zFrom + (zTarget - zFrom) * engine::Mathf::Clamp01(Easings::SineEaseOut(elapsed / duration));
    transform().SetPosition(p);
    co_await engine::NextFrame();
  }
  // The loop leaves without writing the final position. It is set exactly here because the first
  // reattached treat is placed at the runner's position.
  Vector3 p = transform().position();
  p.z = zTarget;
  transform().SetPosition(p);
  for (Glacette* glacette : glacettesForRevival) ReattachGlacette(glacette);
  co_await engine::WaitForSeconds(ReviveSettleTime);
  // The run goes on from a standstill, not from the speed held at death.
  currentMoveSpeed = 0.0f;
  SetState(PlayerState::Moving);
}

}  // namespace Main::CoreModule
