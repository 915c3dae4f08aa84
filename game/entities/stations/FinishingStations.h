#pragma once
// Glitter, shake and freezer stations.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// Sprays one of the level's glitter colours.
class GlitterSpray : public Entity {
 public:
  /// Index into the level's glitter colours.
  int32_t colorID = 0;

  FlexDataList PackFlexData() const override { return {colorID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, colorID); }
};

/// Shakes a treat.
class ShakeStation : public Entity {};

/// Base of the freezers; not a kind of its own.
class Freezer : public Entity {};

/// A full-width freezer.
class FreezerWhole : public Freezer {};

/// A half-width freezer.
class FreezerHalf : public Freezer {};

}  // namespace Main::CoreModule
