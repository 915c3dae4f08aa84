#pragma once
// The content keys: which fruit, ornament, texture stamp, topping or frozen yogurt a level entity,
// a treat layer or a catalogue entry means. Stored as their integer values; content files may also
// spell them by name.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Main::CoreModule {

enum class Fruit : int32_t { Strawberry = 0, BerriesMix, Pineapple, Kiwi };

enum class Ornament : int32_t { Cherry = 0, Cookie, ChocolateBar, RainbowCookie, HardCandy, PumpkinStem };

enum class TextureBomb : int32_t {
  Smiley = 0,
  Heart,
  WatermelonSeeds,
  Dollar,
  HorizontalLines,
  Rainbow,
  Pumpkin,
  Ghost,
  SpiralChocolate,
  HorizontalLinesChocolate,
  Lime,
  Orange,
  Lips,
};

enum class Topping : int32_t {
  Sprinkles = 0,
  ChocolateChips,
  Nuts,
  WhiteSprinkles,
  ChristmasSprinkles,
  PastelSprinkles,
  BlueSprinkles,
  GreenSprinkles,
  RedSprinkles,
  YellowSprinkles,
  PurpleSprinkles,
  PinkSprinkles,
  OrangeSprinkles,
  ChocolateSprinkles,
  Diamonds,
  Rubies,
  Emeralds,
  GoldFlakes,
  HardCandies,
  CitrusFruits,
  Marshmallows,
};

/// No catalogue: its colours are station colours.
enum class FrozenYogurt : int32_t { Strawberries = 0, Berries, Mangoes };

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

/// The value names of a key type, index = value.
template <class Key>
struct ContentKeyNames;

template <>
struct ContentKeyNames<Fruit> {
  static constexpr std::array<std::string_view, 4> values{"Strawberry", "BerriesMix", "Pineapple", "Kiwi"};
};
template <>
struct ContentKeyNames<Ornament> {
  static constexpr std::array<std::string_view, 6> values{"Cherry",        "Cookie",    "ChocolateBar",
                                                          "RainbowCookie", "HardCandy", "PumpkinStem"};
};
template <>
struct ContentKeyNames<TextureBomb> {
  static constexpr std::array<std::string_view, 13> values{
      "Smiley", "Heart",           "WatermelonSeeds",          "Dollar", "HorizontalLines", "Rainbow", "Pumpkin",
      "Ghost",  "SpiralChocolate", "HorizontalLinesChocolate", "Lime",   "Orange",          "Lips"};
};
template <>
struct ContentKeyNames<Topping> {
  static constexpr std::array<std::string_view, 21> values{"Sprinkles",       "ChocolateChips",     "Nuts",
                                                           "WhiteSprinkles",  "ChristmasSprinkles", "PastelSprinkles",
                                                           "BlueSprinkles",   "GreenSprinkles",     "RedSprinkles",
                                                           "YellowSprinkles", "PurpleSprinkles",    "PinkSprinkles",
                                                           "OrangeSprinkles", "ChocolateSprinkles", "Diamonds",
                                                           "Rubies",          "Emeralds",           "GoldFlakes",
                                                           "HardCandies",     "CitrusFruits",       "Marshmallows"};
};
template <>
struct ContentKeyNames<FrozenYogurt> {
  static constexpr std::array<std::string_view, 3> values{"Strawberries", "Berries", "Mangoes"};
};

/// How many values the key type has.
template <class Key>
constexpr int32_t ContentKeyCount = static_cast<int32_t>(ContentKeyNames<Key>::values.size());

/// The value's name; empty for a value outside the enumeration.
template <class Key>
constexpr std::string_view ToString(Key key) {
  auto i = static_cast<int32_t>(key);
  return i >= 0 && i < ContentKeyCount<Key> ? ContentKeyNames<Key>::values[static_cast<size_t>(i)] : std::string_view{};
}

/// The value of that name; none for an unknown name.
template <class Key>
constexpr std::optional<Key> ParseContentKey(std::string_view name) {
  for (int32_t i = 0; i < ContentKeyCount<Key>; ++i)
    if (ContentKeyNames<Key>::values[static_cast<size_t>(i)] == name) return static_cast<Key>(i);
  return std::nullopt;
}

// Content files give a key by name or by value; anything else, or a value outside the enumeration,
// throws (the file is reported and skipped).
void from_json(const nlohmann::json& j, Fruit& key);
void from_json(const nlohmann::json& j, Ornament& key);
void from_json(const nlohmann::json& j, TextureBomb& key);
void from_json(const nlohmann::json& j, Topping& key);
void from_json(const nlohmann::json& j, FrozenYogurt& key);

}  // namespace Main::CoreModule
