/*
 * Sways and tilts a hint by sine waves of the game time until the state becomes Game, when it
 * deactivates its own object.
 */
#include "game/screens/SlideToPlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"

namespace Main::UIModule {

SlideToPlay::SlideToPlay() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &SlideToPlay::OnStateUpdated);
}

void SlideToPlay::Awake() { rectTransform = GetComponent<engine::RectTransform>(); }

void SlideToPlay::Update() {
  if (!rectTransform) return;
  const float clock = engine::Time::time();
  engine::Vector2 position = rectTransform->anchoredPosition();
  // Only x is replaced, so the hint swings around x = 0 at its own height. With offset 40 and
  // speed 1 it reaches 40 at about 1.57 s, when a tilt at speed 2 is back near zero.
  position.x = offset * std::sin(clock * speed);
  rectTransform->SetAnchoredPosition(position);
  transform().SetLocalRotation(
      engine::Quaternion::AngleAxis(angle * std::sin(clock * rotationSpeed), engine::Vector3::forward));
}

void SlideToPlay::OnStateUpdated(CoreModule::GameState state) {
  if (state == CoreModule::GameState::Game) gameObject().SetActive(false);
}

}  // namespace Main::UIModule
