#pragma once
// Home of the store's spending event, heard by the panels that show the balance.

#include <cstdint>

#include "engine/core/Event.h"

namespace Main::UIModule {

class Store {
 public:
  /// After a purchase for coins, with minus the price.
  static inline engine::Event<int32_t> CoinsSpentViaStore;
};

}  // namespace Main::UIModule
