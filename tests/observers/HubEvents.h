/*
 * Lets the observer tests compare hook calls as plain text. The `Text` overloads turn each kind of
 * argument into a string, `Call` joins them behind a hook name, and `HookOf` cuts that name out
 * again. `HubEvents` holds the objects the events carry and hands out one `Binding` per event,
 * whose expected text follows the same format as `Call`. `Make` has to run before `Bindings`,
 * because the addresses of the objects become part of the expected texts.
 */
#pragma once
// Every event the hub hears, each with a raise and the call it must turn into: "Hook(arguments)".

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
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

namespace observerstest {

using namespace Main::CoreModule;
using namespace Main::UIModule;

// A new overload belongs above `Call`. That template looks names up where it is defined, and for
// built-in, std or engine types a later overload in this namespace would not be found.
inline std::string Text(const std::string& s) { return s; }
// Without this overload a bool would be promoted to int and written as 1 or 0.
inline std::string Text(bool b) { return b ? "true" : "false"; }
inline std::string Text(int32_t i) { return std::to_string(i); }
// A stream writes 0.25 as "0.25", while `std::to_string` would give "0.250000" and not match the
// short texts in the table.
inline std::string Text(float f) {
  std::ostringstream out;
  out << f;
  return out.str();
}
// Takes pointers to any object type, since the language prefers this conversion to the one to
// bool. A C string would land here too and come out as an address, so text has to be passed as a
// `std::string`.
inline std::string Text(const void* p) {
  std::ostringstream out;
  out << p;
  return out.str();
}
// The "#" keeps an enum apart from a plain number: value 2 gives "#2", while the integer 2 gives
// "2". Scoped enums need this overload, as they do not convert to int by themselves.
template <class E>
requires std::is_enum_v<E>
inline std::string Text(E e) { return "#" + std::to_string(static_cast<int>(e)); }
// Uses the held address, so two shared pointers to the same texture give the same text.
inline std::string Text(const std::shared_ptr<engine::Texture2D>& t) { return Text(t.get()); }
inline std::string Text(const engine::Color& c) {
  return Text(c.r) + "/" + Text(c.g) + "/" + Text(c.b) + "/" + Text(c.a);
}
// Kind and value with a colon between them, as in "#1:3". The comma stays reserved for separating
// the arguments of a call.
inline std::string Text(const ItemInfo& i) { return Text(i.ItemType) + ":" + Text(i.Value); }
inline std::string Text(const UpgradePurchaseTransaction& t) {
  return Text(t.UpgradeType) + ":" + Text(t.CoinsCost) + ":" + Text(t.RVWatched);
}

/// A call as a test observer writes it down: "Hook(arguments)".
template <class... A>
std::string Call(const char* hook, const A&... args) {
  std::string text;
  // The empty string at the front gives the list a type even when there are no arguments, and it
  // adds nothing to the text. A comma is added only once `text` holds something: 5 and 0.25 go
  // from "" to "5" to "5,0.25".
  for (const std::string& arg : {std::string(), Text(args)...}) text += (text.empty() ? "" : ",") + arg;
  return std::string(hook) + "(" + text + ")";
}

/// The name of the hook a call was made to.
inline std::string HookOf(const std::string& call) { return call.substr(0, call.find('(')); }

// `raise` fires the static event, so every observer subscribed at that moment hears it, not just
// the one under test.
struct Binding {
  std::function<void()> raise;
  std::string call;  // "Hook(arguments)"
};

/// The objects whose addresses the events carry; made once the engine is up.
class HubEvents {
 public:
  // Each call creates new objects and overwrites the pointers. Bindings taken earlier would then
  // raise with the new addresses but still expect the old ones, so they have to be fetched again.
  void Make() {
    mold = engine::GameObject::Create("Mold")->AddComponent<CollectableMold>();
    sundae = engine::GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
    glacette = engine::GameObject::Create("Glacette")->AddComponent<Glacette>();
  }

  // Only their addresses count: the hub passes them on and never reads them.
  CollectableMold* mold = nullptr;
  CollectableSundae* sundae = nullptr;
  Glacette* glacette = nullptr;
  // Lives inside this object, so its address holds for as long as the `HubEvents` does and needs
  // no engine object behind it.
  ColorProfile profile;
  std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(2, 2);

