/*
 * Declares one virtual method for each event and leaves the wiring to the constructor, which
 * registers them all whether or not a subclass overrides them. An event that no subclass cares
 * about ends in an empty body. The hooks share no state and need no order among themselves. Entity
 * types seen only by pointer are merely declared, so listeners can include this header without
 * pulling in the entities. Adding an event takes a method here and a line in the constructor.
 */
#pragma once
// Base of the listeners that care about many game and screen events at once: while enabled it hears
// every event below and turns each into a call of its own empty hook, so a subclass overrides only the
// hooks it needs and never subscribes to anything itself.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/PowerUp.h"
#include "game/content/economy/UpgradePurchaseTransaction.h"
#include "game/content/save/ItemInfo.h"

namespace engine {
// A declaration is enough, as the hook takes a reference to a shared_ptr and its empty body never
// touches the texture.
class Texture2D;
}

namespace Main::CoreModule {

class CollectableMold;
class CollectableSundae;
class Glacette;
class ColorProfile;
// Naming the underlying type lets the enum be passed by value without its enumerators; it must
// match the type given at the definition, or files that see both do not compile.
enum class GameState : int32_t;

// A subclass must match a hook's signature exactly. Marking the method override turns a changed
// parameter into a build error instead of a hook that goes quiet.
class GameObserver : public engine::Behaviour {
 public:
  // Runs before a subclass's own constructor, so these listeners are registered ahead of any the
  // subclass adds there.
  GameObserver();

 protected:
  // In the order the game's design lists them; each receives its event's arguments unchanged.
  virtual void Ads_OnRVClicked(const std::string&) {}
  virtual void Ads_OnRVShow(const std::string&) {}
  virtual void Ads_OnRVShowFailed(const std::string&) {}
  virtual void Ads_OnRVEnded(const std::string&) {}
  virtual void Game_Collectables_OnMoldCollected(CollectableMold*) {}
  virtual void Game_Collectables_OnIceCreamConeCollected(int32_t) {}
  virtual void Game_Collectables_OnFlexIcecreamConeCollected(const ColorProfile*) {}
  // Passed by value to a method with a body, so the type has to be complete here, unlike the
  // classes passed by pointer.
  virtual void Game_Collectables_OnFrozenYogurtCollected(FrozenYogurt) {}
  virtual void Game_Collectables_OnSundaeCollected(CollectableSundae*) {}
  virtual void Game_Collectables_OnCoinCollected() {}
  virtual void Game_Collectables_TextureBombCollected() {}
  virtual void Game_Collectables_PowerUpCollected(PowerUp) {}
  virtual void Game_Global_GameStateUpdated(GameState) {}
  virtual void Game_Interactables_OnButtonPushed(int32_t) {}
  // Called every frame while a lever is pushed, so an override should be cheap or keep an interval
  // of its own.
  virtual void Game_Interactables_OnLeverPushed(int32_t, float) {}
  virtual void Game_Interactables_OnLeverReachedEnd() {}
  virtual void Game_Interactables_OnPinataDestroyed() {}
  virtual void Game_Interactables_OnGoldenPinataDestroyed() {}
  virtual void Game_Glacette_JuiceAdded(Glacette*) {}
  virtual void Game_Glacette_Frozen(Glacette*) {}
  virtual void Game_Glacette_ToppingAdded(Glacette*) {}
  virtual void Game_Glacette_SauceAdded(Glacette*) {}
  virtual void Game_Glacette_FruitAdded(Glacette*) {}
  virtual void Game_Glacette_Shook(Glacette*) {}
  virtual void Game_Glacette_TextureAdded(Glacette*, const std::shared_ptr<engine::Texture2D>&) {}
  virtual void Game_Glacette_GlitterAdded(Glacette*, engine::Color) {}
  virtual void Game_Glacette_OrnamentAdded(Glacette*, Ornament) {}
  virtual void Game_Glacette_Melted(Glacette*) {}
  virtual void Game_Glacette_Squashed(Glacette*) {}
  virtual void Game_Glacette_Destroyed(Glacette*) {}
  virtual void Game_Glacette_Delivered(Glacette*) {}
  // The only Game_Glacette hook without a pointer; an override that needs the Glacette has to get
  // it elsewhere.
  virtual void Game_Glacette_CrossedFinishLine() {}
  virtual void Game_Glacette_Sold(Glacette*, int32_t) {}
  virtual void UI_Global_OnClick() {}
  virtual void UI_Global_MoneyCounterUpdated() {}
  virtual void UI_PreGame_OnUpgradeGranted(const UpgradePurchaseTransaction&) {}
  virtual void UI_PreGame_OnMagnetGranted() {}
  virtual void UI_PostGame_OnCoinsMultiplierClicked(int32_t, int32_t) {}
  virtual void UI_PostGame_OnCoinsMultiplierSkipped(int32_t) {}
  virtual void UI_PostGame_OnCoinsMultiplierGranted(int32_t, int32_t) {}
  virtual void UI_PostGame_OnProgressionBoosterClicked(bool) {}
  virtual void UI_PostGame_OnProgressionBoosterSkipped() {}
  virtual void UI_PostGame_OnProgressionBoosterGranted() {}
  virtual void UI_PostGame_ProgressionRewardUnlocked(const ItemInfo&, const std::string&) {}
  virtual void UI_Revive_OnRetry() {}
  virtual void UI_Revive_OnReviveSkipped() {}
  virtual void UI_Revive_OnReviveClaimed() {}
  virtual void UI_Store_OnHandSelected(int32_t) {}
  virtual void UI_Store_OnGlacetteSelected(int32_t) {}
  virtual void UI_Store_OnStoreClicked() {}
  // The item arrives by reference, so an override that needs it after the call should keep a copy
  // rather than its address.
  virtual void UI_Store_OnItemUnlockedWithRV(const ItemInfo&) {}
  virtual void UI_Store_OnRandomItemUnlockedWithRV(const ItemInfo&) {}
  virtual void UI_Store_OnRandomItemUnlockedWithCoins(const ItemInfo&) {}
};

}  // namespace Main::CoreModule
