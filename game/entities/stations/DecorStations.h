#pragma once
// Stations that decorate treats: toppings, fruit and ornaments.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// Sprinkles a topping.
class ToppingDispenser : public Entity {
 public:
  /// A Topping value.
  int32_t topping = 0;

  FlexDataList PackFlexData() const override { return {topping}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, topping); }
};

/// Adds a fruit.
class FruitsKitchen : public Entity {
 public:
  /// A Fruit value.
  int32_t fruit = 0;

  FlexDataList PackFlexData() const override { return {fruit}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, fruit); }
};

/// Inserts an ornament.
class OrnamentInserter : public Entity {
 public:
  /// An Ornament value.
  int32_t ornament = 0;

  FlexDataList PackFlexData() const override { return {ornament}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, ornament); }
};

}  // namespace Main::CoreModule
