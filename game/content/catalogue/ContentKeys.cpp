/*
 * Decodes content keys from JSON: every overload passes to one template, which takes a value name
 * or its integer and throws on anything else, leaving the key unchanged.
 */
#include "game/content/catalogue/ContentKeys.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Main::CoreModule {

namespace {

template <class Key>
void ReadKey(const nlohmann::json& j, Key& key, const char* what) {
  if (j.is_string()) {
    auto name = j.get<std::string>();
    // Names must match exactly, including case.
    if (auto parsed = ParseContentKey<Key>(name)) {
      key = *parsed;
      return;
    }
    throw std::runtime_error(std::string("unknown ") + what + " \"" + name + "\"");
  }
  if (j.is_number_integer()) {
    // Read as 64 bits and range-checked before the cast, so 4294967296 is refused instead of being
    // cut down to 0. For Fruit, 3 gives Kiwi and 4 throws.
    auto value = j.get<int64_t>();
    if (value >= 0 && value < ContentKeyCount<Key>) {
      key = static_cast<Key>(value);
      return;
    }
    throw std::runtime_error(std::string(what) + " " + std::to_string(value) + " is out of range");
  }
  throw std::runtime_error(std::string(what) + " must be a name or a whole number");
}

}  // namespace

void from_json(const nlohmann::json& j, Fruit& key) { ReadKey(j, key, "fruit"); }
void from_json(const nlohmann::json& j, Ornament& key) { ReadKey(j, key, "ornament"); }
void from_json(const nlohmann::json& j, TextureBomb& key) { ReadKey(j, key, "texture bomb"); }
void from_json(const nlohmann::json& j, Topping& key) { ReadKey(j, key, "topping"); }
void from_json(const nlohmann::json& j, FrozenYogurt& key) { ReadKey(j, key, "frozen yogurt"); }

}  // namespace Main::CoreModule
