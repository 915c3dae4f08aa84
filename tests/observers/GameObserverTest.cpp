#include "game/observers/GameObserver.h"

#include <gtest/gtest.h>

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
#include "game/services/AdsHandler.h"
#include "support/EngineFixture.h"

namespace {

using namespace Main::CoreModule;
using namespace Main::UIModule;
using engine::GameObject;

std::string Text(const std::string& s) { return s; }
std::string Text(bool b) { return b ? "true" : "false"; }
std::string Text(int32_t i) { return std::to_string(i); }
std::string Text(float f) {
  std::ostringstream out;
  out << f;
  return out.str();
}
std::string Text(const void* p) {
  std::ostringstream out;
  out << p;
  return out.str();
}
template <class E>
requires std::is_enum_v<E> std::string Text(E e) { return "#" + std::to_string(static_cast<int>(e)); }
std::string Text(const std::shared_ptr<engine::Texture2D>& t) { return Text(t.get()); }
std::string Text(const engine::Color& c) { return Text(c.r) + "/" + Text(c.g) + "/" + Text(c.b) + "/" + Text(c.a); }
std::string Text(const ItemInfo& i) { return Text(i.ItemType) + ":" + Text(i.Value); }
std::string Text(const UpgradePurchaseTransaction& t) {
  return Text(t.UpgradeType) + ":" + Text(t.CoinsCost) + ":" + Text(t.RVWatched);
}

template <class... A>
std::string Call(const char* hook, const A&... args) {
  std::string text;
  for (const std::string& arg : {std::string(), Text(args)...}) text += (text.empty() ? "" : ",") + arg;
  return std::string(hook) + "(" + text + ")";
}

// Every hook writes down its name and arguments, so a test sees which hook an event reached and with what.
class Recorder : public GameObserver {
 public:
  std::vector<std::string> calls;

#define RECORD(...) calls.push_back(Call(__func__ __VA_OPT__(, ) __VA_ARGS__))
 protected:
  void Ads_OnRVClicked(const std::string& p) override { RECORD(p); }
  void Ads_OnRVShow(const std::string& p) override { RECORD(p); }
  void Ads_OnRVShowFailed(const std::string& p) override { RECORD(p); }
  void Ads_OnRVEnded(const std::string& p) override { RECORD(p); }
  void Game_Collectables_OnMoldCollected(CollectableMold* m) override { RECORD(m); }
  void Game_Collectables_OnIceCreamConeCollected(int32_t rank) override { RECORD(rank); }
  void Game_Collectables_OnFlexIcecreamConeCollected(const ColorProfile* p) override { RECORD(p); }
  void Game_Collectables_OnFrozenYogurtCollected(FrozenYogurt y) override { RECORD(y); }
  void Game_Collectables_OnSundaeCollected(CollectableSundae* s) override { RECORD(s); }
  void Game_Collectables_OnCoinCollected() override { RECORD(); }
  void Game_Collectables_TextureBombCollected() override { RECORD(); }
  void Game_Collectables_PowerUpCollected(PowerUp p) override { RECORD(p); }
  void Game_Global_GameStateUpdated(GameState s) override { RECORD(s); }
  void Game_Interactables_OnButtonPushed(int32_t c) override { RECORD(c); }
  void Game_Interactables_OnLeverPushed(int32_t c, float o) override { RECORD(c, o); }
  void Game_Interactables_OnLeverReachedEnd() override { RECORD(); }
  void Game_Interactables_OnPinataDestroyed() override { RECORD(); }
  void Game_Interactables_OnGoldenPinataDestroyed() override { RECORD(); }
  void Game_Glacette_JuiceAdded(Glacette* g) override { RECORD(g); }
  void Game_Glacette_Frozen(Glacette* g) override { RECORD(g); }
  void Game_Glacette_ToppingAdded(Glacette* g) override { RECORD(g); }
  void Game_Glacette_SauceAdded(Glacette* g) override { RECORD(g); }
  void Game_Glacette_FruitAdded(Glacette* g) override { RECORD(g); }
  void Game_Glacette_Shook(Glacette* g) override { RECORD(g); }
  void Game_Glacette_TextureAdded(Glacette* g, const std::shared_ptr<engine::Texture2D>& t) override { RECORD(g, t); }
  void Game_Glacette_GlitterAdded(Glacette* g, engine::Color c) override { RECORD(g, c); }
  void Game_Glacette_OrnamentAdded(Glacette* g, Ornament o) override { RECORD(g, o); }
  void Game_Glacette_Melted(Glacette* g) override { RECORD(g); }
  void Game_Glacette_Squashed(Glacette* g) override { RECORD(g); }
  void Game_Glacette_Destroyed(Glacette* g) override { RECORD(g); }
  void Game_Glacette_Delivered(Glacette* g) override { RECORD(g); }
  void Game_Glacette_CrossedFinishLine() override { RECORD(); }
  void Game_Glacette_Sold(Glacette* g, int32_t m) override { RECORD(g, m); }
  void UI_Global_OnClick() override { RECORD(); }
  void UI_Global_MoneyCounterUpdated() override { RECORD(); }
  void UI_PreGame_OnUpgradeGranted(const UpgradePurchaseTransaction& t) override { RECORD(t); }
  void UI_PreGame_OnMagnetGranted() override { RECORD(); }
  void UI_PostGame_OnCoinsMultiplierClicked(int32_t m, int32_t c) override { RECORD(m, c); }
  void UI_PostGame_OnCoinsMultiplierSkipped(int32_t c) override { RECORD(c); }
  void UI_PostGame_OnCoinsMultiplierGranted(int32_t m, int32_t c) override { RECORD(m, c); }
  void UI_PostGame_OnProgressionBoosterClicked(bool p) override { RECORD(p); }
  void UI_PostGame_OnProgressionBoosterSkipped() override { RECORD(); }
  void UI_PostGame_OnProgressionBoosterGranted() override { RECORD(); }
  void UI_PostGame_ProgressionRewardUnlocked(const ItemInfo& i, const std::string& s) override { RECORD(i, s); }
  void UI_Revive_OnRetry() override { RECORD(); }
  void UI_Revive_OnReviveSkipped() override { RECORD(); }
  void UI_Revive_OnReviveClaimed() override { RECORD(); }
  void UI_Store_OnHandSelected(int32_t id) override { RECORD(id); }
  void UI_Store_OnGlacetteSelected(int32_t id) override { RECORD(id); }
  void UI_Store_OnStoreClicked() override { RECORD(); }
  void UI_Store_OnItemUnlockedWithRV(const ItemInfo& i) override { RECORD(i); }
  void UI_Store_OnRandomItemUnlockedWithRV(const ItemInfo& i) override { RECORD(i); }
  void UI_Store_OnRandomItemUnlockedWithCoins(const ItemInfo& i) override { RECORD(i); }
#undef RECORD
};

struct Binding {
  std::function<void()> raise;
  std::string hook;  // what the recorder writes down
};

class GameObserverTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mold = GameObject::Create("Mold")->AddComponent<CollectableMold>();
    sundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
    glacette = GameObject::Create("Glacette")->AddComponent<Glacette>();
  }

  // Objects only for their addresses: the hub passes them on and never reads them.
  CollectableMold* mold = nullptr;
  CollectableSundae* sundae = nullptr;
  Glacette* glacette = nullptr;
  ColorProfile profile;
  std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(2, 2);

  std::vector<Binding> Bindings() {
    const std::string g = Text(glacette);
    const ItemInfo hand{ItemType::Hand, 3};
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
    };
  }

  static void ExpectEachEventReachesItsHookOnce(Recorder& r, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings) {
      r.calls.clear();
      b.raise();
      EXPECT_EQ(r.calls, std::vector<std::string>{b.hook});
    }
  }
};

