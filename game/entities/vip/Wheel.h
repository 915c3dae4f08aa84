#pragma once
// The multiplier wheel's data: its segments in order around the disc, each with its angle, colour and
// the multiplier its label shows; and the colour strip the wheel's shader wraps around the disc.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture2D;
}

namespace Main::CoreModule {

class WheelSegment {
 public:
  int32_t degrees = 0;
  engine::Color color = engine::Color::white;
  int32_t multiplier = 0;

  int32_t Degrees() const { return degrees; }
  const engine::Color& Color() const { return color; }
  int32_t Multiplier() const { return multiplier; }
};

/// One colour key of the strip: the colour up to and including position (0..1).
struct WheelColorKey {
  engine::Color color;
  float position = 0.0f;
};

class Wheel {
 public:
  std::vector<std::shared_ptr<WheelSegment>> segments;

  std::span<const std::shared_ptr<WheelSegment>> Segments() const { return segments; }

  /// Pixels of the strip.
  static constexpr int ColorMapWidth = 256;

  /// One key per segment at the end of its span, segment 0 centred on the seam, and a closing key for
  /// segment 0 at 1. Empty for a wheel without segments.
  std::vector<WheelColorKey> ColorKeys() const;
  /// A 256 × 1 strip, clamped and point-filtered, each pixel the colour of the first key at or past it.
  std::shared_ptr<engine::Texture2D> GenerateColorMap() const;
};

}  // namespace Main::CoreModule
