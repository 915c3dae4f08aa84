#pragma once
// Projections between 3D points and the ground plane.

#include "engine/core/Math.h"

namespace Main {

class VectorExtensions {
 public:
  VectorExtensions() = delete;

  /// (v.x, v.z): the point seen from above, height dropped.
  static engine::Vector2 ToXZ(const engine::Vector3& v) { return {v.x, v.z}; }
};

}  // namespace Main
