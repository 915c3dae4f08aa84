#pragma once
// Comparison of items as the store and the rewards hand them around.

#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {

class ItemInfoExtensions {
 public:
  ItemInfoExtensions() = delete;

  /// True when both the kind and the value match.
  static bool IsEqualTo(const ItemInfo& a, const ItemInfo& b) { return a.ItemType == b.ItemType && a.Value == b.Value; }
};

}  // namespace Main::CoreModule
