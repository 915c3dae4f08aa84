/*
 * Runs the timed ring of a power-up. Activate starts the clock and the pop-in, Update drains the
 * fill and moves the ring to its slot, and when time is up it starts the shrink and raises
 * Expired. The runner sets position, which Update reads again each active frame.
 */
#include "game/core/powerups/PowerUpIndicator.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/player/Player.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {
constexpr float AppearDuration = 0.3f;
constexpr float DisappearDuration = 0.12f;
}  // namespace

engine::Vector3 PowerUpIndicator::SlotPosition() const {
  const float root = Player::Instance ? Player::Instance->RootHeight() : 1.0f;
  // With a root height of 1.0, slot 0 sits at 1.4 and slot 1 at 2.1.
  return {0.0f, root + 0.4f + 0.7f * static_cast<float>(position), 0.0f};
}

void PowerUpIndicator::SetFill(float amount) {
  if (meshRenderer) meshRenderer->material()->SetFloat("_FillAmount", amount);
}

void PowerUpIndicator::Activate(float activeDuration) {
  duration = activeDuration;
  isActive_ = true;
  activationTimeStamp = engine::Time::time();
  SetFill(1.0f);
  transform().SetLocalPosition(SlotPosition());
  // A ring restarted while it shrinks would otherwise still be scaled down and hidden by the old
  // DisappearRoutine.
  StopAllCoroutines();
  StartCoroutine(AppearRoutine());
}

void PowerUpIndicator::Update() {
  if (!isActive_) return;
  const float now = engine::Time::time();
  // Six seconds into a 15 second magnet the fill is 0.6.
  SetFill(engine::Mathf::Clamp01(1.0f - (now - activationTimeStamp) / duration));
  if (now >= activationTimeStamp + duration) {
    // Cleared before Expired is raised, so listeners find the ring inactive and the next Update
    // does not announce it again.
    isActive_ = false;
    StopAllCoroutines();
    StartCoroutine(DisappearRoutine());
    Expired(powerUp);
  }
  // The slot can change when another power-up expires; at 7 units per second the ring covers one
  // slot of 0.7 in 0.1 s.
  transform().SetLocalPosition(
      engine::Vector3::MoveTowards(transform().localPosition(), SlotPosition(), 7.0f * engine::Time::deltaTime()));
}

engine::Routine PowerUpIndicator::AppearRoutine() {
  if (meshRenderer) meshRenderer->SetEnabled(true);
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= AppearDuration) break;
    // Grows from 0.4 to full size, swinging slightly past it on the way.
    const float s = 0.4f + 0.6f * Easings::BackEaseOut(elapsed / AppearDuration);
    transform().SetLocalScale({s, s, s});
    co_await engine::NextFrame();
  }
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

engine::Routine PowerUpIndicator::DisappearRoutine() {
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= DisappearDuration) break;
    const float s = 1.0f - 0.9f * Easings::SineEaseIn(elapsed / DisappearDuration);
    transform().SetLocalScale({s, s, s});
    co_await engine::NextFrame();
  }
  transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  if (meshRenderer) meshRenderer->SetEnabled(false);
}

}  // namespace Main::CoreModule
