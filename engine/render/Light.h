#pragma once
// A light source; the game lights its levels with one directional light.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A directional light shines along its transform's forward.
class Light final : public Behaviour {
 public:
  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  /// 0..1.
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = Mathf::Clamp01(s); }
  /// Reach of point and spot lights.
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }
  /// Full cone angle of a spot light, degrees.
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float a) { spotAngle_ = a; }
  /// Layer bits lit (-1: all).
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white;
  float intensity_ = 1.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  int cullingMask_ = -1;
};

}  // namespace engine
