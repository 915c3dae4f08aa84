/*
 * Appends integer ranges to lists and holds the one random generator that all shuffles share.
 */
#include "game/helpers/CollectionsExtensions.h"

namespace Main {

void CollectionsExtensions::FillRange(std::vector<int32_t>& list, int32_t min, int32_t max) {
  if (min >= max) return;
  // The difference is taken in 64 bits because max - min can overflow int32_t.
  list.reserve(list.size() + static_cast<std::size_t>(static_cast<int64_t>(max) - min));
  for (int32_t i = min; i < max; ++i) list.push_back(i);
}

void CollectionsExtensions::FillRange(std::vector<uint8_t>& list, uint8_t min, uint8_t max) {
  for (int i = min; i < max; ++i) list.push_back(static_cast<uint8_t>(i));
}

std::mt19937& CollectionsExtensions::Rng() {
  static std::mt19937 rng(engine::Random::NewSeed());
  return rng;
}

}  // namespace Main
