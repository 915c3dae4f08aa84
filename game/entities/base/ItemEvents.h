#pragma once
// The events of the level's items that the run core hears: the runner adds a treat for each collected
// stackable and starts a picked-up power-up, the run's money counts the coins. The item classes come
// after the run core, so the events live here and each item class exposes its own under its own name
// (CollectableCoin::Collected is ItemEvents::CoinCollected): one raise reaches every listener once, in
// the order they joined.

#include <cstdint>

#include "engine/core/Event.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/PowerUp.h"

namespace Main::CoreModule {

class CollectableSundae;

struct ItemEvents {
  static inline engine::Event<> CoinCollected;
  /// The cone's rank.
  static inline engine::Event<int32_t> IceCreamConeCollected;
  static inline engine::Event<const ColorProfile*> FlexIceCreamConeCollected;
  static inline engine::Event<CoreModule::FrozenYogurt> FrozenYogurtCollected;
  static inline engine::Event<CollectableSundae*> SundaeCollected;
  static inline engine::Event<PowerUp> PowerUpCollected;
  /// The treat model of a mold being collected, raised by the mold just before its own Collected
  /// (whose argument, the mold, the run core cannot read).
  static inline engine::Event<const GlacetteData*> MoldCollected;
};

}  // namespace Main::CoreModule
