#include "engine/core/Random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {
struct State {
  std::mt19937 gen{5489u};
  std::optional<uint32_t> fixedSeed;
  std::mt19937 seeds{std::random_device{}()};
};
State& S() {
  static State state;
  return state;
}
// 24 random bits to a float in [0, 1]; the platform's distributions differ between libraries.
float Unit() { return static_cast<float>(S().gen() >> 8) / 16777215.0f; }
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(S().gen()) * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Unit(); }

float Random::value() { return Unit(); }

void Random::InitState(int seed) { S().gen.seed(static_cast<uint32_t>(seed)); }

Vector2 Random::insideUnitCircle() {
  float a = Unit() * 2.0f * Mathf::PI, r = std::sqrt(Unit());
  return Vector2(std::cos(a) * r, std::sin(a) * r);
}

Vector3 Random::onUnitSphere() {
  float z = Unit() * 2.0f - 1.0f, a = Unit() * 2.0f * Mathf::PI;
  float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vector3(s * std::cos(a), s * std::sin(a), z);
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Quaternion Random::rotation() {
  // Uniform rotation from three uniforms (Shoemake).
  float u1 = Unit(), u2 = Unit() * 2.0f * Mathf::PI, u3 = Unit() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

uint32_t Random::NewSeed() {
  if (S().fixedSeed) return *S().fixedSeed;
  return static_cast<uint32_t>(S().seeds() ^ static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::SetFixedSeed(std::optional<uint32_t> seed) {
  S().fixedSeed = seed;
  if (seed) S().gen.seed(*seed);
}

}  // namespace engine
