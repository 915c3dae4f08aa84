/*
 * Connects the static events of the game, its screens and its ads to the virtual hooks of
 * GameObserver, one event to one hook. The constructor hands each pair to ListenWhileEnabled, and
 * the engine attaches and detaches them with the component, so an event raised while it is
 * disabled reaches no hook. The pointers name virtual methods, so a call lands in the subclass's
 * override even though the subclass is not yet built when they are taken. A hook without a line
 * here compiles but stays silent.
 */
#include "game/observers/GameObserver.h"

#include "game/core/GameController.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/channels/Lever.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/pickups/Pickups.h"
#include "game/entities/pinatas/Pinatas.h"
#include "game/screens/AdsSequencer.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/Money.h"
#include "game/screens/PowerUpRVButton.h"
#include "game/screens/ProgressionReward.h"
#include "game/screens/ReviveMenu.h"
#include "game/screens/RewardObtained.h"
#include "game/screens/Store.h"
#include "game/services/AdsHandler.h"

namespace Main::CoreModule {

using UIModule::AdsSequencer;
using UIModule::ClickableElement;
using UIModule::Money;
using UIModule::PowerUpRVButton;
using UIModule::ProgressionReward;
using UIModule::ReviveMenu;
using UIModule::RewardObtained;
using UIModule::Store;

// The design's order, but for the revive menu's and the store's first events; the engine adds them
// before each enable and removes them after each disable in this same order.
GameObserver::GameObserver() {
  // The four ad events share one signature, a single string, so a wrong pairing among these lines
  // would still compile.
  ListenWhileEnabled(AdsHandler::LabeledRVClicked, &GameObserver::Ads_OnRVClicked);
  ListenWhileEnabled(AdsHandler::LabeledRVShow, &GameObserver::Ads_OnRVShow);
  ListenWhileEnabled(AdsHandler::LabeledRVShowFailed, &GameObserver::Ads_OnRVShowFailed);
  ListenWhileEnabled(AdsHandler::LabeledRVEnded, &GameObserver::Ads_OnRVEnded);
  // Each kind of collectable has its own event and argument: the mold and the sundae come as
  // pointers, the cone as a number, the flex cone as a colour profile.
  ListenWhileEnabled(CollectableMold::Collected, &GameObserver::Game_Collectables_OnMoldCollected);
  ListenWhileEnabled(CollectableIceCreamCone::Collected, &GameObserver::Game_Collectables_OnIceCreamConeCollected);
  ListenWhileEnabled(CollectableFlexIceCreamCone::Collected,
                     &GameObserver::Game_Collectables_OnFlexIcecreamConeCollected);
  ListenWhileEnabled(CollectableFrozenYogurt::Collected, &GameObserver::Game_Collectables_OnFrozenYogurtCollected);
  ListenWhileEnabled(CollectableSundae::Collected, &GameObserver::Game_Collectables_OnSundaeCollected);
  // A coin passes nothing, so a subclass that needs a total has to count the calls itself.
  ListenWhileEnabled(CollectableCoin::Collected, &GameObserver::Game_Collectables_OnCoinCollected);
  ListenWhileEnabled(TextureBombSpawner::Collected, &GameObserver::Game_Collectables_TextureBombCollected);
  ListenWhileEnabled(PowerUpDispenser::PowerUpCollected, &GameObserver::Game_Collectables_PowerUpCollected);
  // State updates share this one hook; a subclass tells them apart by the value passed.
  ListenWhileEnabled(GameController::StateUpdated, &GameObserver::Game_Global_GameStateUpdated);
  ListenWhileEnabled(TriggerButton::Pushed, &GameObserver::Game_Interactables_OnButtonPushed);
  // The push passes a number and a float, while reaching the end passes nothing.
  ListenWhileEnabled(LeverEmitter::Pushed, &GameObserver::Game_Interactables_OnLeverPushed);
  ListenWhileEnabled(LeverEmitter::ReachedEnd, &GameObserver::Game_Interactables_OnLeverReachedEnd);
  ListenWhileEnabled(Pinata::Destroyed, &GameObserver::Game_Interactables_OnPinataDestroyed);
  ListenWhileEnabled(GoldenPinata::Destroyed, &GameObserver::Game_Interactables_OnGoldenPinataDestroyed);
  // From here to Delivered the events belong to Glacette and pass its pointer first, so one
  // subclass can follow several of them.
  ListenWhileEnabled(Glacette::JuiceAdded, &GameObserver::Game_Glacette_JuiceAdded);
  ListenWhileEnabled(Glacette::Frozen, &GameObserver::Game_Glacette_Frozen);
  ListenWhileEnabled(Glacette::ToppingAdded, &GameObserver::Game_Glacette_ToppingAdded);
  ListenWhileEnabled(Glacette::SauceAdded, &GameObserver::Game_Glacette_SauceAdded);
  ListenWhileEnabled(Glacette::FruitAdded, &GameObserver::Game_Glacette_FruitAdded);
  ListenWhileEnabled(Glacette::Shook, &GameObserver::Game_Glacette_Shook);
  // The names differ here: BombTextureAdded arrives as TextureAdded, with the texture after the
  // Glacette.
  ListenWhileEnabled(Glacette::BombTextureAdded, &GameObserver::Game_Glacette_TextureAdded);
  ListenWhileEnabled(Glacette::GlitterAdded, &GameObserver::Game_Glacette_GlitterAdded);
  ListenWhileEnabled(Glacette::OrnamentAdded, &GameObserver::Game_Glacette_OrnamentAdded);
  ListenWhileEnabled(Glacette::Melted, &GameObserver::Game_Glacette_Melted);
  ListenWhileEnabled(Glacette::Squashed, &GameObserver::Game_Glacette_Squashed);
  ListenWhileEnabled(Glacette::Destroyed, &GameObserver::Game_Glacette_Destroyed);
  ListenWhileEnabled(Glacette::Delivered, &GameObserver::Game_Glacette_Delivered);
  // This event and the next come from Player, not from Glacette: crossing the line passes nothing,
  // the sale passes the Glacette and a number.
  ListenWhileEnabled(Player::GlacetteCrossedFinishLine, &GameObserver::Game_Glacette_CrossedFinishLine);
  ListenWhileEnabled(Player::GlacetteSold, &GameObserver::Game_Glacette_Sold);
  // One event serves the whole class and has no argument, so the hook cannot tell which element
  // was pressed.
  ListenWhileEnabled(ClickableElement::OnClick, &GameObserver::UI_Global_OnClick);
  ListenWhileEnabled(Money::MoneyCounterUpdated, &GameObserver::UI_Global_MoneyCounterUpdated);
  // An upgrade brings its purchase transaction along, the magnet nothing.
  ListenWhileEnabled(Upgrades::UpgradeGranted, &GameObserver::UI_PreGame_OnUpgradeGranted);
  ListenWhileEnabled(PowerUpRVButton::MagnetGranted, &GameObserver::UI_PreGame_OnMagnetGranted);
  // Click, skip and grant are separate events, so code that must follow the reward itself belongs
  // in the grant hook rather than in the click.
  ListenWhileEnabled(AdsSequencer::ClickedMultiplier, &GameObserver::UI_PostGame_OnCoinsMultiplierClicked);
  ListenWhileEnabled(AdsSequencer::ClickedSkip, &GameObserver::UI_PostGame_OnCoinsMultiplierSkipped);
  ListenWhileEnabled(AdsSequencer::CoinsMultiplierGranted, &GameObserver::UI_PostGame_OnCoinsMultiplierGranted);
  // Of the three booster events only the click passes a value, a bool; skip and grant pass none.
  ListenWhileEnabled(ProgressionReward::BoosterClicked, &GameObserver::UI_PostGame_OnProgressionBoosterClicked);
  ListenWhileEnabled(ProgressionReward::BoosterSkipped, &GameObserver::UI_PostGame_OnProgressionBoosterSkipped);
  ListenWhileEnabled(ProgressionReward::BoosterGranted, &GameObserver::UI_PostGame_OnProgressionBoosterGranted);
  ListenWhileEnabled(RewardObtained::RewardUnlocked, &GameObserver::UI_PostGame_ProgressionRewardUnlocked);
  // None of the three revive events has an argument, so the compiler cannot catch a wrong pairing
  // here.
  ListenWhileEnabled(ReviveMenu::ReviveClaimed, &GameObserver::UI_Revive_OnReviveClaimed);
  ListenWhileEnabled(ReviveMenu::ReviveSkipped, &GameObserver::UI_Revive_OnReviveSkipped);
  ListenWhileEnabled(ReviveMenu::Retry, &GameObserver::UI_Revive_OnRetry);
  // The names differ: Store::Open is what calls OnStoreClicked.
  ListenWhileEnabled(Store::Open, &GameObserver::UI_Store_OnStoreClicked);
  ListenWhileEnabled(Store::GlacetteSelected, &GameObserver::UI_Store_OnGlacetteSelected);
  ListenWhileEnabled(Store::HandSelected, &GameObserver::UI_Store_OnHandSelected);
  // The three unlock events all pass an ItemInfo and differ by hook alone: a specific or a random
  // item, with RV or with coins.
  ListenWhileEnabled(Store::SpecificItemUnlockedWithRV, &GameObserver::UI_Store_OnItemUnlockedWithRV);
  ListenWhileEnabled(Store::RandomItemUnlockedWithRV, &GameObserver::UI_Store_OnRandomItemUnlockedWithRV);
  ListenWhileEnabled(Store::RandomItemUnlockedWithCoins, &GameObserver::UI_Store_OnRandomItemUnlockedWithCoins);
}

}  // namespace Main::CoreModule
