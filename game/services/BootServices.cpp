/*
 * Gives each boot service a game object of its own, and clears the static state of the services so
 * that a test can start afresh.
 */
#include "game/services/BootServices.h"

#include "engine/scene/GameObject.h"
#include "game/services/AdsHandler.h"
#include "game/services/GDPRHelper.h"
#include "game/services/MAXHandler.h"
#include "game/services/PelmarAnalytics.h"
#include "game/services/PelmarCore.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/RemoteConfigsTracker.h"
#include "game/services/TOSHandler.h"
#include "platform/ads/MediationSdk.h"

namespace Main::Services {

void CreateBootServices() {
  // The kit first, so the ad module exists when the facade wakes.
  engine::GameObject::Create("PelmarCore")->AddComponent<PelmarStudios::Suite::PelmarCore>();
  engine::GameObject::Create("AdsHandler")->AddComponent<CoreModule::AdsHandler>();
  engine::GameObject::Create("GDPRHelper")->AddComponent<GDPRHelper>();
  engine::GameObject::Create("RemoteConfigsTracker")->AddComponent<CoreModule::RemoteConfigsTracker>();
}

void ResetServices() {
  using CoreModule::AdsHandler;
  // Static state outlives the objects that use it, so whatever is not cleared here carries over
  // from one test into the next.
  platform::ads::MediationSdk::Reset();
  MAXHandler::ForgetInitialization();
  PelmarStudios::Suite::PelmarCore::Reset();
  PelmarStudios::Suite::PelmarGDPR::Reset();
  PelmarStudios::Suite::Analytics::PelmarAnalytics::playerLevelNum.clear();
  platform::analytics::Transport::Clear();
  CoreModule::RemoteConfigsTracker::ResetValues();
  // Only the published pointer is dropped; the object it pointed to is not destroyed here.
  AdsHandler::Instance = nullptr;
  GDPRHelper::Instance = nullptr;
  TOSHandler::SetOnTOS(false);
  for (auto* e : {&AdsHandler::RewardedAdCompleted, &AdsHandler::RewardedAdHidden, &AdsHandler::InterstitialAdHidden})
    e->Clear();
  // A separate loop because these events carry a string, and one initializer list cannot mix
  // pointers to two event types.
  for (auto* e : {&AdsHandler::LabeledRVShow, &AdsHandler::LabeledRVShowFailed, &AdsHandler::LabeledRVEnded,
                  &AdsHandler::LabeledRVClicked})
    e->Clear();
}

}  // namespace Main::Services
