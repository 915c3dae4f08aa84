#pragma once
// The overlay over the store that presents an item just unlocked and offers to equip it at once.

#include "engine/scene/Routine.h"
#include "game/content/save/ItemInfo.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Main::UIModule {

class ItemUnlockedShowcase : public ClickableElement {
 public:
  static constexpr float HeadlineDuration = 0.9f;
  static constexpr float ButtonsDelay = 1.2f;
  static constexpr float ButtonsPopDuration = 0.5f;
  static constexpr float ButtonsPopStartScale = 0.7f;
  static constexpr float SkipFadeDuration = 0.35f;
  static constexpr const char* UseItText = "USE IT";
  static constexpr const char* SkipText = "Maybe later";

  // Scene settings.
  engine::GameObject* content = nullptr;
  engine::Text* itemUnlockedTextMeshOutline = nullptr;
  engine::Text* itemUnlockedTextMesh = nullptr;
  engine::GameObject* buttonsContent = nullptr;
  engine::Transform* tryItButton = nullptr;
  engine::Text* skipTextMesh = nullptr;

  const CoreModule::ItemInfo& Item() const { return item; }

  void ShowcaseItem(CoreModule::ItemInfo unlocked);
  /// Equips the item; bound to the equip button.
  void UseIt();
  /// Leaves the item owned but not equipped; bound to the skip label.
  void MaybeLater();

 private:
  engine::Routine HeadlineAnimation();
  engine::Routine ButtonsAnimation();
  void ShowItemTab();

  CoreModule::ItemInfo item;
};

}  // namespace Main::UIModule
