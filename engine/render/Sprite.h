#pragma once
// A rectangle of a texture with a pivot, as UI images and 2D pieces draw it.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  /// rect in texture pixels (clamped to the texture, logged); pivot normalised within rect
  /// ((0.5, 0.5) is the centre); border (left, bottom, right, top) in pixels for sliced drawing.
  /// A null texture gives a null sprite (logged).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                                        const Vector4& border = Vector4());

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  /// In pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return Vector2(pivot_.x * rect_.width, pivot_.y * rect_.height); }
  const Vector2& normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const Vector4& border() const { return border_; }
  /// Size in world units.
  Vector2 size() const { return Vector2(rect_.width, rect_.height) / pixelsPerUnit_; }

 private:
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
};

}  // namespace engine