  // The expected texts are fixed when this runs, but the lambdas that capture by reference reach
  // the members through this object when they are raised. The `HubEvents` must therefore outlive
  // the returned bindings.
  std::vector<Binding> Bindings() {
    const std::string g = Text(glacette);
    // A local, so the lambda that raises `RewardUnlocked` captures it by copy; a reference would
    // dangle once this method returns.
    const ItemInfo hand{ItemType::Hand, 3};
    // Most enum arguments are expected as literal numbers, such as "#2" for `GameState::Win`, so
    // renumbering one of those enums breaks its row. `UpgradeType` goes through `Text` instead and
    // follows its enum. A new hub event needs a row here, an override in `Recorder` and a higher
    // hook count in the observer test.
    return {
        {[] { AdsHandler::LabeledRVClicked("Revive"); }, "Ads_OnRVClicked(Revive)"},
        {[] { AdsHandler::LabeledRVShow("Magnet"); }, "Ads_OnRVShow(Magnet)"},
        {[] { AdsHandler::LabeledRVShowFailed("Store"); }, "Ads_OnRVShowFailed(Store)"},
        {[] { AdsHandler::LabeledRVEnded("Multiplier"); }, "Ads_OnRVEnded(Multiplier)"},
        {[&] { CollectableMold::Collected(mold); }, "Game_Collectables_OnMoldCollected(" + Text(mold) + ")"},
        {[] { CollectableIceCreamCone::Collected(4); }, "Game_Collectables_OnIceCreamConeCollected(4)"},
        {[&] { CollectableFlexIceCreamCone::Collected(&profile); },
         "Game_Collectables_OnFlexIcecreamConeCollected(" + Text(&profile) + ")"},
        {[] { CollectableFrozenYogurt::Collected(FrozenYogurt::Mangoes); },
         "Game_Collectables_OnFrozenYogurtCollected(#2)"},
        {[&] { CollectableSundae::Collected(sundae); }, "Game_Collectables_OnSundaeCollected(" + Text(sundae) + ")"},
        {[] { CollectableCoin::Collected(); }, "Game_Collectables_OnCoinCollected()"},
        {[] { TextureBombSpawner::Collected(); }, "Game_Collectables_TextureBombCollected()"},
        {[] { PowerUpDispenser::PowerUpCollected(PowerUp::Shield); }, "Game_Collectables_PowerUpCollected(#2)"},
        {[] { GameController::StateUpdated(GameState::Win); }, "Game_Global_GameStateUpdated(#2)"},
        {[] { TriggerButton::Pushed(7); }, "Game_Interactables_OnButtonPushed(7)"},
        {[] { LeverEmitter::Pushed(5, 0.25f); }, "Game_Interactables_OnLeverPushed(5,0.25)"},
        {[] { LeverEmitter::ReachedEnd(); }, "Game_Interactables_OnLeverReachedEnd()"},
        {[] { Pinata::Destroyed(); }, "Game_Interactables_OnPinataDestroyed()"},
        {[] { GoldenPinata::Destroyed(); }, "Game_Interactables_OnGoldenPinataDestroyed()"},
        {[&] { Glacette::JuiceAdded(glacette); }, "Game_Glacette_JuiceAdded(" + g + ")"},
        {[&] { Glacette::Frozen(glacette); }, "Game_Glacette_Frozen(" + g + ")"},
        {[&] { Glacette::ToppingAdded(glacette); }, "Game_Glacette_ToppingAdded(" + g + ")"},
        {[&] { Glacette::SauceAdded(glacette); }, "Game_Glacette_SauceAdded(" + g + ")"},
        {[&] { Glacette::FruitAdded(glacette); }, "Game_Glacette_FruitAdded(" + g + ")"},
        {[&] { Glacette::Shook(glacette); }, "Game_Glacette_Shook(" + g + ")"},
        {[&] { Glacette::BombTextureAdded(glacette, texture); },
         "Game_Glacette_TextureAdded(" + g + "," + Text(texture) + ")"},
        {[&] { Glacette::GlitterAdded(glacette, engine::Color(1.0f, 0.5f, 0.25f, 1.0f)); },
         "Game_Glacette_GlitterAdded(" + g + ",1/0.5/0.25/1)"},
        {[&] { Glacette::OrnamentAdded(glacette, Ornament::HardCandy); }, "Game_Glacette_OrnamentAdded(" + g + ",#4)"},
        {[&] { Glacette::Melted(glacette); }, "Game_Glacette_Melted(" + g + ")"},
        {[&] { Glacette::Squashed(glacette); }, "Game_Glacette_Squashed(" + g + ")"},
        {[&] { Glacette::Destroyed(glacette); }, "Game_Glacette_Destroyed(" + g + ")"},
        {[&] { Glacette::Delivered(glacette); }, "Game_Glacette_Delivered(" + g + ")"},
        {[] { Player::GlacetteCrossedFinishLine(); }, "Game_Glacette_CrossedFinishLine()"},
        {[&] { Player::GlacetteSold(glacette, 3); }, "Game_Glacette_Sold(" + g + ",3)"},
        {[] { ClickableElement::OnClick(); }, "UI_Global_OnClick()"},
        {[] { Money::MoneyCounterUpdated(); }, "UI_Global_MoneyCounterUpdated()"},
        {[] { Upgrades::UpgradeGranted(UpgradePurchaseTransaction(UpgradeType::Shield, 250, true)); },
         "UI_PreGame_OnUpgradeGranted(" + Text(UpgradeType::Shield) + ":250:true)"},
        {[] { PowerUpRVButton::MagnetGranted(); }, "UI_PreGame_OnMagnetGranted()"},
        {[] { AdsSequencer::ClickedMultiplier(4, 120); }, "UI_PostGame_OnCoinsMultiplierClicked(4,120)"},
        {[] { AdsSequencer::ClickedSkip(30); }, "UI_PostGame_OnCoinsMultiplierSkipped(30)"},
        {[] { AdsSequencer::CoinsMultiplierGranted(5, 150); }, "UI_PostGame_OnCoinsMultiplierGranted(5,150)"},
        {[] { ProgressionReward::BoosterClicked(true); }, "UI_PostGame_OnProgressionBoosterClicked(true)"},
        {[] { ProgressionReward::BoosterSkipped(); }, "UI_PostGame_OnProgressionBoosterSkipped()"},
        {[] { ProgressionReward::BoosterGranted(); }, "UI_PostGame_OnProgressionBoosterGranted()"},
        {[=] { RewardObtained::RewardUnlocked(hand, "Progression"); },
         "UI_PostGame_ProgressionRewardUnlocked(#1:3,Progression)"},
        {[] { ReviveMenu::Retry(); }, "UI_Revive_OnRetry()"},
        {[] { ReviveMenu::ReviveSkipped(); }, "UI_Revive_OnReviveSkipped()"},
        {[] { ReviveMenu::ReviveClaimed(); }, "UI_Revive_OnReviveClaimed()"},
        {[] { Store::HandSelected(2); }, "UI_Store_OnHandSelected(2)"},
        {[] { Store::GlacetteSelected(6); }, "UI_Store_OnGlacetteSelected(6)"},
        {[] { Store::Open(); }, "UI_Store_OnStoreClicked()"},
        {[] {
           // The expected "#0:5" is the item kind as a number, then the value. The three unlock
           // events carry the same type, so different values help to tell a mixed-up subscription
           // apart.
           Store::SpecificItemUnlockedWithRV(ItemInfo{ItemType::Glacette, 5});
         },
         "UI_Store_OnItemUnlockedWithRV(#0:5)"},
        {[] {
           Store::RandomItemUnlockedWithRV(ItemInfo{ItemType::Hand, 1});
         },
         "UI_Store_OnRandomItemUnlockedWithRV(#1:1)"},
        {[] {
           // Differs from the row above in the event as well as the item, so a hook wired to the
           // video unlock instead of the coin unlock would stay silent here.
           Store::RandomItemUnlockedWithCoins(ItemInfo{ItemType::Glacette, 8});
         },
         "UI_Store_OnRandomItemUnlockedWithCoins(#0:8)"},
    };
  }
};

}  // namespace observerstest
