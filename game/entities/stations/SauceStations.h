#pragma once
// Sauce stations: the sauce dispenser and the dipping pool, and the sauce enumeration.

#include <cstdint>

#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// The 14 sauces; stored as their integer values.
enum class Sauce : int32_t {
  Chocolate = 0,
  RaspberrySauce,
  Caramel,
  SugarLime,
  SourCherries,
  DarkChocolate,
  OrangeAvalanche,
  BlueRaspberry,
  WhiteChocolate,
  Grapes,
  Gold,
  PinkGold,
  Silver,
  PineapplePop,
};

/// Pours a sauce over a treat.
class SauceDispenser : public Entity {
 public:
  /// The sauce poured.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, sauce);
  }
};

/// A half-width pool of sauce that stretches along the track.
class DippingPoolHalf : public Entity {
 public:
  /// The sauce in the pool.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, sauce);
  }
};

}  // namespace Main::CoreModule
