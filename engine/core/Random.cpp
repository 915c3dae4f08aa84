#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {

namespace {
struct State {
  std::optional<uint32_t> fixedSeed;
  std::mt19937 generator;
  uint32_t clockSeeds = 0;  // distinct seeds for calls within one clock tick
  bool seeded = false;
};
State& state() {
  static State s;
  return s;
}

uint32_t ClockSeed() {
  State& s = state();
  auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // splitmix64 finaliser: neighbouring clock readings give unrelated seeds.
  uint64_t z = now + 0x9E3779B97F4A7C15ull * ++s.clockSeeds;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>(z ^ (z >> 31));
}

std::mt19937& Generator() {
  State& s = state();
  if (!s.seeded) {
    s.generator.seed(s.fixedSeed ? *s.fixedSeed : ClockSeed());
    s.seeded = true;
  }
  return s.generator;
}

// Mapping raw 32-bit draws by hand (not std:: distributions) keeps a seed's sequence the same on every
// standard library.
uint32_t Bits() { return static_cast<uint32_t>(Generator()()); }

// Uniform in [0, span) without modulo bias; span in [1, 2^32].
uint64_t Below(uint64_t span) {
  constexpr uint64_t kRange = uint64_t{1} << 32;
  const uint64_t limit = kRange - kRange % span;
  uint64_t x;
  do {
    x = Bits();
  } while (x >= limit);
  return x % span;
}

// Uniform in [0, 1) at double precision, for the geometric helpers.
double Unit() { return Bits() / 4294967296.0; }
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  return static_cast<int>(int64_t{minInclusive} + static_cast<int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = value();
  // Interpolating (not min + t * (max - min)) avoids overflow for the widest ranges.
  const double r = double(minInclusive) * (1.0 - t) + double(maxInclusive) * t;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(r), lo, hi);
}

float Random::value() { return static_cast<float>(Bits() / 4294967295.0); }

void Random::InitState(int seed) {
  state().generator.seed(static_cast<uint32_t>(seed));
  state().seeded = true;
}

Vector2 Random::insideUnitCircle() {
  const double angle = 2.0 * std::numbers::pi * Unit();
  const double r = std::sqrt(Unit());
  return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

Vector3 Random::onUnitSphere() {
  const double z = 2.0 * Unit() - 1.0;
  const double angle = 2.0 * std::numbers::pi * Unit();
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * static_cast<float>(std::cbrt(Unit())); }

Quaternion Random::rotation() {
  // Shoemake's method: uniform over all rotations.
  const double u1 = Unit(), u2 = 2.0 * std::numbers::pi * Unit(), u3 = 2.0 * std::numbers::pi * Unit();
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  return Quaternion(static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                    static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3)));
}

uint32_t Random::NewSeed() {
  const State& s = state();
  return s.fixedSeed ? *s.fixedSeed : ClockSeed();
}

void Random::SetFixedSeed(std::optional<uint32_t> seed) {
  State& s = state();
  s.fixedSeed = seed;
  s.seeded = false;
}

}  // namespace engine
