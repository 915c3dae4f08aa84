#pragma once
// One cell of a store tab: the item's picture, greyed until the player owns it or it waits for a video,
// over a background that tells equipped, owned, locked or waiting (with a badge for whether a video can
// be shown now). A press hands the cell's item to the store.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Image;
class Material;
class Sprite;
}  // namespace engine

namespace Main::UIModule {

enum class ElementType : int32_t;

enum class ShowcaseBackground : int32_t {
  Selected = 0,
  Unlocked = 1,
  Locked = 2,
  LockedBehindRVAdReady = 3,
  LockedBehindRVAdNotReady = 4,
};

class StoreShowcaseElement : public engine::Behaviour {
 public:
  // Scene settings.
  std::shared_ptr<engine::Material> showcaseEnabledMaterial;
  std::shared_ptr<engine::Material> showcaseDisabledMaterial;
  std::shared_ptr<engine::Sprite> backgroundSelectedSprite;
  std::shared_ptr<engine::Sprite> backgroundUnlockedSprite;
  std::shared_ptr<engine::Sprite> backgroundLockedSprite;
  std::shared_ptr<engine::Sprite> backgroundLockedBehindRVSprite;
  engine::Image* backgroundImage = nullptr;
  engine::Image* showcasedElementImage = nullptr;
  engine::GameObject* rvOverlayAdReadyObject = nullptr;
  engine::GameObject* rvOverlayAdNotReadyObject = nullptr;

  void Setup(ElementType type, int32_t id);
  void SetBackground(ShowcaseBackground background);
  /// Bound to the cell's button.
  void SelectElement();

  ElementType Type() const { return type; }
  int32_t Id() const { return id; }
  ShowcaseBackground Background() const { return background_; }

 private:
  ElementType type{};
  int32_t id = 0;
  ShowcaseBackground background_ = ShowcaseBackground::Locked;
};

}  // namespace Main::UIModule
