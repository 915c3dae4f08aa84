#pragma once
// One upgrade step just granted, and the event that announces it once the new level is stored.

#include <cstdint>

#include "engine/core/Event.h"
#include "game/content/save/UpgradeType.h"

namespace Main::CoreModule {

/// CoinsCost is what was paid (0 for a video step); RVWatched tells a video step.
struct UpgradePurchaseTransaction {
  UpgradePurchaseTransaction() = default;
  UpgradePurchaseTransaction(Main::CoreModule::UpgradeType type, int32_t coinsCost, bool rvWatched)
      : UpgradeType(type), CoinsCost(coinsCost), RVWatched(rvWatched) {}

  Main::CoreModule::UpgradeType UpgradeType = Main::CoreModule::UpgradeType::Shield;
  int32_t CoinsCost = 0;
  bool RVWatched = false;

  bool operator==(const UpgradePurchaseTransaction&) const = default;
};

/// Home of the upgrade-granted event; the upgrades panel raises it after storing the new level.
class Upgrades {
 public:
  static inline engine::Event<UpgradePurchaseTransaction> UpgradeGranted;
};

}  // namespace Main::CoreModule
