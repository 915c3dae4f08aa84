#pragma once
// Pinatas broken by their channel: one releasing treats, a golden one releasing coins.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A pinata.
class Pinata : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel); }
};

/// A golden pinata full of coins.
class GoldenPinata : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  /// Which coin count it holds.
  int32_t index = 0;

  FlexDataList PackFlexData() const override { return {channel, index}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel, index); }
};

}  // namespace Main::CoreModule
