#pragma once
// What every world program is told about the scene and the object it draws.

#include "engine/core/Math.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

/// The light, ambient, fog and reflection of the render model, as the world programs take them.
struct SceneLook {
  glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
  glm::vec3 lightColor{0.0f};
  glm::vec3 ambientSky, ambientEquator, ambientGround;
  glm::vec4 fog{0.0f};
  float fogDensity = 0.0f;
  glm::vec3 fogColor{0.0f};
  glm::vec4 reflection{0.0f};
};

/// One camera's view of the scene.
struct CameraView {
  SceneLook look;
  glm::mat4 viewProj{1.0f};
  glm::vec3 eye{0.0f};
  /// The whole target's size in pixels (outline widths are in pixels).
  glm::vec2 viewport{0.0f};
};

/// Reads the first active directional light and RenderSettings.
SceneLook LookOfScene();
/// Sets the view and scene uniforms on p, which must be in use.
void SetScene(const GlProgram& p, const CameraView& view);
/// Sets the model and normal matrices on p, which must be in use.
void SetModel(const GlProgram& p, const glm::mat4& model);

}  // namespace engine::gl
