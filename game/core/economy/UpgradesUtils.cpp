/*
 * Decides how the next upgrade step is paid for, checking the level cap first and then applying
 * the rule of the remote channel.
 */
#include "game/core/economy/UpgradesUtils.h"

#include <string>

#include "engine/core/Log.h"
#include "game/content/save/PlayerInfo.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

UpgradeState UpgradesUtils::GetUpgradeState(int32_t level) {
  // A level past the top (a hand-edited save) is maxed too, so buying never lowers it.
  if (level >= MaxUpgradeLevel) return UpgradeState::Maxed;
  int32_t channel = RemoteConfigsTracker::UpgradeFlowChannel;
  if (channel < 0 || channel > 2) {
    engine::Log::Warning("UpgradesUtils: upgrade flow channel " + std::to_string(channel) +
                         " is unknown; using channel 0");
    // Only the local copy is corrected, so the tracker keeps its value and the warning returns on
    // the next call.
    channel = 0;
  }
  switch (channel) {
    case 1: return (level + 1) % 3 == 0 ? UpgradeState::UnlockForRV : UpgradeState::UnlockForCoins;
    case 2:
      // A balance equal to the price still pays in coins: at level 2 the step costs 1200, so 1199
      // asks for a video and 1200 does not.
      return PlayerInfo::Money() < GetUpgradeCost(level) ? UpgradeState::UnlockForRV : UpgradeState::UnlockForCoins;
    default: return level % 4 == 3 ? UpgradeState::UnlockForRV : UpgradeState::UnlockForCoins;
  }
}

}  // namespace Main::CoreModule
