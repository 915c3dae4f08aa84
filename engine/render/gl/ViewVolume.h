#pragma once
// What a camera can see, as six planes of its world-to-clip matrix, so that the passes skip meshes that
// cannot reach a pixel before the driver transforms their vertices.

#include <array>

#include "engine/core/Math.h"

namespace engine::gl {

/// The clip volume of a world-to-clip matrix in world space. Conservative: a box it refuses lies wholly
/// outside; a box it accepts may still miss the screen.
class ViewVolume {
 public:
  /// reach widens the sides by that many clip units (a whole screen is 2), for outline shells that
  /// are pushed out past their mesh in screen space.
  explicit ViewVolume(const glm::mat4& worldToClip, glm::vec2 reach = glm::vec2(0.0f));
  /// False when the world box lies wholly outside one plane.
  bool Sees(const Bounds& worldBox) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace engine::gl
