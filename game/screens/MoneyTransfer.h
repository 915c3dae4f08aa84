#pragma once
// Home of the coin flight's landing event: each stack of coins that reaches the money counter
// announces its share of an amount already credited to the saved balance.

#include <cstdint>

#include "engine/core/Event.h"

namespace Main::UIModule {

class MoneyTransfer {
 public:
  /// Once per landing stack, with that stack's share.
  static inline engine::Event<int32_t> TransferComplete;
};

}  // namespace Main::UIModule
