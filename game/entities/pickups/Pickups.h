#pragma once
// Pickups: the texture-bomb spawner and the power-up dispenser.

#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/powerups/PowerUp.h"
#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// Hands out a texture stamp.
class TextureBombSpawner : public Entity {
 public:
  /// A TextureBomb value.
  int32_t textureBomb = 0;

  FlexDataList PackFlexData() const override { return {textureBomb}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, textureBomb);
  }
};

/// Hands out a power-up.
class PowerUpDispenser : public Entity {
 public:
  /// Raised when a treat of the stack takes the pickup.
  static inline engine::Event<PowerUp> PowerUpCollected;

  PowerUp powerUp = PowerUp::Magnet;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(powerUp)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, powerUp);
  }
};

}  // namespace Main::CoreModule
