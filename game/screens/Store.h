#pragma once
// The pre-game store: two tabs of treats and hands, random unlocks for a rising coin price or a
// rewarded video (free the first time, then every six minutes), a video unlock of an item the
// progression bar earned, and equipping; closing it after the equipped look changed reloads the level
// so the run starts with the new look. One per level scene.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/content/save/ItemInfo.h"
#include "game/screens/ClickableElement.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Main::UIModule {

class LockableButton;
class ItemUnlockedShowcase;
class StoreGlacettes;
class StoreHands;

/// Whether the store last found a rewarded video ready; decides how waiting cells are drawn.
enum class StoreConfiguration : int32_t {
  RewardedAdReady = 0,
  RewardedAdNotReady = 1,
};

/// The kind of a store cell; the values match ItemType's.
enum class ElementType : int32_t {
  Glacette = 0,
  Hand = 1,
};

class Store : public ClickableElement {
 public:
  enum class StoreTab : int32_t { Glacettes = 0, Hands = 1 };
  /// What the pending video pays for.
  enum class RewardedAdSource : int32_t { Random = 0, Specific = 1 };

  static constexpr const char* RandomItemPlacement = "StoreRandomItem";
  static constexpr const char* SpecificItemPlacement = "StoreSpecificItem";
  static constexpr float PollInterval = 0.5f;
  static constexpr const char* TopColorProperty = "_TopColor";
  static constexpr const char* BottomColorProperty = "_BottomColor";

  static inline Store* Instance = nullptr;
  static inline engine::Event<> Open;
  static inline engine::Event<> Close;
  /// After a purchase for coins, with minus the price.
  static inline engine::Event<int32_t> CoinsSpentViaStore;
  /// An owned treat / hand was equipped from its cell, with its id.
  static inline engine::Event<int32_t> GlacetteSelected;
  static inline engine::Event<int32_t> HandSelected;
  /// A random item was unlocked by the free first unlock or by a video.
  static inline engine::Event<CoreModule::ItemInfo> RandomItemUnlockedWithRV;
  static inline engine::Event<CoreModule::ItemInfo> RandomItemUnlockedWithCoins;
  /// A waiting item was unlocked by a video from its cell.
  static inline engine::Event<CoreModule::ItemInfo> SpecificItemUnlockedWithRV;

  // Scene settings.
  StoreGlacettes* storeGlacettes = nullptr;
  StoreHands* storeHands = nullptr;
  /// The visible store; open while active.
  engine::GameObject* content = nullptr;
  engine::Image* backgroundImage = nullptr;
  /// Per tab: the top colour, then the bottom colour.
  std::vector<engine::Color> storeGlacettesBackground;
  std::vector<engine::Color> storeHandsBackground;
  LockableButton* unlockRVButton = nullptr;
  LockableButton* unlockCoinsButton = nullptr;
  engine::GameObject* raycastBlockerOverlay = nullptr;
  ItemUnlockedShowcase* itemUnlockedShowcase = nullptr;
  engine::Image* showcaseStarburstImage = nullptr;
  engine::Color glacetteShowcaseStarburstColor = engine::Color::white;
  engine::Color handShowcaseStarburstColor = engine::Color::white;
  engine::GameObject* glacettesTabOverlay = nullptr;
  engine::GameObject* handsTabOverlay = nullptr;
  /// Makes the objects above the first time the store opens, so a level that never opens it builds none.
  std::function<void(Store&)> buildContent;

  /// Bound to the store button of the pre-game screen.
  void ShowStore();
  /// Bound to the close button.
  void HideStore();
  void ShowGlacettesMenu();
  void ShowHandsMenu();
  /// A cell was pressed.
  void OnElementSelected(ElementType type, int32_t id);

  enum StoreConfiguration StoreConfiguration() const { return storeConfiguration; }
  StoreTab Tab() const { return tab; }
  bool IsOpen() const { return isOpen; }
  bool AwaitingAdCallback() const { return awaitingAdCallback; }

  Store();
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateUnlockButtons();
  void Refresh();
  void RedrawActiveTab();
  CoreModule::ItemInfo GetRandomReward() const;
  void AwardItem(CoreModule::ItemInfo item);
  void OnUnlockCoinsClicked();
  void OnUnlockRVClicked();
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  void OnTimedRewardReady();
  void ShowTab(StoreTab shown);
  void EnsureContent();

  bool awaitingAdCallback = false;
  bool rewardedAdCompleted = false;
  float pollAdReadyTimeStamp = -1.0f;
  int32_t selectedGlacetteOnShow = 0;
  int32_t selectedHandOnShow = 0;
  CoreModule::ItemInfo rvUnlockedItem;
  RewardedAdSource rewardedAdSource = RewardedAdSource::Random;
  enum StoreConfiguration storeConfiguration = StoreConfiguration::RewardedAdNotReady;
  StoreTab tab = StoreTab::Glacettes;
  bool isOpen = false;
};

}  // namespace Main::UIModule
