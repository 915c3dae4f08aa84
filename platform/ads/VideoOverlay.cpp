/*
 * Builds a full-screen countdown canvas in code and reports once whether it ran to its end. Show
 * assembles the widgets, stores the callback and wires the close button; from then on Update
 * counts down and either it or the button calls Finish. Finish reports through the callback and
 * then destroys the whole object tree. The desktop flag is only stored here: Show does not look at
 * it, so the caller has to.
 */
#include "platform/ads/VideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace platform::ads {
namespace {

bool& OverlayFlag() {
  static bool enabled = false;
  return enabled;
}

// Finish does not reset this, so what Current() gives after an overlay has ended depends on how
// Ref treats a destroyed object.
engine::Ref<RewardedVideoOverlay>& CurrentRef() {
  static engine::Ref<RewardedVideoOverlay> current;
  return current;
}

engine::RectTransform* Rect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent->transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float size,
                    engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box) {
  auto* t = Rect(parent, name, anchor, anchor, pos, box)->gameObject().AddComponent<engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Text must not catch taps, so they go to the backdrop behind it.
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

void SetDesktopOverlay(bool enabled) { OverlayFlag() = enabled; }
bool DesktopOverlay() { return OverlayFlag(); }

RewardedVideoOverlay* RewardedVideoOverlay::Current() { return CurrentRef().get(); }

RewardedVideoOverlay* RewardedVideoOverlay::Show(std::function<void(bool)> done) {
  engine::GameObject* root = engine::GameObject::Create("RewardedVideoOverlay");
  // A scene change during the video must not remove the overlay before it has reported.
  engine::Object::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(SortingOrder);
  root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(engine::Vector2(1080, 1920));

  // The backdrop takes every tap so nothing under the "video" reacts.
  auto* backdrop = Rect(root, "Backdrop", {0, 0}, {1, 1}, {}, {})->gameObject().AddComponent<engine::Image>();
  backdrop->SetColor(engine::Color(0.05f, 0.05f, 0.08f, 1.0f));
  Label(root, "Title", "Rewarded video", 72, {0.5f, 0.5f}, {0, 200}, {900, 120});
  // Matches Duration until the first Update rewrites it; change the two together.
  engine::Text* countdown = Label(root, "Countdown", "5", 160, {0.5f, 0.5f}, {0, -40}, {400, 220});

  engine::RectTransform* closeRect = Rect(root, "Close", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
  auto* closeImage = closeRect->gameObject().AddComponent<engine::Image>();
  closeImage->SetSprite(engine::SpriteRegistry::Get("cross"));
  auto* close = closeRect->gameObject().AddComponent<engine::Button>();

  // Without an event system (a bare scene) the close button could never be pressed.
  if (!engine::EventSystem::current())
    engine::GameObject::Create("EventSystem", &root->transform())->AddComponent<engine::EventSystem>();

  auto* overlay = root->AddComponent<RewardedVideoOverlay>();
  overlay->done_ = std::move(done);
  overlay->countdown_ = countdown;
  overlay->close_ = close;
  close->onClick.Add(overlay, [overlay] { overlay->Finish(false); });
  CurrentRef() = overlay;
  return overlay;
}

void RewardedVideoOverlay::Update() {
  if (finished_) return;
  // Unscaled: a paused game (time scale 0) must not freeze the video.
  remaining_ -= engine::Time::unscaledDeltaTime();
  // Clamped first, so a callback that asks Remaining() reads 0 and not a small negative number.
  if (remaining_ <= 0.0f) {
    remaining_ = 0.0f;
    Finish(true);
    return;
  }
  // Rounding up shows 4.2 seconds as 5 and 0.3 as 1, so 0 is not shown while the video still runs.
  if (countdown_) countdown_->SetText(std::to_string(static_cast<int>(std::ceil(remaining_))));
}

void RewardedVideoOverlay::Finish(bool completed) {
  if (finished_) return;
  // Set before the callback, so a close press arriving during or after it cannot report a second
  // time. Destroy comes last because done_ is a member of this overlay and must finish running
  // first.
  finished_ = true;
  if (done_) done_(completed);
  engine::Object::Destroy(&gameObject());
}

}  // namespace platform::ads
