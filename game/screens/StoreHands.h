#pragma once
// The store's hands tab: the paged cells of every catalogue hand and, above them, the equipped hand (or
// the one just won) turning.

#include <cstdint>
#include <vector>

#include "game/screens/StoreShowcaseTab.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {

class StoreHands : public StoreShowcaseTab {
 public:
  void ShowcaseHand(int32_t id);

  /// The current preview instance, or null.
  engine::GameObject* MainShowcaseObject() const;

 protected:
  ElementType Kind() const override;
  int32_t ItemsCount() const override;
  int32_t EquippedId() const override;
  std::vector<int32_t> OwnedIds() const override;
  bool IsWaiting(int32_t id) const override;
  void Showcase(int32_t id) override { ShowcaseHand(id); }
};

}  // namespace Main::UIModule
