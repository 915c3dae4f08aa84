#pragma once
// The fixed colours of the cream, frozen-yogurt and sauce stations. The stations show them and the level
// palette holds them after the juices, so they are data of their own; each station class inherits its
// table, so SauceDispenser::ChocolateColor reads the same value.

#include "engine/render/Color32.h"

namespace Main::CoreModule {

struct SauceColors {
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
};

struct IceCreamColors {
  static constexpr engine::Color32 VanillaColor{255, 255, 255, 255};
  static constexpr engine::Color32 ChocolateColor{99, 56, 40, 255};
};

struct FrozenYogurtColors {
  static constexpr engine::Color32 StrawberriesColor{255, 173, 226, 255};
  static constexpr engine::Color32 BerriesColor{165, 130, 236, 255};
  static constexpr engine::Color32 MangoesColor{255, 206, 162, 255};
};

}  // namespace Main::CoreModule
