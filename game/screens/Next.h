#pragma once
// A "next level" button for the end screen; no panel offers it at present.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {

class Next : public engine::Behaviour {
 public:
  static constexpr float ShowDuration = 0.35f;
  static constexpr float StartScale = 0.7f;

  engine::GameObject* content = nullptr;

  /// Shows the button, springing up from 70 % with an overshoot.
  void Show();
  /// Goes on to a standard level.
  void GoNext();

 private:
  engine::Routine Appear();
};

}  // namespace Main::UIModule
