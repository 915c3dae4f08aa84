/*
 * Shows the run's total from the finish line until the end-of-level sequence begins, and pulses
 * the number at each change. Visibility follows the player state and the sequence event, while the
 * text follows the money event independently, so the sum is already right when it appears.
 */
#include "game/screens/GlacettesSoldSum.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/core/player/Player.h"
#include "game/helpers/GameObjectExtensions.h"
#include "game/screens/AdsSequencer.h"
#include "game/screens/SaleTexts.h"

namespace Main::UIModule {

GlacettesSoldSum::GlacettesSoldSum() {
  ListenWhileEnabled(CoreModule::Player::StateUpdated, &GlacettesSoldSum::OnPlayerStateUpdated);
  ListenWhileEnabled(AdsSequencer::SequenceBegin, &GlacettesSoldSum::OnSequenceBegin);
  ListenWhileEnabled(CoreModule::MoneyTracker::MoneyEarnedUpdated, &GlacettesSoldSum::OnMoneyEarnedUpdated);
}

void GlacettesSoldSum::OnPlayerStateUpdated(CoreModule::PlayerState state) {
  if (state == CoreModule::PlayerState::CrossingFinishLine) SetShown(content, true);
}

void GlacettesSoldSum::OnSequenceBegin() { SetShown(content, false); }

void GlacettesSoldSum::OnMoneyEarnedUpdated(float total) {
  if (!textMesh) return;
  textMesh->SetText(MoneyText(total));
  // A pulse still running is stopped first, so quick sales do not leave several pulses scaling the
  // same text at once.
  StopAllCoroutines();
  StartCoroutine(ScalePulse(&textMesh->transform(), PulseDuration, PulseAmplitude));
}

}  // namespace Main::UIModule
