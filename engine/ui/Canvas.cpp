/*
 * Fits screen-space canvases to the screen, tracks the enabled ones, combines group switches and
 * arranges the children of layout groups. Enabled canvases sit in a file-wide registry, from which
 * ActiveCanvases picks the roots in draw order. UpdateLayout handles one canvas: it takes the
 * factor from the scaler, sizes the root rectangle, places it, and only then applies the layout
 * groups beneath, which measure against the new size.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWalk.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t g_canvasSerial = 0;

void Unregister(Canvas* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  // A size or reference of zero or less has no usable logarithm, so the factor falls back to 1.
  if (w <= 0.0f || h <= 0.0f || reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
  // Blend on a log scale so that a match of 0.5 weighs doubling width and halving height alike.
  float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
  // With a 1080 x 1920 reference, a 2160 x 960 screen gives logs of 1 and -1; match 0.5 blends
  // them to 0, so the factor is 1, while match 0 gives 2.
  return std::exp2(Mathf::Lerp(lw, lh, match_));
}

Camera* Canvas::worldCamera() const { return worldCamera_.get(); }
void Canvas::SetWorldCamera(Camera* cam) { worldCamera_ = cam; }
Camera* Canvas::overlayCamera() const { return overlayCamera_.get(); }
void Canvas::SetOverlayCamera(Camera* cam) { overlayCamera_ = cam; }

float Canvas::scaleFactor() const {
  const CanvasScaler* s = GetComponent<CanvasScaler>();
  if (!s) return 1.0f;
  float f = s->ComputeScaleFactor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return f > 1e-6f ? f : 1.0f;
}

Vector2 Canvas::size() const {
  float f = scaleFactor();
  return Vector2(static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f);
}

RectTransform& Canvas::rectTransform() const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

Canvas* Canvas::Of(const GameObject& go) { return ui::detail::CanvasAbove(go, nullptr); }

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
    // Each enable draws a new serial, so a canvas switched off and on again sorts after others of
    // equal sortingOrder.
    order_ = ++g_canvasSerial;
    Registry().push_back(this);
  }
}

void Canvas::OnDisable() { Unregister(this); }

Canvas::~Canvas() { Unregister(this); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry()) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another draws as part of its root.
    Transform* p = c->transform().parent();
    // The search starts at the parent; starting at the canvas itself would find that same canvas
    // and drop every root.
    if (p && Of(p->gameObject())) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->order_ < b->order_;
  });
  return out;
}

void Canvas::UpdateLayout() {
  float f = scaleFactor();
  RectTransform& rt = rectTransform();
  rt.MakeCanvasRoot(size());
  Transform& t = transform();
  // Centred on the screen and scaled by f, one canvas unit spans f pixels and world positions
  // match screen pixels. The setters run only when a value differs.
  Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
  if (t.position() != centre) t.SetPosition(centre);
  if (t.localScale() != Vector3(f, f, 1.0f)) t.SetLocalScale(Vector3(f, f, 1.0f));
  if (t.rotation() != Quaternion::identity) t.SetRotation(Quaternion::identity);
  ui::detail::CollectLayoutGroups(*this, layoutGroups_);
  for (LayoutGroup* g : layoutGroups_)
    if (g->enabled()) g->Apply();
}

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : ActiveCanvases()) c->UpdateLayout();
}

// Walks from the object to the top of the hierarchy, skipping disabled groups. A group that
// ignores its parents still adds its own values before the walk stops: 0.5 inside 0.5 gives 0.25,
// or 0.5 if the inner one ignores parents.
CanvasGroup::State CanvasGroup::Effective(const GameObject& go) {
  State s;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    s.alpha *= g->alpha_;
    s.interactable = s.interactable && g->interactable_;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts_;
    if (g->ignoreParent_) break;
  }
  return s;
}

void LayoutGroup::Apply() {
  RectTransform* self = GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (Transform* c : transform().children())
    if (c->gameObject().activeSelf())
      if (RectTransform* r = c->gameObject().GetComponent<RectTransform>()) kids.push_back(r);
  Rect area = self->rect();
  // Alignments count row by row from the upper left: 5 is column 2 of row 1, so fx is 1 and fy
  // 0.5, the right edge at mid height.
  int a = static_cast<int>(alignment_);
  float fx = (a % 3) * 0.5f, fy = 1.0f - (a / 3) * 0.5f;  // 0 left / bottom, 1 right / top
  float innerW = area.width - padding_.left - padding_.right;
  float innerH = area.height - padding_.top - padding_.bottom;
  float total = 0.0f;
  for (RectTransform* r : kids) total += horizontal_ ? r->rect().width : r->rect().height;
  // The check also keeps size() - 1 from wrapping round when there are no children.
  if (!kids.empty()) total += spacing_ * static_cast<float>(kids.size() - 1);
  float cursor = horizontal_ ? padding_.left + (innerW - total) * fx : padding_.top + (innerH - total) * (1.0f - fy);
  for (RectTransform* r : kids) {
    // Read before the anchors move, since this size is written back below to survive the
    // re-anchoring.
    Rect cr = r->rect();
    // Children are placed from the parent's top-left corner.
    r->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    r->SetSizeDelta(Vector2(cr.width, cr.height));
    Vector2 p = r->pivot();
    Vector2 pos;
    if (horizontal_) {
      pos.x = cursor + p.x * cr.width;
      // Negative because y runs down from the parent's top edge; the last term goes from the
      // child's top to its pivot.
      pos.y = -(padding_.top + (innerH - cr.height) * (1.0f - fy)) - (1.0f - p.y) * cr.height;
      cursor += cr.width + spacing_;
    } else {
      pos.x = padding_.left + (innerW - cr.width) * fx + p.x * cr.width;
      pos.y = -cursor - (1.0f - p.y) * cr.height;
      cursor += cr.height + spacing_;
    }
    r->SetAnchoredPosition(pos);
  }
}

}  // namespace engine
