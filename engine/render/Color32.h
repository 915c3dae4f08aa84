#pragma once
// Colour with 8-bit channels, the storage format of run-time textures.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  /// Each channel clamped to [0, 1] and rounded.
  Color32(const Color& c)
      : r(Color::ToByte(c.r)), g(Color::ToByte(c.g)), b(Color::ToByte(c.b)), a(Color::ToByte(c.a)) {}
  operator Color() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
