#pragma once
// The pre-game button that opens the store, with a badge counting the unlocks on offer (coins enough,
// timer ready). Only on a standard level, and gone once the run starts.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class StoreButton : public engine::Behaviour {
 public:
  // Scene settings.
  engine::GameObject* notificationObject = nullptr;
  engine::Text* rewardTextMesh = nullptr;
  engine::Text* notificationsBadgeTextMesh = nullptr;

  /// 0, 1 or 2: the random unlocks available now.
  static int32_t AvailableOffersCount();

  /// The button's press: opens the store, which gives the press feedback.
  void OnClick();

  StoreButton();
  void Start() override;

 private:
  void UpdateBadge();
  void OnGameStateUpdated(CoreModule::GameState state);
};

}  // namespace Main::UIModule
