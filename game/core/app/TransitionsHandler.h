#pragma once
// The fade between levels: 0.3 s to white, the level load, 0.3 s back. One handler lives from the first
// scene that holds one to the end of the process (a second copy destroys itself), so the fade outlives
// the scene it starts in.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/content/levels/LevelType.h"

namespace Main::CoreModule {

class TransitionsHandler : public engine::Behaviour {
 public:
  static inline TransitionsHandler* Instance = nullptr;
  static constexpr float FadeDuration = 0.3f;
  /// Draws above every other canvas.
  static constexpr int OverlaySortingOrder = 1000;

  /// Builds the handler with its full-screen white overlay on a top canvas, hidden.
  static TransitionsHandler* Create();

  /// Stops a running transition and starts a new one: fade in, load the level of that type, fade out.
  void Transition(LevelType levelType);
  /// A transition is running.
  bool IsShowing() const { return isShowing_; }
  engine::Image* Overlay() const { return overlay.get(); }
  void SetOverlay(engine::Image* image) { overlay = image; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Run(LevelType levelType);
  void SetAlpha(float alpha);

  engine::Ref<engine::Image> overlay;
  engine::Coroutine running_;
  bool isShowing_ = false;
};

}  // namespace Main::CoreModule
