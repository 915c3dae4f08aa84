#pragma once
// Random picks, shuffles and filling of lists and arrays.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Main {

/// List helpers; GetRandom draws from the engine's global generator, Shuffle from a generator of its own.
class CollectionsExtensions {
 public:
  CollectionsExtensions() = delete;

  /// A uniformly chosen element; logs an error and returns a default value when the list is empty.
  template <class T, class A>
  static T GetRandom(const std::vector<T, A>& list) {
    return PickRandom<T>(list);
  }
  /// The same for a read-only view (or any span) of elements.
  template <class T, std::size_t Extent>
  static std::remove_cv_t<T> GetRandom(std::span<T, Extent> items) {
    return PickRandom<std::remove_cv_t<T>>(items);
  }
  template <class T, std::size_t N>
  static T GetRandom(const std::array<T, N>& items) {
    return PickRandom<T>(items);
  }
  template <class T, std::size_t N>
  static T GetRandom(const T (&items)[N]) {
    return PickRandom<T>(std::span<const T, N>(items));
  }

  /// Shuffles in place with Rng(); a list of fewer than two elements draws nothing.
  template <class T, class A>
  static void Shuffle(std::vector<T, A>& list) {
    std::mt19937& rng = Rng();
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = std::uniform_int_distribution<int>(0, n - 1)(rng);
      n -= 1;
      using std::swap;
      swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
  }

  /// Exchanges two elements; an index outside the list logs an error and changes nothing.
  template <class T, class A>
  static void Swap(std::vector<T, A>& list, int indexA, int indexB) {
    const int count = static_cast<int>(list.size());
    if (indexA < 0 || indexA >= count || indexB < 0 || indexB >= count) {
      engine::Log::Error("Swap of elements " + std::to_string(indexA) + " and " + std::to_string(indexB) +
                         " in a list of " + std::to_string(count) + " ignored.");
      return;
    }
    using std::swap;
    swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
  }

  /// Appends value count times (nothing for a count of zero or less).
  template <class T, class A>
  static void AddDuplicates(std::vector<T, A>& list, T value, int count) {
    if (count > 0) list.insert(list.end(), static_cast<std::size_t>(count), value);
  }

  /// Appends min, min + 1, ..., max - 1; nothing when min >= max.
  static void FillRange(std::vector<int32_t>& list, int32_t min, int32_t max);
  static void FillRange(std::vector<uint8_t>& list, uint8_t min, uint8_t max);

  /// The generator Shuffle draws from: made on first use, seeded by engine::Random::NewSeed()
  /// (the fixed --seed when one is set). Reseed it to make shuffles repeatable.
  static std::mt19937& Rng();

 private:
  template <class R, class C>
  static R PickRandom(const C& items) {
    const int count = static_cast<int>(items.size());
    if (count == 0) {
      engine::Log::Error("GetRandom of an empty collection; returning a default value.");
      return R{};
    }
    return items[static_cast<std::size_t>(engine::Random::Range(0, count))];
  }
};

}  // namespace Main
