/*
 * Titles the end banner on waking, then waits for the Win state to start two coroutines that share
 * a starting moment. The banner grows from 1 s to 2 s while the stamp lands between 1.25 s and
 * 1.35 s, so the stamp hits a banner that is still springing.
 */
#include "game/screens/LevelCleared.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/helpers/Easings.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/helpers/PublishedInstance.h"
#include "game/helpers/Tween.h"
#include "game/screens/TimedAnimators.h"

namespace Main::UIModule {

using engine::Vector3;

LevelCleared::LevelCleared() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &LevelCleared::OnStateUpdated);
}

void LevelCleared::Awake() {
  if (textMesh)
    textMesh->SetText(CoreModule::AppController::LoadedLevelType() == CoreModule::LevelType::LevelVIP
                          ? std::string("VIP LEVEL")
                          : "LEVEL " + std::to_string(CoreModule::PlayerInfo::LevelReached()));
  Instance = this;
}

void LevelCleared::OnDestroy() { ReleaseInstance(this, Instance); }

void LevelCleared::OnStateUpdated(CoreModule::GameState state) {
  if (state == CoreModule::GameState::Win) Show();
}

void LevelCleared::Show() {
  StartCoroutine(Banner(content, BannerDelay));
  StartCoroutine(Stamp());
}

engine::Routine LevelCleared::Banner(engine::GameObject* banner, float delay) {
  co_await engine::WaitForSeconds(delay);
  // Raised before the banner check, so the group becomes visible even when no banner is assigned.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  if (!banner) co_return;
  banner->SetActive(true);
  engine::Transform* t = &banner->transform();
  const Vector3 from(0.5f, 0.5f, 1.0f);
  engine::Routine grow = Tween(BannerDuration, [t, from](float u) {
    // Starts at half size and adds the eased remainder: an eased 0.5 gives 0.75 in x and y. Depth
    // stays 1 because both ends have z = 1.
    t->SetLocalScale(from + (Vector3::one - from) * Easings::ElasticEaseOut(u));
  });
  co_await std::move(grow);
  t->SetLocalScale(Vector3::one);
}

engine::Routine LevelCleared::Stamp() {
  // Hidden before the wait, so the stamp cannot be seen ahead of its landing.
  SetShown(stamp, false);
  co_await engine::WaitForSeconds(StampDelay);
  if (!stamp) co_return;
  SetShown(stamp, true);
  engine::Transform* t = stamp;
  engine::Routine land = Tween(StampDuration, [t](float u) {
    // Shrinks linearly from 3 to 1; halfway through, the scale is 2.
    t->SetLocalScale(Vector3::one * (StampStartScale + (1.0f - StampStartScale) * u));
  });
  co_await std::move(land);
  t->SetLocalScale(Vector3::one);
  // Comes after the landing tween, so the punch coincides with the impact.
  if (UIScaleAnimator::Instance) UIScaleAnimator::Instance->Animate();
}

}  // namespace Main::UIModule
