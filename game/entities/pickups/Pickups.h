#pragma once
// Pickups: the texture-bomb spawner and the power-up dispenser.

#include <cstdint>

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
  /// A PowerUp value (Magnet 0, Grow 1, Shield 2).
  int32_t powerUp = 0;

  FlexDataList PackFlexData() const override { return {powerUp}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, powerUp);
  }
};

}  // namespace Main::CoreModule
