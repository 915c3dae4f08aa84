#include "game/entities/stations/SauceStations.h"

#include <array>

namespace Main::CoreModule {

namespace {

struct SauceRow {
  std::string_view name;
  engine::Color32 color;
  int32_t colorID;
};

// In enumeration order; the palette ids skip the ice-cream and yogurt entries between them.
constexpr std::array<SauceRow, 14> kSauces = {{
    {"CHOCOLATE", SauceDispenser::ChocolateColor, 10},
    {"RASPBERRY SAUCE", SauceDispenser::RaspberrySauceColor, 12},
    {"CARAMEL", SauceDispenser::CaramelColor, 13},
    {"SUGAR LIME", SauceDispenser::SugarLimeColor, 14},
    {"SOUR CHERRIES", SauceDispenser::SourCherries, 15},
    {"DARK CHOCOLATE", SauceDispenser::DarkChocolateColor, 16},
    {"ORANGE AVALANCHE", SauceDispenser::OrangeAvalancheColor, 17},
    {"BLUE RASPBERRY", SauceDispenser::BlueRaspberryColor, 18},
    {"WHITE CHOCOLATE", SauceDispenser::WhiteChocolateColor, 19},
    {"GRAPES", SauceDispenser::GrapesColor, 20},
    {"GOLD", SauceDispenser::GoldColor, 25},
    {"PINK GOLD", SauceDispenser::PinkGoldColor, 26},
    {"SILVER", SauceDispenser::SilverColor, 27},
    {"PINEAPPLE POP", SauceDispenser::PineapplePop, 28},
}};

// Flex data can hold any integer, so anything unknown reads as chocolate.
const SauceRow& Row(Sauce sauce) {
  const auto i = static_cast<int32_t>(sauce);
  return i >= 1 && i < static_cast<int32_t>(kSauces.size()) ? kSauces[static_cast<size_t>(i)] : kSauces[0];
}

}  // namespace

engine::Color SauceDispenser::GetSauceColor(Sauce sauce) { return Row(sauce).color; }

int32_t SauceDispenser::GetColorID(Sauce sauce) { return Row(sauce).colorID; }

std::string_view SauceDispenser::GetSauceName(Sauce sauce) { return Row(sauce).name; }

}  // namespace Main::CoreModule
