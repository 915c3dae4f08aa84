#pragma once
// Drags a content rectangle inside a viewport (clipped by a RectMask2D on the viewport), with
// inertia, bounds and optional horizontal paging.

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  /// Its own rectangle unless set; gets a RectMask2D when it has none.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  /// Fraction of velocity left after one second.
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = Mathf::Clamp01(r); }
  /// Content units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }

  /// 0 shows the content's left / bottom edge, 1 its right / top edge.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition(Vector2(x, normalizedPosition().y)); }

  /// Horizontal pages one viewport wide: a drag ends on the nearest page, or the next one for a swipe.
  bool paged() const { return paged_; }
  void SetPaged(bool p) { paged_ = p; }
  int pageCount() const;
  int currentPage() const { return page_; }
  void GoToPage(int page, bool animate = true);

  Event<Vector2> onValueChanged;
  Event<int> onPageChanged;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Extents {
    Vector2 viewMin, viewMax, contentMin, contentMax;
  };
  Extents Measure() const;
  /// How far the content must move to be back in bounds.
  Vector2 BoundsOffset(const Extents& e) const;
  void MoveContent(const Vector2& delta);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = false;
  MovementType movement_ = MovementType::Elastic;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartLocal_, contentStart_, prevPosition_;
  bool paged_ = false;
  int page_ = 0;
  bool seeking_ = false;
};

}  // namespace engine
