#pragma once
// Sauce stations: the sauce dispenser and the dipping pool, the sauce enumeration and its colour,
// palette-index and display-name tables.

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color32.h"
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

/// Pours a sauce over a treat. Also holds the sauce tables; every lookup takes the chocolate row for
/// a value outside RaspberrySauce..PineapplePop.
class SauceDispenser : public Entity {
 public:
  static constexpr engine::Color32 ChocolateColor{99, 56, 40, 255};
  static constexpr engine::Color32 RaspberrySauceColor{197, 49, 59, 255};
  static constexpr engine::Color32 CaramelColor{192, 132, 95, 255};
  static constexpr engine::Color32 SugarLimeColor{129, 233, 65, 255};
  static constexpr engine::Color32 SourCherries{255, 88, 129, 255};
  static constexpr engine::Color32 DarkChocolateColor{72, 44, 26, 255};
  static constexpr engine::Color32 OrangeAvalancheColor{255, 130, 59, 255};
  static constexpr engine::Color32 BlueRaspberryColor{0, 159, 255, 255};
  static constexpr engine::Color32 WhiteChocolateColor{237, 230, 214, 255};
  static constexpr engine::Color32 GrapesColor{113, 45, 137, 255};
  static constexpr engine::Color32 GoldColor{255, 166, 0, 255};
  static constexpr engine::Color32 PinkGoldColor{255, 173, 170, 255};
  static constexpr engine::Color32 SilverColor{174, 195, 221, 255};
  static constexpr engine::Color32 PineapplePop{255, 196, 67, 255};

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
