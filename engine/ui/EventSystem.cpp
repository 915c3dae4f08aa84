/*
 * Turns touches and the mouse into press, drag, release and click calls on handler components.
 * Update lays out the canvases, collects the pointer inputs and hands each to Process, which keeps
 * a record per pointer id from press to release. Press picks the objects that will hear the press
 * and the drag, Process starts and feeds the drag, and Release ends both and decides on the click.
 * Press and Release each cast afresh through RaycastAll, which walks canvases and graphics
 * backwards so that the topmost hit comes first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWalk.h"

namespace engine {

namespace {
EventSystem* g_current = nullptr;

// The state is checked right before each call, so a handler that disables a later component on the
// same object also keeps that one from being called.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
  if (!go) return;
  for (Component* c : go->GetComponents<Component>())
    if (auto* h = dynamic_cast<I*>(c); h && c->isActiveAndEnabled()) call(*h);
}
}  // namespace

EventSystem* EventSystem::current() { return g_current; }

void EventSystem::OnEnable() { g_current = this; }

void EventSystem::OnDisable() {
  // Another system may have become current since, and its registration must survive. Presses under
  // way are then dropped without an up or end-drag call.
  if (g_current == this) g_current = nullptr;
  pointers_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint) {
  std::vector<RaycastResult> out;
  static std::vector<ui::detail::VisitedGraphic> visited;
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    canvas.UpdateLayout();
    ui::detail::Walk(canvas, visited);
    for (auto v = visited.rbegin(); v != visited.rend(); ++v) {
      if (!v->graphic->raycastTarget() || !v->blocksRaycasts) continue;
      if (v->clip && !v->clipRect.Contains(screenPoint)) continue;
      if (!ui::detail::HitTest(*v, screenPoint)) continue;
      out.push_back({&v->graphic->gameObject(), v->graphic, canvas.sortingOrder(), screenPoint});
    }
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject() const { return IsPointerOverGameObject(-1); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) {
    Vector3 m = Input::mousePosition();
    return !RaycastAll(Vector2(m.x, m.y)).empty();
  }
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
  return false;
}

void EventSystem::Update() {
  Canvas::ForceUpdateCanvases();
  std::vector<PointerInput> inputs;
  const std::vector<Touch>& touches = Input::touches();
  if (!touches.empty()) mouseFromTouch_ = true;
  for (const Touch& t : touches) {
    bool down = t.phase == TouchPhase::Began;
    bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    inputs.push_back({t.fingerId, t.position, down, up});
  }
  // After a touch the mouse stays ignored until a new press, or until a frame in which the button
  // is neither held nor just released, so the mirrored release is skipped as well.
  if (touches.empty()) {
    // A mouse that only mirrors finger 0 must not press a second time.
    if (mouseFromTouch_ && (Input::GetMouseButtonDown(0) || (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))))
      mouseFromTouch_ = false;
    if (!mouseFromTouch_) {
      Vector3 m = Input::mousePosition();
      bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
      // A mouse that merely hovers yields no input; its moves count only while pointer -1 is
      // pressed.
      if (down || up || pointers_.count(-1)) inputs.push_back({-1, Vector2(m.x, m.y), down, up});
    }
  }
  for (const PointerInput& in : inputs) Process(in);
}

void EventSystem::Process(const PointerInput& in) {
  auto it = pointers_.find(in.id);
  if (in.down || it == pointers_.end()) {
    // A second down without an up in between first ends the old press, at its last known position.
    if (it != pointers_.end()) Release(it->second);
    if (!in.down) return;  // an up or a move without a press we saw
    PointerEventData p;
    p.pointerId = in.id;
    p.position = p.pressPosition = in.position;
    it = pointers_.insert_or_assign(in.id, p).first;
    Press(it->second);
    if (in.up) {
      Release(it->second);
      pointers_.erase(in.id);
    }
    return;
  }
  PointerEventData& p = it->second;
  p.delta = in.position - p.position;
  p.position = in.position;
  // Measured from the press point, not from the last frame: at the default threshold of 10, moving
  // from (100, 100) to (106, 108) is a distance of 10 and starts the drag.
  if (p.pointerDrag && !p.dragging && Vector2::Distance(p.pressPosition, p.position) >= dragThreshold_) {
    p.dragging = true;
    Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    // Once something else drags, the press no longer ends in a click.
    if (p.pointerPress.get() != p.pointerDrag.get()) {
      Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress.reset();
    }
  }
  if (p.dragging && (p.delta.x != 0.0f || p.delta.y != 0.0f))
    Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
  if (in.up) {
    Release(p);
    pointers_.erase(it);
  }
}

void EventSystem::Press(PointerEventData& p) {
  std::vector<RaycastResult> hits = RaycastAll(p.position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* hit = p.pointerCurrentRaycast.gameObject;
  p.rawPointerPress = hit;
  GameObject* down = GetEventHandler<IPointerDownHandler>(hit);
  Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // An object that handles clicks but not downs still counts as pressed, so that Release can match
  // it.
  GameObject* pressed = down ? down : GetEventHandler<IPointerClickHandler>(hit);
  p.pointerPress = pressed;
  p.eligibleForClick = true;
  p.pointerDrag = GetEventHandler<IDragHandler>(hit);
  // Runs after the down handlers and so replaces a selection they made; a press on nothing clears
  // it.
  if (selected_.get() != pressed) selected_ = pressed;
}

void EventSystem::Release(PointerEventData& p) {
  std::vector<RaycastResult> hits = RaycastAll(p.position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* press = p.pointerPress.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.gameObject);
  // The release must land on the object that took the press. An object that is both pressed and
  // dragged stays eligible, so it can be clicked at the end of its own drag.
  if (press && p.eligibleForClick && clickTarget == press) {
    ++p.clickCount;
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  }
  if (p.dragging) Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerPress.reset();
  p.pointerDrag.reset();
}

}  // namespace engine
