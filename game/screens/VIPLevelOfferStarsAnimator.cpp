/*
 * Enabling stamps the start time, and each frame then places every star that is set from the
 * seconds elapsed since that stamp.
 */
#include "game/screens/VIPLevelOfferStarsAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Main::UIModule {

float VIPLevelOfferStarsAnimator::StarHeight(size_t i, float elapsed) const {
  // Even and odd stars are half a turn apart: with the default fields at 0.25 s, star 0 is at 20 -
  // 25 = -5 and star 1 at 45.
  const float phase = i % 2 == 0 ? engine::Mathf::PI : 0.0f;
  return RestHeight + offset * std::sin(phase + 2.0f * engine::Mathf::PI * speed * elapsed);
}

void VIPLevelOfferStarsAnimator::OnEnable() { birthTimeStamp = engine::Time::time(); }

void VIPLevelOfferStarsAnimator::Update() {
  const float elapsed = engine::Time::time() - birthTimeStamp;
  for (size_t i = 0; i < starsTransforms.size(); ++i)
    if (starsTransforms[i]) starsTransforms[i]->SetAnchoredPosition(engine::Vector2(0.0f, StarHeight(i, elapsed)));
}

}  // namespace Main::UIModule
