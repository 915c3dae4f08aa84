#include "game/screens/VIPLevelOffer.h"

#include "engine/scene/GameObject.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/app/AppController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/helpers/PublishedInstance.h"
#include "game/screens/ClickableElement.h"

namespace Main::UIModule {

using CoreModule::LevelType;
using CoreModule::PlayerInfo;

bool VIPLevelOffer::IsActive() const { return content && content->activeSelf(); }

bool VIPLevelOffer::Qualifies(int32_t levelReached, LevelType loadedLevelType) {
  // Widened first: the remainder of a level below the first offer is negative, never 0 before level 5.
  const int64_t sinceFirst = static_cast<int64_t>(levelReached) - FirstOfferedLevel;
  return sinceFirst % OfferInterval == 0 && loadedLevelType == LevelType::LevelStandard;
}

void VIPLevelOffer::Awake() {
  Instance = this;
  if (!content) content = &gameObject();
  const bool shows = Qualifies(PlayerInfo::LevelReached(), CoreModule::AppController::LoadedLevelType()) &&
                     PlayerInfo::GoldLevelAvailable();
  content->SetActive(shows);
}

void VIPLevelOffer::OnDestroy() { ReleaseInstance(this, Instance); }

void VIPLevelOffer::ClaimOffer() {
  ClickableElement::OnClick.Invoke();
  ShowRewardedAd(Placement);
}

void VIPLevelOffer::SkipOffer() {
  PlayerInfo::SetGoldLevelAvailable(false);
  if (content) content->SetActive(false);
  ClickableElement::OnClick.Invoke();
}

void VIPLevelOffer::OnRewardedAdCompleted(bool rewardGranted) {
  // A video closed early changes nothing: the offer stays open to take again or skip.
  if (!rewardGranted) return;
  PlayerInfo::SetGoldLevelAvailable(false);
  if (CoreModule::TransitionsHandler::Instance)
    CoreModule::TransitionsHandler::Instance->Transition(LevelType::LevelVIP);
}

}  // namespace Main::UIModule