TEST_F(GameObserverTest, EveryEventReachesItsOwnHookWithItsArgumentsOnlyWhileEnabled) {
  auto* r = GameObject::Create("Hub")->AddComponent<Recorder>();
  const std::vector<Binding> bindings = Bindings();
  ExpectEachEventReachesItsHookOnce(*r, bindings);

  // Off and on again: still exactly one subscription per event.
  r->SetEnabled(false);
  r->calls.clear();
  for (const Binding& b : bindings) b.raise();
  EXPECT_TRUE(r->calls.empty());
  r->SetEnabled(true);
  ExpectEachEventReachesItsHookOnce(*r, bindings);
}

TEST_F(GameObserverTest, ObserversHearInTheOrderTheyWereEnabledAndEachRemovesOnlyItsOwn) {
  std::vector<std::string> order;
  struct Named : Recorder {
    std::vector<std::string>* order = nullptr;
    std::string name;
    void UI_Global_OnClick() override { order->push_back(name); }
  };
  auto* first = GameObject::Create("First")->AddComponent<Named>();
  auto* second = GameObject::Create("Second")->AddComponent<Named>();
  first->order = second->order = &order;
  first->name = "first";
  second->name = "second";

  ClickableElement::OnClick();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  first->SetEnabled(false);
  first->SetEnabled(true);
  order.clear();
  ClickableElement::OnClick();
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));

  second->SetEnabled(false);
  order.clear();
  first->calls.clear();
  second->calls.clear();
  const std::vector<Binding> bindings = Bindings();
  for (const Binding& b : bindings) b.raise();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_TRUE(second->calls.empty());
  EXPECT_EQ(first->calls.size(), bindings.size() - 1);  // its click went to the override above
}

}  // namespace
