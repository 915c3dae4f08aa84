/*
 * Collects the run's earnings from two events, a coin picked up and a treat sold, in two separate
 * sums. MoneyEarned joins them, and both handlers announce that joined total after changing their
 * own sum, so listeners receive the new state. Setting the coin sum directly raises no event.
 */
#include "game/core/economy/MoneyTracker.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/entities/base/ItemEvents.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::CoreModule {

int32_t MoneyTracker::MoneyEarned() const {
  // The floor applies to the sum of the sales, not to each one: sales of 10.5 and 10.6 count as
  // 21, where flooring them one by one would give 20.
  return moneyEarnedFromCoins_ + engine::Mathf::FloorToInt(moneyEarnedFromGlacettes);
}

void MoneyTracker::Awake() { Instance = this; }

void MoneyTracker::OnDestroy() { ReleaseInstance(this, Instance); }

MoneyTracker::MoneyTracker() {
  ListenWhileEnabled(ItemEvents::CoinCollected, &MoneyTracker::OnCoinCollected);
  ListenWhileEnabled(Player::GlacetteSold, &MoneyTracker::OnGlacetteSold);
}

void MoneyTracker::OnCoinCollected() {
  moneyEarnedFromCoins_ += CoinValue;
  MoneyEarnedUpdated(static_cast<float>(MoneyEarned()));
}

void MoneyTracker::OnGlacetteSold(Glacette* glacette, int32_t multiplier) {
  if (!glacette) {
    engine::Log::Error("MoneyTracker: a sale without a treat counts nothing");
    return;
  }
  // Summed in float, as the sales are shown; only the read total drops the fraction.
  moneyEarnedFromGlacettes += glacette->Value() * static_cast<float>(multiplier);
  MoneyEarnedUpdated(static_cast<float>(MoneyEarned()));
}

}  // namespace Main::CoreModule
