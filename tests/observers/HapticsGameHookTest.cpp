/*
 * Checks which feedback each hub event produces through the haptics hook, by raising the events of
 * `HubEvents` and reading the static record of played feedbacks. `Start` builds a fresh engine,
 * event objects and hook for a chosen frame time; the fixture calls it once, and the lever test
 * calls it again for each frame rate. Besides the table of feedbacks, the tests cover the stored
 * off switch, the two strengths of the booster click and the gap between the taps of a held lever.
 */
#include "game/observers/HapticsGameHook.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/ServicesFixture.h"
#include "game/core/feedback/HapticsController.h"
#include "observers/HubEvents.h"

namespace {

using namespace observerstest;
using Main::Haptics::HapticsController;
using Main::Haptics::HapticsGameHook;
using platform::haptics::Haptics;

// The hooks that vibrate, with their feedback; the hub's other hooks stay silent.
const std::map<std::string, std::string> Feedbacks = {
    {"Game_Collectables_OnMoldCollected", "SoftImpact"},
    {"Game_Collectables_OnIceCreamConeCollected", "SoftImpact"},
    {"Game_Collectables_OnFlexIcecreamConeCollected", "SoftImpact"},
    {"Game_Collectables_OnFrozenYogurtCollected", "SoftImpact"},
    {"Game_Collectables_OnSundaeCollected", "SoftImpact"},
    {"Game_Collectables_OnCoinCollected", "SoftImpact"},
    {"Game_Collectables_TextureBombCollected", "SoftImpact"},
    {"Game_Collectables_PowerUpCollected", "SoftImpact"},
    {"Game_Interactables_OnButtonPushed", "MediumImpact"},
    {"Game_Interactables_OnLeverPushed", "LightImpact"},
    {"Game_Interactables_OnLeverReachedEnd", "MediumImpact"},
    {"Game_Interactables_OnPinataDestroyed", "MediumImpact"},
    {"Game_Interactables_OnGoldenPinataDestroyed", "MediumImpact"},
    {"Game_Glacette_JuiceAdded", "LightImpact"},
    {"Game_Glacette_Frozen", "LightImpact"},
    {"Game_Glacette_ToppingAdded", "LightImpact"},
    {"Game_Glacette_SauceAdded", "LightImpact"},
    {"Game_Glacette_FruitAdded", "LightImpact"},
    {"Game_Glacette_Shook", "SoftImpact"},
    {"Game_Glacette_TextureAdded", "LightImpact"},
    {"Game_Glacette_GlitterAdded", "SoftImpact"},
    {"Game_Glacette_OrnamentAdded", "SoftImpact"},
    {"Game_Glacette_Melted", "LightImpact"},
    {"Game_Glacette_Squashed", "LightImpact"},
    {"Game_Glacette_Destroyed", "LightImpact"},
    {"Game_Glacette_Delivered", "SoftImpact"},
    {"Game_Glacette_CrossedFinishLine", "MediumImpact"},
    {"UI_Global_OnClick", "LightImpact"},
    {"UI_Global_MoneyCounterUpdated", "Selection"},
    {"UI_PostGame_OnProgressionBoosterClicked", "MediumImpact"},  // the table's stop is a perfect one
};

class HapticsGameHookTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    Start(1.0 / 30.0);
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    // The record is static and outlives the engine, so it is emptied here for the next test.
    Haptics::Reset();
    DataDirTest::TearDown();
  }

  // The old engine goes down first, so a test can call this again with another frame time. The
  // event objects and the hook are game objects of the new run and therefore come after `Init`.
  // The ten frames at the end last 0.33 s at 30 fps and 0.17 s at 60 fps, both longer than the
  // lever's 0.06 s gap.
  void Start(double frameTime) {
    engine::Engine::Shutdown();
    engine::Engine::Init({true, frameTime});
    Haptics::Reset();
    events.Make();
    hook = engine::GameObject::Create("Haptics")->AddComponent<HapticsGameHook>();
    // Past the lever's first gap, so its first push is felt.
    engine::Engine::RunFrames(10);
  }

  /// The feedbacks of the record as "hook:type".
  static std::vector<std::string> Felt() {
    std::vector<std::string> felt;
    for (const auto& f : Haptics::Recorded()) felt.push_back(f.hook + ":" + f.type);
    return felt;
  }

  HubEvents events;
  HapticsGameHook* hook = nullptr;
};

