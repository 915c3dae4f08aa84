#pragma once
// The "LEVEL n" label of a standard level's pre-game screen (the screen's label, not the level asset).
// Gone for good once the run starts; a VIP level never shows it.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class Level : public engine::Behaviour {
 public:
  engine::Text* textMesh = nullptr;

  Level();
  void Awake() override;

 private:
  void OnStateUpdated(CoreModule::GameState state);
};

}  // namespace Main::UIModule
