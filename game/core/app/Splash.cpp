/*
 * Boots the game in a single coroutine that gives the screen its frame, waits for the remote
 * values until a deadline and then loads the level scene.
 */
#include "game/core/app/Splash.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/app/AppController.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/RemoteConfigsTracker.h"

namespace Main::CoreModule {

void Splash::Awake() { Instance = this; }

void Splash::Start() { StartCoroutine(Boot()); }

void Splash::OnDestroy() { ReleaseInstance(this, Instance); }

engine::Routine Splash::Boot() {
  isActive_ = true;
  // Hands back one frame before looking at the tracker, so the screen still shows when the values
  // are already there and the loop below runs zero times.
  co_await engine::NextFrame();
  const double deadline = engine::Time::timeAsDouble() + RemoteValuesTimeout;
  // The tracker is looked up again on each pass because it may appear late; the deadline ends the
  // wait either way, so a boot without remote values still reaches the level.
  while ((!RemoteConfigsTracker::Instance || !RemoteConfigsTracker::IsInitialized) &&
         engine::Time::timeAsDouble() < deadline)
    co_await engine::NextFrame();
  isActive_ = false;
  // Directly, without a fade; the level type keeps its default.
  engine::SceneManager::LoadScene(AppController::LevelScene);
}

}  // namespace Main::CoreModule
