#pragma once
// A polyline drawn as a camera-facing strip, with width and colour blended from start to end.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows with points at the origin or drops trailing points.
  void SetPositionCount(int count);
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  /// Ignored (logged) for a bad index; GetPosition then gives zero.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  /// Width at fraction t (0..1) of the line.
  float WidthAt(float t) const { return Mathf::Lerp(startWidth_, endWidth_, t); }
  Color startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  Color ColorAt(float t) const { return Color::Lerp(startColor_, endColor_, t); }
  /// Points are world positions (default) or in the object's own space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  /// Joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  Bounds bounds() const override;
  Bounds localBounds() const override;

 private:
  Bounds PointBounds() const;

  std::vector<Vector3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::white;
  Color endColor_ = Color::white;
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
