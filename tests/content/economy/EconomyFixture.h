#pragma once
// A fresh data directory and engine with a small made-up catalogue: treats 0 to 3 and hands 0 to 2,
// of which the fresh save owns treat 0 and hand 0.

#include <ostream>

#include "content/catalogue/CatalogueFixture.h"
#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {
inline void PrintTo(const ItemInfo& item, std::ostream* os) {
  *os << "{" << static_cast<int>(item.ItemType) << ", " << item.Value << "}";
}
}  // namespace Main::CoreModule

namespace economytest {

inline constexpr int TreatsCount = 4;
inline constexpr int HandsCount = 3;

class EconomyTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    UseScratchAssets();
    for (int i = 0; i < TreatsCount; ++i) Asset("Glacettes/glacette-0" + std::to_string(i), Treat(i));
    for (int i = 0; i < HandsCount; ++i) Asset("Hands/hand-0" + std::to_string(i), Hand(i));
  }

  static Main::CoreModule::ItemInfo G(int id) { return {Main::CoreModule::ItemType::Glacette, id}; }
  static Main::CoreModule::ItemInfo H(int id) { return {Main::CoreModule::ItemType::Hand, id}; }
};

}  // namespace economytest
