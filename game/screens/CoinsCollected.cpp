/*
 * Opens the coin counter on the first coin money earned while the player is moving, then keeps its
 * number current and closes it at the finish line. A money event drives both the opening and the
 * text, a player state event the closing. The flag isEnabled is set once and not cleared here, so
 * the slide runs a single time.
 */
#include "game/screens/CoinsCollected.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/core/player/Player.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"

namespace Main::UIModule {

CoinsCollected::CoinsCollected() {
  ListenWhileEnabled(CoreModule::Player::StateUpdated, &CoinsCollected::OnPlayerStateUpdated);
  ListenWhileEnabled(CoreModule::MoneyTracker::MoneyEarnedUpdated, &CoinsCollected::OnMoneyEarnedUpdated);
}

void CoinsCollected::OnPlayerStateUpdated(CoreModule::PlayerState state) {
  if (state == CoreModule::PlayerState::CrossingFinishLine && content) content->SetActive(false);
}

// The event's own amount is ignored; the coin share is read from the tracker instead.
void CoinsCollected::OnMoneyEarnedUpdated(float) {
  const CoreModule::MoneyTracker* tracker = CoreModule::MoneyTracker::Instance;
  if (!tracker) return;
  const CoreModule::Player* player = CoreModule::Player::Instance;
  if (!isEnabled && tracker->MoneyEarnedFromCoins() > 0 && player &&
      player->State() == CoreModule::PlayerState::Moving) {
    isEnabled = true;
    if (content) content->SetActive(true);
    StartCoroutine(SlideIn());
  }
  if (textMesh) textMesh->SetText(std::to_string(tracker->MoneyEarnedFromCoins()));
}

engine::Routine CoinsCollected::SlideIn() {
  if (!contentRectTransform) co_return;
  engine::RectTransform* rect = contentRectTransform;
  // The offset runs from 250 at progress 0 to 0 at progress 1, and the elastic curve may carry it
  // past rest on the way.
  co_await Tween(SlideDuration, [rect](float p) {
    rect->SetAnchoredPosition(engine::Vector2(SlideDistance - SlideDistance * Easings::ElasticEaseOut(p), RestHeight));
  });
  rect->SetAnchoredPosition(engine::Vector2(0.0f, RestHeight));
}

}  // namespace Main::UIModule
