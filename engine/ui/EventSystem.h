#pragma once
// Pointer events for the interface: each frame, touches (or the mouse when no finger is down) are hit
// against the canvases, and the topmost raycast target's handlers hear down, up, click and drags.

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  Vector2 screenPosition;
};

/// One pointer (finger id, or -1 for the mouse) from press to release.
struct PointerEventData {
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  Ref<GameObject> pointerPress;     // the object that heard the down (or would hear the click)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object that hears drags
  bool eligibleForClick = false;
  bool dragging = false;
  int clickCount = 0;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

class EventSystem final : public Behaviour {
 public:
  /// Runs before game behaviours so they see this frame's presses already handled.
  static constexpr int ExecutionOrder = -1000;

  /// The enabled event system; null when none.
  static EventSystem* current();

  /// Every raycast target under a screen point, topmost first (higher canvases first, then later siblings).
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
  /// Whether the mouse is over a raycast target.
  bool IsPointerOverGameObject() const;
  /// Whether that finger (or -1, the mouse) is over a raycast target.
  bool IsPointerOverGameObject(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  /// Movement in pixels before a press turns into a drag.
  float pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(float px) { dragThreshold_ = px < 0.0f ? 0.0f : px; }

  /// The nearest object from go upwards with an enabled component implementing I; null when none.
  template <class I>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
      for (const auto& c : t->gameObject().components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return &t->gameObject();
    return nullptr;
  }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerInput {
    int id;
    Vector2 position;
    bool down, up;
  };
  void Process(const PointerInput& in);
  void Press(PointerEventData& p);
  void Release(PointerEventData& p);

  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  float dragThreshold_ = 10.0f;
  bool mouseFromTouch_ = false;
};

}  // namespace engine
