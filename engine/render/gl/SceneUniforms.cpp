/*
 * Gathers light, ambient, fog and reflection into one value and uploads it to GLSL programs.
 * RenderCamera calls LookOfScene once per view and keeps the result in CameraView, so its world
 * draws see the same look. SetScene then runs at a program switch and SetModel for an object. Both
 * write to the program in use, so glUseProgram has to come first.
 */
#include "engine/render/gl/SceneUniforms.h"

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {
glm::vec3 Rgb(const Color& c) { return glm::vec3(c.r, c.g, c.b); }
}  // namespace

SceneLook LookOfScene() {
  SceneLook look;
  for (Light* l : FindObjectsOfType<Light>()) {
    // The search already drops inactive objects but not disabled components, hence this test. The
    // earliest created light wins; with none, lightColor stays zero and ambient alone lights the
    // scene.
    if (!l->isActiveAndEnabled() || l->type() != LightType::Directional) continue;
    look.lightDir = glm::normalize(glm::vec3(l->transform().forward()));
    look.lightColor = Rgb(l->color()) * l->intensity();
    break;
  }
  float k = RenderSettings::ambientIntensity();
  glm::vec3 sky = Rgb(RenderSettings::ambientSkyColor()) * k;
  switch (RenderSettings::ambientMode()) {
    case AmbientMode::Trilight:
      look.ambientSky = sky;
      look.ambientEquator = Rgb(RenderSettings::ambientEquatorColor()) * k;
      look.ambientGround = Rgb(RenderSettings::ambientGroundColor()) * k;
      break;
    case AmbientMode::Skybox:
      // Light from the sky gradient when there is one, else the flat colour.
      if (const auto& s = RenderSettings::skybox(); s && s->HasProperty("_TopColor")) {
        // The halves keep the gradient from over-lighting: with k 1, a top channel of 0.8 and a
        // bottom of 0.4 give sky 0.4, ground 0.2 and equator 0.3.
        look.ambientSky = Rgb(s->GetColor("_TopColor")) * k * 0.5f;
        look.ambientGround = Rgb(s->GetColor("_BottomColor")) * k * 0.5f;
        look.ambientEquator = (look.ambientSky + look.ambientGround) * 0.5f;
        break;
      }
      [[fallthrough]];
    // Three equal colours make the shader's blend by normal come out flat.
    default: look.ambientSky = look.ambientEquator = look.ambientGround = sky;
  }
  if (RenderSettings::fog()) {
    // The shader compares this number with 0.5 and 1.5, so the three values must stay on their
    // sides of those limits.
    float mode = RenderSettings::fogMode() == FogMode::Linear        ? 0.0f
                 : RenderSettings::fogMode() == FogMode::Exponential ? 1.0f
                                                                     : 2.0f;
    look.fog = glm::vec4(1.0f, mode, RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
    look.fogDensity = RenderSettings::fogDensity();
    look.fogColor = Rgb(RenderSettings::fogColor());
  }
  look.reflection = glm::vec4(Rgb(RenderSettings::reflectionTint()), RenderSettings::reflectionIntensity());
  return look;
}

void SetScene(const GlProgram& p, const CameraView& view) {
  const SceneLook& look = view.look;
  glUniformMatrix4fv(p.Loc(Uniform::ViewProj), 1, GL_FALSE, &view.viewProj[0][0]);
  glUniform3fv(p.Loc(Uniform::LightDir), 1, &look.lightDir[0]);
  glUniform3fv(p.Loc(Uniform::LightColor), 1, &look.lightColor[0]);
  glUniform3fv(p.Loc(Uniform::AmbientSky), 1, &look.ambientSky[0]);
  glUniform3fv(p.Loc(Uniform::AmbientEquator), 1, &look.ambientEquator[0]);
  glUniform3fv(p.Loc(Uniform::AmbientGround), 1, &look.ambientGround[0]);
  glUniform3fv(p.Loc(Uniform::CameraPos), 1, &view.eye[0]);
  glUniform4fv(p.Loc(Uniform::Fog), 1, &look.fog[0]);
  glUniform1f(p.Loc(Uniform::FogDensity), look.fogDensity);
  glUniform3fv(p.Loc(Uniform::FogColor), 1, &look.fogColor[0]);
  glUniform4fv(p.Loc(Uniform::Reflection), 1, &look.reflection[0]);
  glUniform2f(p.Loc(Uniform::Viewport), view.viewport.x, view.viewport.y);
  glUniform1f(p.Loc(Uniform::Time), Time::time());
}

void SetModel(const GlProgram& p, const glm::mat4& model) {
  glUniformMatrix4fv(p.Loc(Uniform::Model), 1, GL_FALSE, &model[0][0]);
  // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by 2
  // along x scales normal x by 0.5. The shader normalizes the result.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix3fv(p.Loc(Uniform::NormalMatrix), 1, GL_FALSE, &normal[0][0]);
}

}  // namespace engine::gl
