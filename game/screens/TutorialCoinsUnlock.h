#pragma once
// The store's one-time pointer at the coins button: shown while the player can afford a first coin
// purchase and has never made one, and put away by that purchase.

#include <vector>

#include "engine/scene/Component.h"
#include "game/content/save/ItemInfo.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {

class TutorialCoinsUnlock : public engine::Behaviour {
 public:
  // Scene settings.
  std::vector<engine::GameObject*> darkOverlays;
  std::vector<engine::GameObject*> handObjects;

  bool IsShowing() const { return isShowing; }
  /// Whether a tutorial starting now should show.
  static bool ShouldShow();

  TutorialCoinsUnlock();
  void Start() override;

 private:
  void OnRandomItemUnlockedWithCoins(CoreModule::ItemInfo item);
  void SetShown(bool shown);

  bool isShowing = false;
};

}  // namespace Main::UIModule
