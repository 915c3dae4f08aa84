/*
 * Runs the notice as a single coroutine that each enable restarts from the top, driving the
 * message's scale and then the group's alpha.
 */
#include "game/screens/AdNotReadyNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"

namespace Main::UIModule {

void AdNotReadyNotice::OnEnable() {
  StopAllCoroutines();
  StartCoroutine(Appear());
}

engine::Routine AdNotReadyNotice::Appear() {
  // An earlier run stopped mid-fade leaves the alpha below one, so it is restored before the pop.
  if (group) group->SetAlpha(1.0f);
  co_await Tween(PopDuration, [this](float t) {
    float s = Easings::Interpolate(t, Easings::Function::BackEaseOut);
    if (message) message->gameObject().transform().SetLocalScale(engine::Vector3(s, s, 1.0f));
  });
  co_await engine::WaitForSeconds(HoldDuration);
  co_await Tween(FadeDuration, [this](float t) {
    if (group) group->SetAlpha(1.0f - t);
  });
  gameObject().SetActive(false);
}

}  // namespace Main::UIModule
