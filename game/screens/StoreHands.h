#pragma once
// The store's hands tab: the paged cells of every catalogue hand and, above them, the equipped hand (or
// the one just won) turning.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace Main::UIModule {

class ItemPreview;
class StoreShowcaseElement;
class StoreShowcaseElementsGroupScroller;

class StoreHands : public engine::Behaviour {
 public:
  // Scene settings.
  engine::GameObject* content = nullptr;
  StoreShowcaseElementsGroupScroller* scroller = nullptr;
  /// Cell i shows hand i.
  std::vector<StoreShowcaseElement*> showcaseElements;
  engine::RectTransform* showcaseContentTransform = nullptr;
  /// Draws the preview: its camera, stage and turning axis.
  ItemPreview* preview = nullptr;

  void ResetAndShow();
  void Hide();
  /// The equipped hand at the preview's resting place.
  void ResetMainShowcase();
  /// That hand, larger and lower, for one just won.
  void CenterShowcase(int32_t id);
  void ResetShowcaseElementsBackgrounds();
  void ShowcaseHand(int32_t id);

  /// The current preview instance, or null.
  engine::GameObject* MainShowcaseObject() const;
  engine::Transform* MainShowcaseRotator() const;
};

}  // namespace Main::UIModule
