#include "engine/render/gl/FrameConvert.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/render/Camera.h"

namespace engine::gl {

Matrix4x4 WorldToClip(const Camera& camera) {
  // The camera's matrices are left-handed (+z forward) already, and GL's normalised device space is
  // left-handed too, so nothing is mirrored here.
  return glm::mat4(camera.projectionMatrix()) * glm::mat4(camera.worldToCameraMatrix());
}

Vector3 ClipToNdc(const glm::vec4& clip) {
  float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
  return Vector3(clip.x / w, clip.y / w, clip.z / w);
}

Matrix4x4 PixelsToClip(int width, int height) {
  float w = width > 0 ? static_cast<float>(width) : 1.0f;
  float h = height > 0 ? static_cast<float>(height) : 1.0f;
  return glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
}

}  // namespace engine::gl
