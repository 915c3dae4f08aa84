/*
 * Declares a listener that overrides the hooks to be felt and inherits the empty ones for the
 * rest, such as ads, sales, the store and the revive menu. It needs no set-up of its own:
 * constructing it runs the GameObserver constructor, which registers the listeners. The lever's
 * time stamp is its only state, so the other hooks depend neither on each other nor on the order
 * of calls.
 */
#pragma once
// The game's vibrations: answers the hub's collecting, treat, button, lever, pinata, delivery and
// screen-press hooks with one feedback each through HapticsController.

#include "game/observers/GameObserver.h"

namespace Main::Haptics {

class HapticsGameHook : public CoreModule::GameObserver {
 public:
  /// The shortest gap between two lever feedbacks: a pushed lever raises its event every frame.
  static constexpr float LeverInterval = 0.06f;

 protected:
  // The overrides stay protected as in the base, since they are reached through the registered
  // events and not called from outside.
  void Game_Collectables_OnMoldCollected(CoreModule::CollectableMold*) override;
  void Game_Collectables_OnIceCreamConeCollected(int32_t) override;
  void Game_Collectables_OnFlexIcecreamConeCollected(const CoreModule::ColorProfile*) override;
  void Game_Collectables_OnFrozenYogurtCollected(CoreModule::FrozenYogurt) override;
  void Game_Collectables_OnSundaeCollected(CoreModule::CollectableSundae*) override;
  void Game_Collectables_OnCoinCollected() override;
  void Game_Collectables_TextureBombCollected() override;
  void Game_Collectables_PowerUpCollected(CoreModule::PowerUp) override;
  void Game_Interactables_OnButtonPushed(int32_t) override;
  // The one hook that may return without a feedback, and the only one to read or write
  // leverTimeStamp.
  void Game_Interactables_OnLeverPushed(int32_t, float) override;
  void Game_Interactables_OnLeverReachedEnd() override;
  void Game_Interactables_OnPinataDestroyed() override;
  void Game_Interactables_OnGoldenPinataDestroyed() override;
  void Game_Glacette_JuiceAdded(CoreModule::Glacette*) override;
  void Game_Glacette_Frozen(CoreModule::Glacette*) override;
  void Game_Glacette_ToppingAdded(CoreModule::Glacette*) override;
  void Game_Glacette_SauceAdded(CoreModule::Glacette*) override;
  void Game_Glacette_FruitAdded(CoreModule::Glacette*) override;
  void Game_Glacette_Shook(CoreModule::Glacette*) override;
  // The parameter must stay a const reference to the shared_ptr as in the base; taken by value it
  // would override nothing and, with the keyword, not compile.
  void Game_Glacette_TextureAdded(CoreModule::Glacette*, const std::shared_ptr<engine::Texture2D>&) override;
  void Game_Glacette_GlitterAdded(CoreModule::Glacette*, engine::Color) override;
  void Game_Glacette_OrnamentAdded(CoreModule::Glacette*, CoreModule::Ornament) override;
  void Game_Glacette_Melted(CoreModule::Glacette*) override;
  void Game_Glacette_Squashed(CoreModule::Glacette*) override;
  void Game_Glacette_Destroyed(CoreModule::Glacette*) override;
  void Game_Glacette_Delivered(CoreModule::Glacette*) override;
  void Game_Glacette_CrossedFinishLine() override;
  void UI_Global_OnClick() override;
  void UI_Global_MoneyCounterUpdated() override;
  // True picks MediumImpact and false LightImpact; no other override lets its argument change the
  // feedback.
  void UI_PostGame_OnProgressionBoosterClicked(bool isPerfect) override;

 private:
  /// Game time of the last lever feedback.
  float leverTimeStamp = 0.0f;
};

}  // namespace Main::Haptics
