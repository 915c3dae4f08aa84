/*
 * Waits for the Win state, then reveals the hint in a routine: after the delay the text and the
 * pulse are enabled, and the group's alpha is tweened from 0 to 1.
 */
#include "game/screens/TapToContinue.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/helpers/Tween.h"
#include "game/screens/FrameAnimators.h"

namespace Main::UIModule {

TapToContinue::TapToContinue() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &TapToContinue::OnStateUpdated);
}

void TapToContinue::Awake() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  textMesh = GetComponent<engine::Text>();
  scaleAnimator = GetComponent<SineWaveScaleAnimator>();
}

void TapToContinue::OnStateUpdated(CoreModule::GameState state) {
  if (state == CoreModule::GameState::Win) StartCoroutine(FadeIn());
}

engine::Routine TapToContinue::FadeIn() {
  // Counted from the win: the hint starts to appear at 2.5 s and is fully opaque at about 2.75 s.
  co_await engine::WaitForSeconds(Delay);
  if (textMesh) textMesh->SetEnabled(true);
  if (scaleAnimator) scaleAnimator->SetEnabled(true);
  // The lambda holds its own copy of the pointer, not this component.
  engine::CanvasGroup* group = canvasGroup;
  engine::Routine fade = Tween(FadeDuration, [group](float u) {
    if (group) group->SetAlpha(u);
  });
  co_await std::move(fade);
}

}  // namespace Main::UIModule