TEST_F(HapticsGameHookTest, EachHookPlaysItsFeedbackAndTheOthersNone) {
  // Counts the table entries that were met. Without it, a misspelled hook name in `Feedbacks`
  // would only be noticed if its event did vibrate.
  std::size_t felt = 0;
  for (const Binding& b : events.Bindings()) {
    // Leaves only the feedback of this one event in the record. No frame runs between the raises,
    // but the lever is pushed just once here, so its gap does not matter.
    Haptics::Reset();
    b.raise();
    const std::string name = HookOf(b.call);
    const auto it = Feedbacks.find(name);
    if (it == Feedbacks.end()) {
      EXPECT_TRUE(Felt().empty()) << name;
      continue;
    }
    EXPECT_EQ(Felt(), std::vector<std::string>{name + ":" + it->second});
    ++felt;
  }
  EXPECT_EQ(felt, Feedbacks.size());  // every vibrating hook was reached
}

TEST_F(HapticsGameHookTest, WithHapticsStoredOffNoHookPlaysAnything) {
  // Switched off after the hook was created, so a hook that is already alive has to respect the
  // change.
  HapticsController::SetHapticsEnabled(false);
  for (const Binding& b : events.Bindings()) b.raise();
  EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST_F(HapticsGameHookTest, ThePerfectStopOfTheBoosterIsFeltHarder) {
  Main::UIModule::ProgressionReward::BoosterClicked(true);
  Main::UIModule::ProgressionReward::BoosterClicked(false);
  EXPECT_EQ(Felt(), (std::vector<std::string>{"UI_PostGame_OnProgressionBoosterClicked:MediumImpact",
                                              "UI_PostGame_OnProgressionBoosterClicked:LightImpact"}));
}

// The lever raises its push every frame it is held; its taps keep a gap of at least 0.06 s of game time.
TEST_F(HapticsGameHookTest, ALeverHeldForOneSecondTapsFifteenTimesAtThirtyAndAtSixtyFramesPerSecond) {
  // At 60 fps three frames last 0.05 s, too short for the gap, and four last 0.067 s, so a tap
  // comes on every fourth frame: 60 / 4 = 15. At 30 fps one frame is 0.033 s and two are 0.067 s:
  // 30 / 2 = 15.
  struct Case {
    int fps;
    int taps;
    int framesBetween;
  };
  for (const Case c : {Case{60, 15, 4}, Case{30, 15, 2}}) {
    Start(1.0 / c.fps);
    std::vector<int> tapFrames;
    for (int frame = 0; frame < c.fps; ++frame) {
      // The record keeps growing through the second, so a push was felt exactly when the size went
      // up during the raise. Game time moves on only afterwards, with `RunFrame`.
      const std::size_t before = Haptics::Recorded().size();
      Main::CoreModule::LeverEmitter::Pushed(0, 0.5f);
      if (Haptics::Recorded().size() > before) tapFrames.push_back(frame);
      engine::Engine::RunFrame();
    }
    ASSERT_EQ(tapFrames.size(), static_cast<std::size_t>(c.taps)) << c.fps << " fps";
    // The count alone would accept uneven taps. This fixes the frames too: 0, 4, 8 up to 56 at 60
    // fps, and 0, 2, 4 up to 28 at 30 fps.
    for (std::size_t i = 0; i < tapFrames.size(); ++i) EXPECT_EQ(tapFrames[i], static_cast<int>(i) * c.framesBetween);
  }
}

}  // namespace
