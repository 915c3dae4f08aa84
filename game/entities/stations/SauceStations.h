#pragma once
// Sauce stations: the sauce dispenser and the dipping pool, with the sauce colour, palette-index and
// display-name tables.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/StationColors.h"
#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// Pours a sauce over a treat. Also holds the sauce tables; every lookup takes the chocolate row for
/// a value outside RaspberrySauce..PineapplePop.
class SauceDispenser : public Entity, public SauceColors {
 public:
  /// The sauce's colour (channels / 255).
  static engine::Color GetSauceColor(Sauce sauce);
  /// Entry of the level palette that holds the sauce's colour (10 for chocolate).
  static int32_t GetColorID(Sauce sauce);
  /// Upper-case label text ("CHOCOLATE").
  static std::string_view GetSauceName(Sauce sauce);

  /// The sauce poured.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, sauce); }
};

/// A half-width pool of sauce that stretches along the track.
class DippingPoolHalf : public Entity {
 public:
  /// The sauce in the pool.
  Sauce sauce = Sauce::Chocolate;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(sauce)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, sauce); }
};

}  // namespace Main::CoreModule
