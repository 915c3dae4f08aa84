#pragma once
// The engine's global random generator, and seeds for generators the game keeps itself.

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  /// Uniform in [min, max); min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  /// Uniform in [0, 1], both ends included.
  static float value();
  static void InitState(int seed);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

  /// A seed for a generator of the game's own: the fixed seed when one is set (--seed), else from the clock.
  static uint32_t NewSeed();
  /// Fixes (or with nullopt releases) the seed of the global generator and of NewSeed.
  static void SetFixedSeed(std::optional<uint32_t> seed);
};

}  // namespace engine
