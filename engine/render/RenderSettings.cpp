/*
 * Holds the scene-wide sky, ambient, fog and reflection values in a single State shared by the
 * whole program, which the static accessors reach through S(). Setters store exactly what they are
 * given: nothing is clamped, and changing one value never adjusts another. A mode and the values
 * it uses can therefore be set in either order.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// The initialisers are the defaults, both at start-up and after Reset(), so a new setting needs
// its default only here.
struct State {
  std::shared_ptr<Material> skybox;
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
  Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
  Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  DefaultReflectionMode reflectionMode = DefaultReflectionMode::Skybox;
  std::shared_ptr<Texture> customReflection;
  float reflectionIntensity = 1.0f;
  Color reflectionTint = Color::white;
};
// The static is built on the first call, so settings can be used from another file's static
// initialiser whatever the initialisation order.
State& S() {
  static State state;
  return state;
}
}  // namespace

// Returns a reference to the stored pointer, so it shows a later SetSkybox() or Reset(); copy the
// shared_ptr to hold on to the material.
const std::shared_ptr<Material>& RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { S().ambientMode = mode; }
Color RenderSettings::ambientSkyColor() { return S().ambientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { S().ambientSky = c; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { S().ambientEquator = c; }
Color RenderSettings::ambientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { S().ambientGround = c; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { S().ambientIntensity = intensity; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float distance) { S().fogStart = distance; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float distance) { S().fogEnd = distance; }
DefaultReflectionMode RenderSettings::defaultReflectionMode() { return S().reflectionMode; }
void RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode mode) { S().reflectionMode = mode; }
const std::shared_ptr<Texture>& RenderSettings::customReflection() { return S().customReflection; }
// Storing a map does not select DefaultReflectionMode::Custom; the caller sets that separately.
void RenderSettings::SetCustomReflection(std::shared_ptr<Texture> texture) {
  S().customReflection = std::move(texture);
}
float RenderSettings::reflectionIntensity() { return S().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float intensity) { S().reflectionIntensity = intensity; }
Color RenderSettings::reflectionTint() { return S().reflectionTint; }
void RenderSettings::SetReflectionTint(const Color& c) { S().reflectionTint = c; }
// Assigning a fresh State also drops the references to the skybox and custom reflection, which are
// freed if nobody else holds them.
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
