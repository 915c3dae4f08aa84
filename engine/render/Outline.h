#pragma once
// Two outline facilities: a camera-side OutlineRenderer that draws the Outlinable objects on its
// outline layers (front colour over the visible part, back colour over the hidden part), and the
// selection Outline, a plain highlight of one object switched on and off by enabling it.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer;

/// Marks an object (its renderers and its children's) for the outline renderer.
class Outlinable final : public Component {
 public:
  /// 0..31; an outline renderer draws it when this bit is in its mask.
  int outlineLayer() const { return outlineLayer_; }
  /// Clamped to 0..31.
  void SetOutlineLayer(int layer);
  /// Drawn over the visible part of the object.
  Color frontColor() const { return frontColor_; }
  void SetFrontColor(const Color& c) { frontColor_ = c; }
  /// Drawn over the part hidden behind other objects.
  Color backColor() const { return backColor_; }
  void SetBackColor(const Color& c) { backColor_ = c; }
  /// The renderers outlined: on this object and below it, active ones only.
  std::vector<Renderer*> renderers() const;

 private:
  int outlineLayer_ = 0;
  Color frontColor_ = Color::yellow;
  Color backColor_ = Color::clear;
};

/// Sits with a camera; draws the enabled Outlinables whose layer bit is in outlineLayerMask.
class OutlineRenderer final : public Component {
 public:
  uint32_t outlineLayerMask() const { return mask_; }
  void SetOutlineLayerMask(uint32_t mask) { mask_ = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((mask_ >> layer) & 1u); }
  /// Enabled Outlinables on active objects that this renderer draws, in creation order.
  std::vector<Outlinable*> VisibleOutlinables() const;

 private:
  uint32_t mask_ = 0xFFFFFFFFu;
};

/// Selection highlight of an object: an outline of the given width in pixels while enabled.
class Outline final : public Component {
 public:
  float outlineWidth() const { return width_; }
  void SetOutlineWidth(float width) { width_ = width < 0.0f ? 0.0f : width; }
  Color outlineColor() const { return color_; }
  void SetOutlineColor(const Color& c) { color_ = c; }

 private:
  float width_ = 2.0f;
  Color color_ = Color::white;
};

}  // namespace engine
