/*
 * Checks that the hub turns each static event into one call of the matching virtual hook, with its
 * arguments intact, and only while the component is enabled. `Recorder` overrides the hooks and
 * writes each call down as text, while `HubEvents` supplies a way to raise each event and the text
 * expected from it. The tests raise the events one by one and compare the two. Since the events
 * are static, several observers share them, so the second test checks their order and that one
 * leaving does not disturb another.
 */
#include "game/observers/GameObserver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "observers/HubEvents.h"
#include "support/EngineFixture.h"

namespace {

using namespace observerstest;
using engine::GameObject;

// Every hook writes down its name and arguments, so a test sees which hook an event reached and with what.
class Recorder : public GameObserver {
 public:
  // Kept in order of arrival and in the format of `Binding::call`, so the two can be compared as
  // strings.
  std::vector<std::string> calls;

// `__func__` is the name of the override itself, so the recorded name follows the method when it
// is renamed. `__VA_OPT__` adds the comma only when there are arguments: a bare `RECORD()` in
// `UI_Revive_OnRetry` gives "UI_Revive_OnRetry()".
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
  // The texture is written as the address its shared pointer holds, so the same object must
  // arrive, not just an equal one.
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

class GameObserverTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Has to follow the base call, because it creates game objects and needs the engine up.
    events.Make();
  }

  static void ExpectEachEventReachesItsHookOnce(Recorder& r, const std::vector<Binding>& bindings) {
    for (const Binding& b : bindings) {
      r.calls.clear();
      b.raise();
      // Comparing the whole list with a single entry catches a missing call, a wrong hook, wrong
      // arguments and a doubled subscription, which would record the same call twice.
      EXPECT_EQ(r.calls, std::vector<std::string>{b.call});
    }
  }

  HubEvents events;
};

TEST_F(GameObserverTest, EveryEventReachesItsOwnHookWithItsArgumentsOnlyWhileEnabled) {
  auto* r = GameObject::Create("Hub")->AddComponent<Recorder>();
  // One table serves all the passes below. Its texts hold the addresses of the objects made in
  // `SetUp`, which stay the same through the test.
  const std::vector<Binding> bindings = events.Bindings();
  ExpectEachEventReachesItsHookOnce(*r, bindings);
  // A set, so two events that reach the same hook count once and leave the total short.
  std::set<std::string> reached;
  for (const Binding& b : bindings) reached.insert(HookOf(b.call));
  EXPECT_EQ(reached.size(), 53u);  // the table misses no hook of the hub

  // Off and on again: still exactly one subscription per event.
  r->SetEnabled(false);
  // The pass above leaves its last call in the list, and the check for silence must not see it.
  r->calls.clear();
  for (const Binding& b : bindings) b.raise();
  EXPECT_TRUE(r->calls.empty());
  r->SetEnabled(true);
  ExpectEachEventReachesItsHookOnce(*r, bindings);
}

TEST_F(GameObserverTest, ObserversHearInTheOrderTheyWereEnabledAndEachRemovesOnlyItsOwn) {
  std::vector<std::string> order;
  // Replaces the click hook once more, this time without `RECORD`: a click adds the observer's
  // name to the shared list and nothing to `calls`.
  struct Named : Recorder {
    std::vector<std::string>* order = nullptr;
    std::string name;
    void UI_Global_OnClick() override { order->push_back(name); }
  };
  auto* first = GameObject::Create("First")->AddComponent<Named>();
  auto* second = GameObject::Create("Second")->AddComponent<Named>();
  // Both observers are already subscribed at this point, and the override follows `order` without
  // a null check. No click may be raised before these pointers are set.
  first->order = second->order = &order;
  first->name = "first";
  second->name = "second";

  ClickableElement::OnClick();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  // Going off and on again puts an observer at the end of the line, so first, second turns into
  // second, first.
  first->SetEnabled(false);
  first->SetEnabled(true);
  order.clear();
  ClickableElement::OnClick();
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));

  // If disabling one observer also removed the other's subscriptions, `first` would miss events in
  // the loop below.
  second->SetEnabled(false);
  order.clear();
  first->calls.clear();
  const std::vector<Binding> bindings = events.Bindings();
  for (const Binding& b : bindings) b.raise();
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_TRUE(second->calls.empty());
  EXPECT_EQ(first->calls.size(), bindings.size() - 1);  // its click went to the override above
}

}  // namespace
