#pragma once
// The "TAP TO CONTINUE" hint of the end screen: it fades in and starts pulsing a while after the win.
// It takes no taps itself.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class SineWaveScaleAnimator;

class TapToContinue : public engine::Behaviour {
 public:
  static constexpr float Delay = 2.5f;
  static constexpr float FadeDuration = 0.25f;

  /// Its own components, taken when it wakes.
  engine::CanvasGroup* canvasGroup = nullptr;
  engine::Text* textMesh = nullptr;
  SineWaveScaleAnimator* scaleAnimator = nullptr;

  TapToContinue();
  void Awake() override;

 private:
  void OnStateUpdated(CoreModule::GameState state);
  engine::Routine FadeIn();
};

}  // namespace Main::UIModule
