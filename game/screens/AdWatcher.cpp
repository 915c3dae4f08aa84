#include "game/screens/AdWatcher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;

namespace {
// A blocker or notice lives at the scene root so it draws on its own canvas, whatever hides the panel.
void EnsureInactive(engine::Ref<engine::GameObject>& slot, const char* path) {
  if (slot) return;
  engine::GameObject* go = engine::Instantiate(path);
  if (!go) return;  // the loader has logged the missing template
  go->SetActive(false);
  slot = go;
}
}  // namespace

AdWatcher::AdWatcher() {
  ListenWhileEnabled(AdsHandler::RewardedAdCompleted,
                     static_cast<void (AdWatcher::*)()>(&AdWatcher::OnRewardedAdCompleted));
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &AdWatcher::OnRewardedAdHidden);
}

void AdWatcher::OnEnable() { Initialize(); }

void AdWatcher::Initialize() {
  EnsureInactive(raycastBlocker, RaycastBlockerPath);
  EnsureInactive(adNotReady, AdNotReadyPath);
}

void AdWatcher::ShowRewardedAd(const std::string& rvName) {
  if (trackingRewardedAd) return;
  Initialize();
  if (AdsHandler::RewardedAdReady()) {
    trackingRewardedAd = true;
    if (raycastBlocker) raycastBlocker->SetActive(true);
    AdsHandler::Instance->ShowRewardedAd(rvName);
    return;
  }
  if (adNotReady) {
    // Off and on again, so its appearance starts over even while an earlier notice still shows.
    adNotReady->SetActive(false);
    adNotReady->SetActive(true);
  }
}

void AdWatcher::OnRewardedAdCompleted() {
  if (trackingRewardedAd) rewardedAdRewardGranted = true;
}

void AdWatcher::OnRewardedAdHidden() {
  if (!trackingRewardedAd) return;
  Initialize();
  trackingRewardedAd = false;
  if (raycastBlocker) raycastBlocker->SetActive(false);
  // The blocker is down and tracking over before the hook, which may start a video or a transition.
  OnRewardedAdCompleted(rewardedAdRewardGranted);
  rewardedAdRewardGranted = false;
}

}  // namespace Main::UIModule
