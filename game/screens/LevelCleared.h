#pragma once
// The end screen's level banner ("LEVEL n" or "VIP LEVEL"): it springs up a second after the win and a
// stamp lands on it a quarter second later, punching the scene's scale animator.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class LevelCleared : public engine::Behaviour {
 public:
  static constexpr float BannerDelay = 1.0f;
  static constexpr float BannerDuration = 1.0f;
  static constexpr float StampDelay = 1.25f;
  static constexpr float StampDuration = 0.1f;
  static constexpr float StampStartScale = 3.0f;

  static inline LevelCleared* Instance = nullptr;

  engine::GameObject* content = nullptr;
  engine::Text* textMesh = nullptr;
  engine::Transform* stamp = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  /// What a win starts: the banner and its stamp.
  void Show();

  LevelCleared();
  /// Titles the banner with the level being played, before a win moves the counter on.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStateUpdated(CoreModule::GameState state);
  engine::Routine Banner(engine::GameObject* banner, float delay);
  engine::Routine Stamp();
};

}  // namespace Main::UIModule
