/*
 * Rescales and range-checks floats and measures how far a 2D point lies from an endless line or
 * from a segment.
 */
#include "game/helpers/MathFu.h"

#include <cmath>

namespace Main {

float MathFu::Remap(float i, float iMin, float iMax, float oMin, float oMax) {
  // Does not clamp, so i outside the input range lands outside the output range; iMin and iMax
  // must differ.
  return oMin + (i - iMin) / (iMax - iMin) * (oMax - oMin);
}

bool MathFu::IsInRange(float i, float min, float max) { return min <= i && i <= max; }

float MathFu::PerpendicularDistance(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& p) {
  // Twice the triangle's area over its base.
  const float area = std::fabs((p2.x * p.y + p1.x * p2.y + p1.y * p.x - p1.y * p2.x - p2.y * p.x - p1.x * p.y) * 0.5f);
  // p1 and p2 must differ, since their distance is the divisor.
  return area / engine::Vector2(p1 - p2).magnitude() * 2.0f;
}

float MathFu::FindDistanceToSegment(const engine::Vector2& p1, const engine::Vector2& p2, const engine::Vector2& pt) {
  const engine::Vector2 d = p2 - p1;
  // Coinciding ends would make the division below 0 / 0.
  if (d.x == 0.0f && d.y == 0.0f) return engine::Vector2(pt - p1).magnitude();

  // t is the point's projection along the segment, 0 at p1 and 1 at p2: for (0,0) to (4,0) and
  // point (2,3), t = 0.5, the nearest point is (2,0) and the distance 3.
  const float t = engine::Vector2::Dot(pt - p1, d) / engine::Vector2::Dot(d, d);
  engine::Vector2 nearest;
  if (t < 0.0f) {
    nearest = p1;
  } else if (t > 1.0f) {
    nearest = p2;
  } else {
    // Callers measure against whole grid coordinates.
    nearest = engine::Vector2(std::floor(p1.x + d.x * t), std::floor(p1.y + d.y * t));
  }
  return engine::Vector2(pt - nearest).magnitude();
}

}  // namespace Main
