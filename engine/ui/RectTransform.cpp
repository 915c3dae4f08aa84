/*
 * Works out the size and position of interface rectangles from their parents and answers
 * screen-point tests against them. Sizes are computed on demand, recursing up the parents, and
 * cached until a global counter or the transform's change stamp moves. Positions are reconciled
 * with the Transform in SyncSelf, so SyncTransform must run before world matrices are used for
 * corners or hit tests.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIWalk.h"

namespace engine {

// Only the direct parent is considered. The cached rectangle is used while the parent is the same
// and the reference still resolves; otherwise it is looked up again.
RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  if (p == cachedParent_)
    if (RectTransform* r = cachedParentRect_.get()) return r;
  RectTransform* r = p->gameObject().GetComponent<RectTransform>();
  cachedParent_ = p;
  cachedParentRect_ = r;
  return r;
}

namespace {
// Rises whenever any rectangle's size inputs change or a rectangle comes or goes; together with a
// transform's change stamp (which re-parenting raises) it tells when a cached size is stale.
uint64_t g_sizeGeneration = 1;
}  // namespace

RectTransform::RectTransform() { ++g_sizeGeneration; }
RectTransform::~RectTransform() { ++g_sizeGeneration; }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  // Equal values return early because raising the counter makes every rectangle's cached size
  // stale.
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  ++g_sizeGeneration;
}

void RectTransform::SetSizeDelta(const Vector2& s) {
  if (s == sizeDelta_) return;
  sizeDelta_ = s;
  ++g_sizeGeneration;
}

void RectTransform::MakeCanvasRoot(const Vector2& size) {
  // Compared before the fields are overwritten. The pivot is not tested since Size() does not
  // depend on it.
  if (!isCanvasRoot_ || rootSize_ != size || anchorMin_ != Vector2(0.5f, 0.5f) || anchorMax_ != Vector2(0.5f, 0.5f))
    ++g_sizeGeneration;
  isCanvasRoot_ = true;
  rootSize_ = size;
  pivot_ = Vector2(0.5f, 0.5f);
  anchorMin_ = anchorMax_ = Vector2(0.5f, 0.5f);
}

Vector2 RectTransform::Size() const {
  uint64_t stamp = transform().changeStamp();
  if (sizeGeneration_ == g_sizeGeneration && sizeStamp_ == stamp) return size_;
  if (isCanvasRoot_) {
    size_ = rootSize_;
  } else {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->Size();
    // The anchors' share of the parent plus a fixed amount: parent 800, anchors 0.25 to 0.75 and
    // delta 20 give 420.
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  }
  sizeGeneration_ = g_sizeGeneration;
  sizeStamp_ = stamp;
  return size_;
}

// Local zero is the pivot: width 100 with pivot 0.25 spans -25 to 75.
Rect RectTransform::rect() const {
  Vector2 size = Size();
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return Vector2::zero;
  Rect pr = p->rect();
  Vector2 mn(pr.x, pr.y), sz(pr.width, pr.height);
  Vector2 a = mn + anchorMin_ * sz, b = mn + anchorMax_ * sz;
  // The pivot picks the point between the two anchors: with anchors at -200 and 200, pivot 1 gives
  // 200.
  return a + (b - a) * pivot_;
}

// Take reference 100 and anchored 20, so 120 was written. If the Transform is then moved to 150,
// anchored becomes 50 and the move stays. If instead the reference shifts to 200, anchored stays
// 20 and 220 is written.
void RectTransform::SyncSelf() const {
  if (isCanvasRoot_) return;
  Vector2 ref = AnchorReference();
  Vector3 lp = transform().localPosition();
  Vector2 cur(lp.x, lp.y);
  // Moved through the Transform since our last write: the anchored position follows that move.
  if (cur != written_) anchoredPosition_ = cur - ref;
  Vector2 want = ref + anchoredPosition_;
  if (want != cur) transform().SetLocalPosition(Vector3(want.x, want.y, lp.z));
  written_ = want;
}

// World matrices depend on the ancestors too, so the whole chain is synced, topmost first. The
// array holds at most 64 rectangles, counted upward from this one.
void RectTransform::SyncTransform() const {
  const RectTransform* chain[64];
  int n = 0;
  for (const RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  while (n-- > 0) chain[n]->SyncSelf();
}

Vector2 RectTransform::anchoredPosition() const {
  SyncSelf();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  // Takes in any outside move first. Otherwise the second sync would see that move as pending and
  // replace p with it.
  SyncSelf();
  anchoredPosition_ = p;
  SyncSelf();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  if (axis != 0 && axis != 1) return;
  Vector2 parentSize;
  if (RectTransform* p = parentRect()) parentSize = Vector2(p->rect().width, p->rect().height);
  // Solves the formula in Size() for the delta: size 420 under a parent of 800 with anchors 0.5
  // apart gives 20.
  sizeDelta_[axis] = size - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
  ++g_sizeGeneration;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  SyncTransform();
  Rect r = rect();
  const Matrix4x4& m = transform().localToWorldMatrix();
  corners[0] = m.MultiplyPoint(Vector3(r.xMin(), r.yMin(), 0.0f));
  corners[1] = m.MultiplyPoint(Vector3(r.xMin(), r.yMax(), 0.0f));
  corners[2] = m.MultiplyPoint(Vector3(r.xMax(), r.yMax(), 0.0f));
  corners[3] = m.MultiplyPoint(Vector3(r.xMax(), r.yMin(), 0.0f));
}

Rect RectTransform::ScreenRect() const {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  // Taking the extremes of all four corners gives a rotated rectangle its upright bounding box.
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

const Matrix4x4& RectTransform::WorldToLocal() const {
  // Hit tests ask for the same inverse many times per frame; the stamp says when it went stale.
  uint64_t stamp = transform().changeStamp();
  if (!hasInverse_ || stamp != inverseStamp_) {
    inverse_ = transform().worldToLocalMatrix();
    inverseStamp_ = stamp;
    hasInverse_ = true;
  }
  return inverse_;
}

// The caller must have synced the rectangle. Fails when it is seen edge-on or the result is not
// finite.
bool ui::detail::LocalPointInSyncedRect(const RectTransform& rect, const Vector2& screenPoint, Vector2& localPoint) {
  const Transform& t = rect.transform();
  // Interface space looks along +z: cast from the screen point onto the rectangle's plane.
  Vector3 n = t.rotation() * Vector3::forward;
  if (std::fabs(n.z) < 1e-6f) return false;
  Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
  // Distance along z to the plane through the position with normal n; an unrotated rectangle at z
  // = 5 gives 5.
  float dist = Vector3::Dot(t.position() - origin, n) / n.z;
  Vector3 local = Access::WorldToLocal(rect).MultiplyPoint(origin + Vector3(0.0f, 0.0f, dist));
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
  localPoint = Vector2(local.x, local.y);
  return true;
}

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint, const Camera*,
                                        Vector2& localPoint) {
  rect.SyncTransform();
  return ui::detail::LocalPointInSyncedRect(rect, screenPoint, localPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  Rect r = rect.rect();
  // Edges count as inside, so two touching rectangles both contain a point on their shared edge.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
  // With no camera, world x and y are taken as screen coordinates.
  if (!cam) return Vector2(worldPoint.x, worldPoint.y);
  Vector3 s = cam->WorldToScreenPoint(worldPoint);
  return Vector2(s.x, s.y);
}

}  // namespace RectTransformUtility

}  // namespace engine
