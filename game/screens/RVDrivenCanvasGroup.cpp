/*
 * Enabling, the timed poll and a closed video all lead to Refresh, which reads readiness, restarts
 * the poll interval and sets the alpha to match.
 */
#include "game/screens/RVDrivenCanvasGroup.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/services/AdsHandler.h"

namespace Main::UIModule {

using CoreModule::AdsHandler;

RVDrivenCanvasGroup::RVDrivenCanvasGroup() {
  ListenWhileEnabled(AdsHandler::RewardedAdHidden, &RVDrivenCanvasGroup::OnRewardedAdHidden);
}

void RVDrivenCanvasGroup::OnEnable() { Refresh(); }

void RVDrivenCanvasGroup::Update() {
  // Once a video is ready the poll rests; a closed video or re-enabling reads readiness again.
  if (!isRvReady && engine::Time::time() >= pollTimeStamp + pollInterval) Refresh();
}

void RVDrivenCanvasGroup::OnRewardedAdHidden() { Refresh(); }

void RVDrivenCanvasGroup::Refresh() {
  isRvReady = AdsHandler::RewardedAdReady();
  pollTimeStamp = engine::Time::time();
  if (canvasGroup) canvasGroup->SetAlpha(isRvReady ? 1.0f : disabledAlpha);
}

void RVDrivenCanvasGroup::ForceCanvasGroupOnAndDisableComponent() {
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  SetEnabled(false);
}

}  // namespace Main::UIModule
