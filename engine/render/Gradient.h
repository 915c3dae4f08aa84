#pragma once
// Colour over a 0..1 parameter from colour keys and alpha keys.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::white;
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

/// Blend interpolates between neighbouring keys; Fixed takes the first key at or after t.
enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  /// Opaque white throughout.
  Gradient();
  /// Keys are sorted by time; an empty list stands for opaque white.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  /// Colour at t, with t clamped to 0..1 and the end keys held beyond their times.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
