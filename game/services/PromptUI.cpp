/*
 * Builds prompt interfaces in layers: Stretched and Placed create a child object with its
 * rectangle, and the panel, label and button builders add the visible components on top. Each
 * builder attaches its object to the given parent and returns a plain pointer to the new
 * component, so callers can go on adjusting it. Sizes and positions are in the units of the
 * reference resolution that MakeCanvas sets.
 */
#include "game/services/PromptUI.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace Main::Services::PromptUI {
namespace {
// Images have no nine-slice mode, so each panel gets a sprite of its own size (corners stay round).
std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius) {
  // The casts cut fractions off, so a width of 300.7 gives a sprite 300 wide.
  return engine::SpriteRegistry::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
}
}  // namespace

void OpenURL(const std::string& url) {
  // The desktop build has no browser hand-off; the address is only reported, never run.
  engine::Log::Info("Open link: " + url);
}

engine::Canvas* MakeCanvas(engine::GameObject& go, int sortingOrder) {
  auto* canvas = go.AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = go.AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(engine::Vector2(1080, 1920));
  scaler->SetMatchWidthOrHeight(1.0f);  // portrait: a wide window keeps the prompts' height
  return canvas;
}

// Does nothing when an event system is already current. The one created here is kept across scene
// loads, so later prompts find it instead of adding a second.
void EnsureEventSystem() {
  if (engine::EventSystem::current()) return;
  engine::GameObject* go = engine::GameObject::Create("EventSystem");
  go->AddComponent<engine::EventSystem>();
  engine::Object::DontDestroyOnLoad(go);
}

// The anchors sit on the parent's opposite corners, so the size delta counts as a difference from
// the parent's size: zero covers it exactly.
engine::RectTransform* Stretched(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
  rt->SetSizeDelta(engine::Vector2(0, 0));
  rt->SetAnchoredPosition(engine::Vector2(0, 0));
  return rt;
}

// Both anchors are the same point, so here the size delta is the full size and does not depend on
// the parent's. With the default anchor, a position of (0, 0) is the parent's centre, which is how
// Window centres itself.
engine::RectTransform* Placed(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                              engine::Vector2 size, engine::Vector2 anchor) {
  engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

engine::Image* Backdrop(engine::GameObject& parent, const std::string& name, const engine::Color& color) {
  auto* image = Stretched(parent, name)->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

engine::Image* Window(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
  auto* image = Placed(parent, name, engine::Vector2(0, 0), size)->gameObject().AddComponent<engine::Image>();
  image->SetSprite(RoundedSprite(size, 48.0f));
  image->SetColor(engine::Color(0.98f, 0.96f, 0.93f, 1.0f));
  return image;
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vector2 pos, engine::Vector2 size) {
  auto* label = Placed(parent, name, pos, size)->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color(0.15f, 0.12f, 0.2f, 1.0f));
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* LabelledButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               engine::Vector2 pos, engine::Vector2 size, const engine::Color& color) {
  engine::RectTransform* rt = Placed(parent, name, pos, size);
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  // The radius follows the height: a button 120 high gets corners of 36, whereas windows use a
  // fixed 48.
  image->SetSprite(RoundedSprite(size, size.y * 0.3f));
  image->SetColor(color);
  auto* button = rt->gameObject().AddComponent<engine::Button>();
  // The caption is as large as the button and lies over it, so it relies on Label turning its
  // raycast target off; otherwise it would take the button's taps. Label's dark colour is replaced
  // by white below.
  engine::Text* text = Label(rt->gameObject(), "Caption", caption, 48, engine::Vector2(0, 0), size);
  text->SetColor(engine::Color::white);
  return button;
}

// Relies on the button having a single Text child; with a second one, the result would depend on
// the search order.
engine::Text* Caption(engine::Button& button) { return button.gameObject().GetComponentInChildren<engine::Text>(true); }

}  // namespace Main::Services::PromptUI
