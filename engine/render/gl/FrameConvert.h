#pragma once
// The one place where the game's left-handed frame (x right, y up, z forward, clockwise front faces)
// meets OpenGL's clip space and winding rules.

#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::gl {

/// World to clip space for the camera: a world point right of the camera's view axis gets a positive
/// normalised x, one above it a positive y, and depth runs -1..1 from near to far.
Matrix4x4 WorldToClip(const Camera& camera);
/// Clip space to normalised device coordinates (x, y in -1..1 from the bottom-left, z depth).
Vector3 ClipToNdc(const glm::vec4& clip);
/// Pixels from the bottom-left of a width × height surface to clip space (the UI's projection).
Matrix4x4 PixelsToClip(int width, int height);

/// The GL front-face winding that matches the game's clockwise-front triangles under WorldToClip.
/// The projection keeps handedness (no mirror), so clockwise stays clockwise on screen.
constexpr unsigned kFrontFaceClockwise = 0x0900;  // GL_CW

}  // namespace engine::gl
