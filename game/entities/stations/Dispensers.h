#pragma once
// Stations that fill treats: juice, ice cream (plain and chocolate) and frozen yogurt.

#include <cstdint>

#include "engine/core/Math.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/StationColors.h"
#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// Fills a treat with a juice of the level palette.
class JuiceDispenser : public Entity {
 public:
  /// Index into the level palette.
  int32_t colorID = 0;

  FlexDataList PackFlexData() const override { return {colorID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, colorID); }
};

/// Tops a cone with vanilla ice cream.
class IceCreamDispenser : public Entity, public IceCreamColors {};

/// Tops a cone with chocolate ice cream.
class ChocolateIceCreamDispenser : public IceCreamDispenser {};

/// Fills a cup with frozen yogurt.
class FrozenYogurtDispenser : public Entity, public FrozenYogurtColors {
 public:
  /// The flavour's colour; values other than Berries and Mangoes give the strawberry colour.
  static engine::Color GetFrozenYogurtColor(CoreModule::FrozenYogurt frozenYogurt);
  /// The flavour's level-palette index (22 to 24); values other than Berries and Mangoes give 22.
  static int32_t GetColorID(CoreModule::FrozenYogurt frozenYogurt);

  /// A FrozenYogurt value.
  int32_t frozenYogurt = 0;

  FlexDataList PackFlexData() const override { return {frozenYogurt}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, frozenYogurt); }
};

}  // namespace Main::CoreModule
