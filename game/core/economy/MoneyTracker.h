#pragma once
// The money the current run has earned: 20 for each coin picked up and, at the finish line, each sold
// treat's value times its step's multiplier. Lives and dies with the level scene; nothing is saved.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Glacette;

class MoneyTracker : public engine::Behaviour {
 public:
  /// The tracker of the current level; null until one wakes and after it is destroyed.
  static inline MoneyTracker* Instance = nullptr;
  /// The new run total after every change; always a whole number.
  static inline engine::Event<float> MoneyEarnedUpdated;

  static constexpr int32_t CoinValue = 20;

  /// Coins plus the sales, whose fractions are cut off only here.
  int32_t MoneyEarned() const;
  int32_t MoneyEarnedFromCoins() const { return moneyEarnedFromCoins_; }
  void SetMoneyEarnedFromCoins(int32_t value) { moneyEarnedFromCoins_ = value; }

  MoneyTracker();
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnCoinCollected();
  void OnGlacetteSold(Glacette* glacette, int32_t multiplier);

  float moneyEarnedFromGlacettes = 0.0f;
  int32_t moneyEarnedFromCoins_ = 0;
};

}  // namespace Main::CoreModule
