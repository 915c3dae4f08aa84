#pragma once
// The gear that opens the settings panel before the run; gone for good in the scene once the run
// starts, so the panel cannot open during or after it.

#include <cstdint>

#include "engine/scene/Component.h"

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class SettingsButton : public engine::Behaviour {
 public:
  SettingsButton();

  /// The gear's press.
  void OnClick();

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
};

}  // namespace Main::UIModule
