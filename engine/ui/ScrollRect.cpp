/*
 * Scrolls by shifting the content's anchored position, which here happens only in MoveContent.
 * Measure expresses the viewport and content boxes in the viewport's local space, BoundsOffset
 * turns them into a correction, and the normalized position and page count come from the same
 * boxes. The drag handlers place the content relative to where the drag began. LateUpdate samples
 * velocity during a drag and afterwards runs either the page seek or inertia and bounds, as
 * dragging_ and seeking_ decide.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kSwipeSpeed = 400.0f;  // content units per second that turn a drag into a page flip
// Each frame closes dt times this share of the remaining gap, capped at the whole gap: 0.02 s
// closes 24 percent.
constexpr float kSettleRate = 12.0f;   // how fast paging and elastic bounds catch up, per second

// Resistance past the bounds while dragging an elastic view.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result grows with the overshoot but stays below viewSize: 100 units past a 200-unit view
  // give (1 - 1 / 1.275) * 200, about 43.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* v) {
  // Null is accepted and makes viewport() fall back to the object's own rectangle.
  viewport_ = v;
  if (v && !v->GetComponent<RectMask2D>()) v->gameObject().AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
  RectTransform* v = viewport();
  if (!v) v = gameObject().AddComponent<RectTransform>();
  if (!v->GetComponent<RectMask2D>()) v->gameObject().AddComponent<RectMask2D>();
}

ScrollRect::Extents ScrollRect::Measure() const {
  Extents e;
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  if (!v || !c) return e;
  Rect vr = v->rect();
  e.viewMin = Vector2(vr.xMin(), vr.yMin());
  e.viewMax = Vector2(vr.xMax(), vr.yMax());
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  // The conversion below goes through the viewport's Transform, whose position must match its
  // anchors first.
  v->SyncTransform();
  e.contentMin = Vector2(Mathf::Infinity, Mathf::Infinity);
  e.contentMax = Vector2(-Mathf::Infinity, -Mathf::Infinity);
  // The minimum and maximum over the four corners give a bounding box, so rotated content is
  // measured by its full extent along the viewport's axes.
  for (const Vector3& w : corners) {
    Vector3 l = v->transform().InverseTransformPoint(w);
    e.contentMin = glm::min(glm::vec2(e.contentMin), glm::vec2(l.x, l.y));
    e.contentMax = glm::max(glm::vec2(e.contentMax), glm::vec2(l.x, l.y));
  }
  return e;
}

Vector2 ScrollRect::BoundsOffset(const Extents& e) const {
  Vector2 off;
  for (int a = 0; a < 2; ++a) {
    if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
    float viewSize = e.viewMax[a] - e.viewMin[a], size = e.contentMax[a] - e.contentMin[a];
    if (size <= viewSize) {
      // Short content rests against the start (left, or top for vertical lists).
      off[a] = a == 0 ? e.viewMin[a] - e.contentMin[a] : e.viewMax[a] - e.contentMax[a];
    } else if (e.contentMin[a] > e.viewMin[a]) {
      // A gap at the low edge is closed by moving back: view 0..200 with content 30..530 gives
      // -30.
      off[a] = e.viewMin[a] - e.contentMin[a];
    } else if (e.contentMax[a] < e.viewMax[a]) {
      off[a] = e.viewMax[a] - e.contentMax[a];
    }
  }
  return off;
}

void ScrollRect::MoveContent(const Vector2& delta) {
  RectTransform* c = content_.get();
  RectTransform* v = viewport();
  // A zero delta raises no event, so a view at rest does not call its listeners every frame.
  if (!c || !v || (delta.x == 0.0f && delta.y == 0.0f)) return;
  // The delta is in viewport units; the anchored position is in the content parent's.
  Vector3 world = v->transform().TransformVector(Vector3(delta.x, delta.y, 0.0f));
  Vector3 local = c->transform().parent() ? c->transform().parent()->InverseTransformVector(world) : world;
  c->SetAnchoredPosition(c->anchoredPosition() + Vector2(local.x, local.y));
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  Extents e = Measure();
  Vector2 n;
  for (int a = 0; a < 2; ++a) {
    float range = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
    // With a 200-unit view from 0 and content from -150 to 350, the range is 300 and the result
    // 0.5. Content that fits has no range and reads 0.
    n[a] = range > 0.0f ? (e.viewMin[a] - e.contentMin[a]) / range : 0.0f;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  Extents e = Measure();
  Vector2 delta;
  for (int a = 0; a < 2; ++a) {
    float range = (e.contentMax[a] - e.contentMin[a]) - (e.viewMax[a] - e.viewMin[a]);
    // Inverse of normalizedPosition: it finds where the content's low edge belongs and moves by
    // the difference. An axis without range stays put.
    if (range > 0.0f) delta[a] = (e.viewMin[a] - p[a] * range) - e.contentMin[a];
  }
  MoveContent(delta);
}

int ScrollRect::pageCount() const {
  Extents e = Measure();
  float view = e.viewMax.x - e.viewMin.x, size = e.contentMax.x - e.contentMin.x;
  if (view <= 0.0f || !std::isfinite(size)) return 1;
  // Rounds to the nearest whole page, halves upwards: content 500 wide in a 200-wide view counts
  // as 3 pages.
  return std::max(1, static_cast<int>(std::lround(size / view)));
}

void ScrollRect::GoToPage(int page, bool animate) {
  int pages = pageCount();
  page = std::clamp(page, 0, pages - 1);
  velocity_ = Vector2::zero;
  bool changed = page != page_;
  page_ = page;
  // An animated change only sets the goal, which LateUpdate then approaches; onPageChanged below
  // still fires at once, before the content arrives.
  if (animate) {
    seeking_ = true;
  } else {
    seeking_ = false;
    SetHorizontalNormalizedPosition(pages > 1 ? static_cast<float>(page) / (pages - 1) : 0.0f);
  }
  if (changed) onPageChanged.Invoke(page_);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (!content_ || !v || !isActiveAndEnabled()) return;
  // Measuring from the press position, not the current one, keeps the distance covered before the
  // drag was recognised.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.pressPosition, nullptr, dragStartLocal_)) return;
  dragging_ = true;
  seeking_ = false;
  velocity_ = Vector2::zero;
  contentStart_ = prevPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (!dragging_ || !content_ || !v) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, nullptr, local)) return;
  Vector2 d = local - dragStartLocal_;
  if (!horizontal_) d.x = 0.0f;
  if (!vertical_) d.y = 0.0f;
  // The target is worked out from the drag's start each time, so corrections made below on earlier
  // events do not accumulate.
  MoveContent(contentStart_ + d - content_->anchoredPosition());
  Vector2 off = BoundsOffset(Measure());
  if (movement_ == MovementType::Clamped) {
    MoveContent(off);
  } else if (movement_ == MovementType::Elastic) {
    Extents ex = Measure();
    // Undoes the overshoot and puts back its damped part: 100 units past a 200-unit view move back
    // about 57, leaving 43.
    Vector2 back;
    for (int a = 0; a < 2; ++a)
      if (off[a] != 0.0f) back[a] = off[a] + RubberDelta(-off[a], ex.viewMax[a] - ex.viewMin[a]);
    MoveContent(back);
  }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  if (!paged_) return;
  int pages = pageCount();
  float raw = normalizedPosition().x * static_cast<float>(pages - 1);
  // A fast swipe steps one page from page_, leftward motion meaning the next page; otherwise the
  // nearest page wins, so 0.6 across three pages gives 1.2 and page 1. GoToPage clamps a step past
  // either end.
  int target =
      std::abs(velocity_.x) > kSwipeSpeed ? page_ + (velocity_.x < 0.0f ? 1 : -1) : static_cast<int>(std::lround(raw));
  GoToPage(target, true);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c || !viewport()) return;
  float dt = Time::unscaledDeltaTime();
  // The velocity sample below divides by dt.
  if (dt <= 0.0f) return;
  Vector2 pos = c->anchoredPosition();
  if (dragging_) {
    // Blending over several frames keeps one uneven frame from deciding the release speed.
    if (inertia_) velocity_ = Vector2::Lerp(velocity_, (pos - prevPosition_) / dt, std::min(1.0f, dt * 10.0f));
    prevPosition_ = pos;
    return;
  }
  if (seeking_) {
    int pages = pageCount();
    float target = pages > 1 ? static_cast<float>(page_) / (pages - 1) : 0.0f;
    float now = horizontalNormalizedPosition();
    Extents e = Measure();
    float range = (e.contentMax.x - e.contentMin.x) - (e.viewMax.x - e.viewMin.x);
    float next = now + (target - now) * std::min(1.0f, dt * kSettleRate);
    // An exponential approach never quite arrives, so the last half unit is jumped and the seek
    // ends.
    if (std::fabs(target - next) * range < 0.5f) next = target, seeking_ = false;
    SetHorizontalNormalizedPosition(next);
  } else {
    Vector2 off = BoundsOffset(Measure());
    Vector2 move;
    for (int a = 0; a < 2; ++a) {
      if (movement_ == MovementType::Elastic && off[a] != 0.0f) {
        // The pull back to the bounds replaces inertia on this axis; leftover speed would push the
        // content out again.
        velocity_[a] = 0.0f;
        move[a] = std::fabs(off[a]) < 0.5f ? off[a] : off[a] * std::min(1.0f, dt * kSettleRate);
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second however it is split.
        velocity_[a] *= std::pow(deceleration_, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        move[a] = velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    MoveContent(move);
    // Measured again because the inertia step has just moved the content.
    if (movement_ == MovementType::Clamped) MoveContent(BoundsOffset(Measure()));
  }
  prevPosition_ = c->anchoredPosition();
}

}  // namespace engine
