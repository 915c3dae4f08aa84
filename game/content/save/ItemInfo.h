#pragma once
// An unlockable or reward item as the save records hold it.

#include <cstdint>

namespace Main::CoreModule {

enum class ItemType : int32_t {
  Glacette = 0,
  Hand = 1,
  Coins = 2,
};

/// Value is the treat id, the hand id or the number of coins, by ItemType.
struct ItemInfo {
  Main::CoreModule::ItemType ItemType = Main::CoreModule::ItemType::Glacette;
  int32_t Value = 0;

  bool operator==(const ItemInfo&) const = default;
};

}  // namespace Main::CoreModule
