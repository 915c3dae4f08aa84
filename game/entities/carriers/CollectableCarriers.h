#pragma once
// Entities that carry collectables: the ring of molds, the molds track and the items dispenser.

#include <algorithm>
#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A rotating ring of molds.
class CollectableMoldsRotator : public Entity {
 public:
  /// 0 turns one way, any other value the other way.
  int32_t direction = 0;
  /// Molds shown; unpacking caps it at maxMolds.
  int32_t moldsCount = 0;
  /// Most molds the ring holds.
  int32_t maxMolds = 8;

  FlexDataList PackFlexData() const override { return {direction, moldsCount}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    if (!HasFlexData(flexData, 2)) return false;
    direction = flexData[0];
    moldsCount = std::min(flexData[1], maxMolds);
    return true;
  }
};

/// A track that carries molds across the runway.
class MoldsTrack : public Entity {
 public:
  /// 1 or other.
  int32_t direction = 0;

  FlexDataList PackFlexData() const override { return {direction}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, direction); }
};

/// Shows one of its item groups.
class ItemsDispenser : public Entity {
 public:
  /// Index of the item group.
  int32_t groupID = 0;

  FlexDataList PackFlexData() const override { return {groupID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, groupID); }
};

}  // namespace Main::CoreModule
