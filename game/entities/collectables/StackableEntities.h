#pragma once
// Collectables that join the stack: molds, cones, flex ice creams, sundaes and frozen yogurts.

#include <cstdint>

#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// Base of the collectables that fly to the stack; not a kind of its own.
class StackableEntity : public Entity {
};

/// A mold that adds a plain treat.
class CollectableMold : public StackableEntity {
};

/// A mold that adds one of the custom treats.
class CustomCollectableMold : public CollectableMold {
 public:
  /// Index into the custom treat list.
  int32_t customGlacetteID = 0;

  FlexDataList PackFlexData() const override { return {customGlacetteID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, customGlacetteID);
  }
};

/// An ice-cream cone; rank 0 shows the first-rank cone, any other value the second.
class CollectableIceCreamCone : public StackableEntity {
 public:
  /// Which cone look to show.
  int32_t rank = 0;

  FlexDataList PackFlexData() const override { return {rank}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, rank);
  }
};

/// A cone whose ice cream takes one of the flex colour profiles.
class CollectableFlexIceCreamCone : public StackableEntity {
 public:
  /// Flex ice-cream colour profile index.
  int32_t colorProfileID = 0;

  FlexDataList PackFlexData() const override { return {colorProfileID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, colorProfileID);
  }
};

/// A sundae.
class CollectableSundae : public StackableEntity {
};

/// A frozen yogurt cup.
class CollectableFrozenYogurt : public StackableEntity {
 public:
  /// A FrozenYogurt value.
  int32_t frozenYogurt = 0;

  FlexDataList PackFlexData() const override { return {frozenYogurt}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, frozenYogurt);
  }
};

}  // namespace Main::CoreModule
