#pragma once
// Scalar remapping and distances in the plane, all in 32-bit floats.

#include "engine/core/Math.h"

namespace Main {

/// Stateless maths helpers; degenerate inputs (an empty input range, a line through one point) give
/// infinite or NaN results, which callers avoid.
class MathFu {
 public:
  MathFu() = delete;

  /// Maps i from [iMin, iMax] onto [oMin, oMax] linearly, without clamping.
  static float Remap(float i, float iMin, float iMax, float oMin, float oMax);
  /// min <= i <= max, both ends included.
  static bool IsInRange(float i, float min, float max);
  /// Distance from p to the infinite line through p1 and p2.
  static float PerpendicularDistance(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& p);
  /// Distance from pt to the segment p1-p2; an inner nearest point has its coordinates rounded down.
  static float FindDistanceToSegment(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& pt);
};

}  // namespace Main
