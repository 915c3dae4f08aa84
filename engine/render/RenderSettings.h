#pragma once
// Scene-wide look: sky, ambient light, fog and reflections. Scene builders set these; Reset() puts
// back the defaults.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat, Custom };
enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class DefaultReflectionMode { Skybox, Custom };

class RenderSettings {
 public:
  /// The sky material (null: the camera's background colour).
  static const std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> material);

  static AmbientMode ambientMode();
  static void SetAmbientMode(AmbientMode mode);
  /// The flat ambient colour; the same value as the sky colour of the trilight mode.
  static Color ambientLight() { return ambientSkyColor(); }
  static void SetAmbientLight(const Color& c) { SetAmbientSkyColor(c); }
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(const Color& c);
  static Color ambientEquatorColor();
  static void SetAmbientEquatorColor(const Color& c);
  static Color ambientGroundColor();
  static void SetAmbientGroundColor(const Color& c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float intensity);

  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(const Color& c);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  /// Used by the exponential modes.
  static float fogDensity();
  static void SetFogDensity(float density);
  /// Used by the linear mode.
  static float fogStartDistance();
  static void SetFogStartDistance(float distance);
  static float fogEndDistance();
  static void SetFogEndDistance(float distance);

  static DefaultReflectionMode defaultReflectionMode();
  static void SetDefaultReflectionMode(DefaultReflectionMode mode);
  /// Reflection map used in the custom mode (usually a Cubemap).
  static const std::shared_ptr<Texture>& customReflection();
  static void SetCustomReflection(std::shared_ptr<Texture> texture);
  static float reflectionIntensity();
  static void SetReflectionIntensity(float intensity);
  /// Colour the reflections are multiplied by.
  static Color reflectionTint();
  static void SetReflectionTint(const Color& c);

  static void Reset();
};

}  // namespace engine
