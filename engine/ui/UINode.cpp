/*
 * Caches the interface components and children of each RectTransform's object and runs the canvas
 * traversals on top of that. PartsOf and ChildrenOf check the live object before trusting the
 * cache, and objects without a RectTransform get direct look-ups instead. Visit carries alpha,
 * raycast blocking, clipping and sync state down the tree, and HitTest later relies on the
 * rectangles that walk brought up to date.
 */
#include "engine/ui/UINode.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWalk.h"

namespace engine::ui::detail {

// Swapping the last component for a new one keeps the count but changes the last id, so the stamp
// still differs.
ComponentStamp StampOf(const GameObject& go) {
  const auto& c = go.components();
  return {c.size(), c.empty() ? 0 : c.back()->GetInstanceID()};
}

NodeCache& Access::Node(const RectTransform& rt) { return rt.node_; }
void Access::SyncSelf(const RectTransform& rt) { rt.SyncSelf(); }
const Matrix4x4& Access::WorldToLocal(const RectTransform& rt) { return rt.WorldToLocal(); }

// The stamp does not cover enabled flags, so disabled components are listed too and Visit tests
// enabled() on every walk.
const NodeCache& PartsOf(const RectTransform& rt) {
  NodeCache& n = Access::Node(rt);
  const GameObject& go = rt.gameObject();
  ComponentStamp s = StampOf(go);
  if (s == n.stamp) return n;
  n.stamp = s;
  n.parts.clear();
  n.hasLayout = n.hasCanvas = false;
  for (const auto& owned : go.components()) {
    Component* c = owned.get();
    if (dynamic_cast<RectTransform*>(c)) n.parts.push_back({PartKind::Rect, c});
    else if (dynamic_cast<Graphic*>(c)) n.parts.push_back({PartKind::Graphic, c});
    else if (dynamic_cast<CanvasGroup*>(c)) n.parts.push_back({PartKind::Group, c});
    else if (dynamic_cast<RectMask2D*>(c)) n.parts.push_back({PartKind::Mask, c});
    else if (dynamic_cast<LayoutGroup*>(c)) n.parts.push_back({PartKind::Layout, c}), n.hasLayout = true;
    else if (dynamic_cast<Canvas*>(c)) n.parts.push_back({PartKind::Canvas, c}), n.hasCanvas = true;
  }
  return n;
}

// Entries are matched by position, so reordering siblings re-resolves just the slots whose
// transform changed. The result refers to the cache inside rt and is refilled by the next call for
// the same rt.
const std::vector<ChildEntry>& ChildrenOf(const RectTransform& rt) {
  std::vector<ChildEntry>& cache = Access::Node(rt).children;
  const std::vector<Transform*>& kids = rt.transform().children();
  if (cache.size() != kids.size()) cache.resize(kids.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    const Transform* t = kids[i];
    ChildEntry& e = cache[i];
    // The id guards against a new transform allocated where a destroyed one was.
    ComponentStamp s = StampOf(t->gameObject());
    if (e.transform == t && e.id == t->GetInstanceID() && e.stamp == s) continue;
    e.transform = t;
    e.id = t->GetInstanceID();
    e.stamp = s;
    e.rect = t->gameObject().GetComponent<RectTransform>();
  }
  return cache;
}

namespace {
// SyncTransform goes up at most this many rectangles.
constexpr int kMaxChain = 64;

// Rectangles that do not meet give zero size, not a negative one: x ranges 0..10 and 20..30 yield
// x0 = 20, x1 = 10 and width 0, which CollectDrawLists then skips.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// State handed from parent to child. Visit takes it by value, so what one object changes reaches
// its descendants but not its siblings.
struct Inherited {
  float alpha;
  bool blocks;
  bool clip;
  Rect clipRect;
  const RectTransform* syncedParent;  // the parent's rectangle, synced by this walk with its whole chain
  int chain;                          // rectangles in that chain
};

struct Found {
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  bool mask = false;
};

// The first enabled graphic wins. A group of alpha 0.5 inside another of 0.5 gives 0.25, while one
// that ignores its parents starts again from its own values.
void Take(PartKind kind, Component* comp, Found& f, Inherited& in) {
  switch (kind) {
    case PartKind::Rect: f.rt = static_cast<RectTransform*>(comp); break;
    case PartKind::Graphic: f.graphic = f.graphic ? f.graphic : static_cast<Graphic*>(comp); break;
    case PartKind::Group: {
      auto* cg = static_cast<CanvasGroup*>(comp);
      in.alpha = cg->ignoreParentGroups() ? cg->alpha() : in.alpha * cg->alpha();
      in.blocks = cg->ignoreParentGroups() ? cg->blocksRaycasts() : in.blocks && cg->blocksRaycasts();
      break;
    }
    case PartKind::Mask: f.mask = true; break;
    case PartKind::Layout:
    case PartKind::Canvas: break;
  }
}

// All parts are taken before anything is emitted, so a group also affects the graphic on its own
// object, whatever their component order. Testing activeSelf is enough below the root, since an
// inactive parent already ended the descent.
void Visit(GameObject& go, const RectTransform* host, Inherited in, std::vector<VisitedGraphic>& out) {
  if (!go.activeSelf()) return;
  Found f;
  if (host) {
    for (const Part& p : PartsOf(*host).parts)
      if (p.component->enabled()) Take(p.kind, p.component, f, in);
  } else {
    for (const auto& c : go.components()) {
      Component* comp = c.get();
      if (!comp->enabled()) continue;
      if (dynamic_cast<RectTransform*>(comp)) Take(PartKind::Rect, comp, f, in);
      else if (dynamic_cast<Graphic*>(comp)) Take(PartKind::Graphic, comp, f, in);
      else if (dynamic_cast<CanvasGroup*>(comp)) Take(PartKind::Group, comp, f, in);
      else if (dynamic_cast<RectMask2D*>(comp)) Take(PartKind::Mask, comp, f, in);
    }
  }
  const RectTransform* synced = nullptr;
  // Stays at the limit unless a short path below is taken, so after a full SyncTransform, or
  // without an enabled RectTransform, the children cannot use the chained short path either.
  int chain = kMaxChain;
  if (f.rt) {
    // Parents were synced earlier in this walk, so only this rectangle is left to do.
    const RectTransform* pr = f.rt->parentRect();
    if (!pr) {
      Access::SyncSelf(*f.rt);
      chain = 1;
    } else if (pr == in.syncedParent && in.chain < kMaxChain) {
      Access::SyncSelf(*f.rt);
      chain = in.chain + 1;
    } else {
      f.rt->SyncTransform();
    }
    synced = f.rt;
  }
  // Emitted before the mask narrows the clip, so a mask's own graphic is clipped by outer masks
  // but not by itself.
  if (f.graphic) out.push_back({f.graphic, in.alpha, in.blocks, in.clip, in.clipRect, synced});
  if (f.mask && f.rt) {
    // Needs the sync above to have run. Nested masks intersect, so a child can never draw outside
    // an outer one.
    Rect r = f.rt->ScreenRect();
    in.clipRect = in.clip ? Intersect(in.clipRect, r) : r;
    in.clip = true;
  }
  in.syncedParent = synced;
  in.chain = chain;
  if (host) {
    for (const ChildEntry& e : ChildrenOf(*host)) Visit(e.transform->gameObject(), e.rect, in, out);
  } else {
    for (Transform* child : go.transform().children())
      Visit(child->gameObject(), child->gameObject().GetComponent<RectTransform>(), in, out);
  }
}

void CollectLayout(GameObject& go, const RectTransform* host, std::vector<LayoutGroup*>& out) {
  if (!go.activeInHierarchy()) return;
  // GetComponents also skips groups being destroyed; the cache only says whether to ask.
  if (!host || PartsOf(*host).hasLayout)
    for (LayoutGroup* g : go.GetComponents<LayoutGroup>()) out.push_back(g);
  // A group is pushed before those in its children, so the list runs from the outside in.
  if (host) {
    for (const ChildEntry& e : ChildrenOf(*host)) CollectLayout(e.transform->gameObject(), e.rect, out);
  } else {
    for (Transform* child : go.transform().children())
      CollectLayout(child->gameObject(), child->gameObject().GetComponent<RectTransform>(), out);
  }
}
}  // namespace

void Walk(Canvas& canvas, std::vector<VisitedGraphic>& out) {
  out.clear();
  GameObject& go = canvas.gameObject();
  // The root starts opaque, unclipped and with no synced parent, so a canvas rectangle that has a
  // parent rectangle takes the full SyncTransform.
  Visit(go, go.GetComponent<RectTransform>(), Inherited{1.0f, true, false, Rect(), nullptr, 0}, out);
}

void CollectLayoutGroups(Canvas& canvas, std::vector<LayoutGroup*>& out) {
  out.clear();
  GameObject& go = canvas.gameObject();
  CollectLayout(go, go.GetComponent<RectTransform>(), out);
}

// The loop goes on to the top and overwrites found, so the outermost enabled canvas is returned,
// not the nearest. Once rect is null, the remaining ancestors are asked directly.
Canvas* CanvasAbove(const GameObject& go, const RectTransform* rect) {
  Canvas* found = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    if (!rect || PartsOf(*rect).hasCanvas)
      if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) found = c;
    rect = rect ? rect->parentRect() : nullptr;
  }
  return found;
}

bool HitTest(const VisitedGraphic& v, const Vector2& screenPoint) {
  const RectTransform& rt = v.graphic->rectTransform();
  // The short path holds only for the very rectangle the walk synced; a null or different one goes
  // through the general test. Points on any of the four edges count as inside.
  if (&rt != v.synced) return RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint);
  Vector2 local;
  if (!LocalPointInSyncedRect(rt, screenPoint, local)) return false;
  Rect r = rt.rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui::detail
