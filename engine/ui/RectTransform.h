#pragma once
// Rectangle layout of an interface element inside its parent's rectangle. Interface world space is
// screen pixels (bottom-left origin, z towards the viewer is ignored); rotation and scale live on the
// object's Transform, whose local position this component keeps at the pivot.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UINode.h"

namespace engine {

class Camera;
namespace ui::detail {
struct Access;
}

class RectTransform final : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v) { SetAnchors(v, anchorMax_); }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { SetAnchors(anchorMin_, v); }
  /// Both anchors at once.
  void SetAnchors(const Vector2& min, const Vector2& max);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { pivot_ = v; }
  /// The pivot's offset from the anchors' reference point, in parent units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(const Vector2& p);
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& s);
  /// Sets the size along one axis (0 = x, 1 = y) regardless of the anchors' spread.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in local units relative to the pivot.
  Rect rect() const;
  /// The parent's rectangle (the screen's for a canvas root).
  RectTransform* parentRect() const;

  /// Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  /// Pixel bounding box of the world corners.
  Rect ScreenRect() const;
  /// Brings the Transform's local position in line with the anchors (parents first).
  void SyncTransform() const;

 private:
  friend class Canvas;
  friend struct ui::detail::Access;
  Vector2 AnchorReference() const;
  void SyncSelf() const;
  /// The world-to-local matrix, inverted again only after the transform moved.
  const Matrix4x4& WorldToLocal() const;
  /// The rectangle's size, worked out again only after a size or the hierarchy changed.
  Vector2 Size() const;
  void MakeCanvasRoot(const Vector2& size);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchoredPosition_;
  mutable Vector2 written_;
  mutable bool hasWritten_ = false;
  // A canvas root takes its size from the screen and its canvas.
  bool isCanvasRoot_ = false;
  Vector2 rootSize_;
  // The parent's rectangle, looked up again when the parent changes or it is destroyed.
  mutable const Transform* cachedParent_ = nullptr;
  mutable Ref<RectTransform> cachedParentRect_;
  mutable ui::detail::NodeCache node_;
  mutable uint64_t sizeGeneration_ = 0;  // 0: never worked out
  mutable uint64_t sizeStamp_ = 0;
  mutable Vector2 size_;
  mutable bool hasInverse_ = false;
  mutable uint64_t inverseStamp_ = 0;
  mutable Matrix4x4 inverse_;
};

/// Conversions between screen pixels and rectangles.
namespace RectTransformUtility {
/// The point in rect's local space under a screen point; false if the rectangle's plane is edge-on.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera* cam,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* cam = nullptr);
/// Screen pixels of a world point (identity in interface space; through cam for 3D points).
Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
}  // namespace RectTransformUtility

}  // namespace engine
