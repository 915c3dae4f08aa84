// The end screen's progression panel and its reward window through the frame loop: the level's step
// (more until the first item is completed), the booster's marker and its perfect zone, the full bar's
// window with its gift, claim and give-up paths, and the saved records each path leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/economy/ProgressionRewardUtils.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "game/prefabs/ProgressionPrefabs.h"
#include "game/prefabs/ScreenPrefabs.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/ProgressionReward.h"
#include "game/screens/RVDrivenCanvasGroup.h"
#include "game/screens/RewardObtained.h"
#include "game/services/PromptUI.h"
#include "screens/ScreenDriving.h"
#include "screens/ScreensTestFixture.h"

namespace {

using engine::GameObject;
using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RewardsInfo;
using Main::UIModule::ProgressionReward;
using Main::UIModule::ProgressionRewardState;
using Main::UIModule::RewardObstainedState;
using Main::UIModule::RewardObtained;
using screenstest::AdsHandler;
using screenstest::AdsMode;
using screenstest::MediationSdk;
using screenstest::RunUntil;
using screenstest::Tap;

// The event strings print the item type as a number: this item reads 0:3 and the hand below reads
// 1:2.
const ItemInfo Treat{ItemType::Glacette, 3};
const ItemInfo HandItem{ItemType::Hand, 2};

/// What the progression record holds before a level is won.
struct Saved {
  // Decides the size of the level's step: with 0 items completed a win adds 0.4, with 1 or more it
  // adds 0.2.
  int completed = 0;
  float progress = 0.0f;
  ItemInfo reward = Treat;
};

// Tests boot the services, save a record, win a level and then drive the panel or its window by
// taps. The panel is built directly on a bare canvas, so no level has to be played. Events from
// both panels go into one list, so a single comparison checks which were raised, in what order,
// and that no others were.
class ProgressionRewardTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    Main::Prefabs::RegisterGlacettePrefab();
    Main::Prefabs::RegisterHandPrefabs();
    ProgressionReward::BoosterClicked.Add(
        this, [this](bool perfect) { events.push_back(perfect ? "BoosterClicked(perfect)" : "BoosterClicked"); });
    ProgressionReward::BoosterGranted.Add(this, [this] { events.push_back("BoosterGranted"); });
    ProgressionReward::BoosterSkipped.Add(this, [this] { events.push_back("BoosterSkipped"); });
    // Written as type, value and source, for example "RewardUnlocked(0:3, Gift)", so a test can
    // tell a gift from an item earned by a video.
    RewardObtained::RewardUnlocked.Add(this, [this](ItemInfo item, std::string source) {
      events.push_back("RewardUnlocked(" + std::to_string(static_cast<int>(item.ItemType)) + ":" +
                       std::to_string(item.Value) + ", " + source + ")");
    });
    Main::UIModule::ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  // These events are static and their handlers capture the fixture, so each one added in SetUp
  // must be removed here.
  void TearDown() override {
    ProgressionReward::BoosterClicked.Remove(this);
    ProgressionReward::BoosterGranted.Remove(this);
    ProgressionReward::BoosterSkipped.Remove(this);
    RewardObtained::RewardUnlocked.Remove(this);
    Main::UIModule::ClickableElement::OnClick.Remove(this);
    ScreensTest::TearDown();
  }

  // Call it after BootServices and before WinLevel, as the panel takes its starting point from
  // these three records when it shows.
  static void Save(const Saved& saved) {
    RewardsInfo::SetProgressionItemsCompletedCount(saved.completed);
    RewardsInfo::SetProgressionRewardProgress(saved.progress);
    RewardsInfo::SetProgressionReward(saved.reward);
  }

  /// A fresh end screen holding the panel and its window, as each won level builds it.
  void NewLevel() {
    // The old screen goes at once, so two panels are never alive together. This also ends the old
    // panel and window, so a test must not keep pointers to them across a new level; both members
    // are set again below.
    if (screen) engine::Object::DestroyImmediate(screen);
    screen = GameObject::Create("Screen");
    Main::Services::PromptUI::MakeCanvas(*screen, 10);
    Main::Services::PromptUI::EnsureEventSystem();
    panel = Main::Prefabs::CreateProgressionReward(*screen);
    window = panel->rewardObtained;
    engine::Engine::RunFrame();
  }

  /// Shows the panel on a new level and runs its fill until it waits for the player or its window.
  void WinLevel() {
    // An assertion that fails in here leaves only this helper, so the test goes on to its own
    // checks.
    NewLevel();
    panel->Show();
    // There are two ways out. A bar short of full ends up waiting for the player; a full bar stays
    // in Processing while its window is open, so the state alone would not show that the fill is
    // over.
    ASSERT_TRUE(RunUntil([this] { return panel->State() != ProgressionRewardState::Processing || WindowOpen(); }));
  }

  // Turns seconds into frames at 30 a second, and the added 0.5 rounds to the nearest: 3.2 s gives
  // 96 frames and 0.25 s gives 8.
  static void RunFor(double seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 30.0 + 0.5)); }

  // Looks the button up by its path under the window's content, so the window must have been
  // opened first; before that the content is null.
  static GameObject& ClaimButtonOf(RewardObtained& w) {
    return w.content->transform().Find("Window/ClaimButton")->gameObject();
  }

  /// Lets the marker swing until it has risen to at least `at`, then presses the claim button.
  void StopMarkerAt(float at) {
    ASSERT_EQ(panel->State(), ProgressionRewardState::AwaitingPlayerInput);
    // The marker moves in steps, one a frame, so it stops at `at` or slightly above it. Compare
    // against stoppedAt, not against the requested value.
    ASSERT_TRUE(RunUntil([&] { return panel->RewardProgress() >= at; }));
    // The press lands before the marker's next step, so it stops where the finger came down.
    engine::Canvas::ForceUpdateCanvases();
    engine::InputFeed::TouchDown(0, panel->claimButton->GetComponent<engine::RectTransform>()->ScreenRect().center());
    engine::Engine::RunFrame();
    // Read between press and release, because the click comes with the release and a perfect stop
    // then lifts the progress to the top of the booster window.
    stoppedAt = panel->RewardProgress();
    engine::InputFeed::TouchUp(0);
    engine::Engine::RunFrame();
  }
  /// Runs the booster through its video until the panel is complete or its window opens.
  void FinishBooster() {
    // A booster that leaves the bar short of full ends in Complete. One that fills it opens the
    // window, and the panel is then not complete until that window is done.
    ASSERT_TRUE(RunUntil([this] { return panel->State() == ProgressionRewardState::Complete || WindowOpen(); }));
  }

  // The content is null until the window is first shown, so it is checked before it is asked
  // whether it is active.
  bool WindowOpen() const { return window->content && window->content->activeInHierarchy(); }
  bool Ready(const ItemInfo& item) const {
    const auto ready = PlayerInfo::ItemsReadyToUnlock();
    return std::find(ready.begin(), ready.end(), item) != ready.end();
  }

  // Plain pointers into the scene: panel and window live under screen and go with it when NewLevel
  // destroys it.
  GameObject* screen = nullptr;
  ProgressionReward* panel = nullptr;
  RewardObtained* window = nullptr;
  float stoppedAt = 0.0f;
  std::vector<std::string> events;
  int clicks = 0;
};

// ---- the level's step

TEST_F(ProgressionRewardTest, AWonLevelAddsItsStepAndOpensTheBoosterWindowAboveIt) {
  struct Case {
    const char* name;
    Saved saved;
    float bar;  // the bar after the level's step: the booster window's bottom
    float top;
    const char* label;
  };
  // The booster window reaches 0.4 above the bar and is capped at 1. From 0.4 on the first item
  // the step gives 0.8, and 0.8 + 0.4 is cut to 1.0; with one item completed the same 0.4 only
  // rises to 0.6, which leaves room for the full 0.4.
  const std::vector<Case> cases = {
      {"first item, from nothing", {0, 0.0f}, 0.4f, 0.8f, "40%"},
      {"first item, halfway", {0, 0.4f}, 0.8f, 1.0f, "80%"},
      {"after the first item", {1, 0.4f}, 0.6f, 1.0f, "60%"},
      {"many items later", {5, 0.2f}, 0.4f, 0.8f, "40%"},
  };
  BootServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Save(c.saved);
    WinLevel();
    EXPECT_EQ(panel->State(), ProgressionRewardState::AwaitingPlayerInput);
    EXPECT_FLOAT_EQ(panel->RewardMinimumProgress(), c.bar);
    EXPECT_FLOAT_EQ(panel->RewardMaximumProgress(), c.top);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), c.bar);
    EXPECT_TRUE(ScreensTest::Shows(panel->claimButton));
    EXPECT_TRUE(ScreensTest::Shows(panel->passButton));
    EXPECT_TRUE(ScreensTest::Shows(&panel->topLineRectTransform->gameObject()));
    // The step is already on the bar, but the record still holds the old value until the player
    // chooses.
    EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), c.saved.progress) << "nothing saved before a choice";
    Tap(*panel->passButton);
    EXPECT_EQ(panel->State(), ProgressionRewardState::Complete);
    // Passing saves the bar with the level's step and nothing from the booster.
    EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), c.bar);
    EXPECT_EQ(panel->progressTextMesh->text(), c.label);
    EXPECT_FALSE(ScreensTest::Shows(&panel->topLineRectTransform->gameObject()));
    EXPECT_FALSE(panel->extraProgressImage->enabled());
    EXPECT_EQ(events, std::vector<std::string>{"BoosterSkipped"});
    events.clear();
  }
}

TEST_F(ProgressionRewardTest, PassingEveryTimeFillsTheBarOnTheThirdLevelAfterTheFirstItem) {
  BootServices();
  // Each pass adds 0.2, so the bar goes 0.4, 0.6, 0.8 and is full on the third win. Every win
  // builds a new panel, so the progress travels between them through the saved record alone.
  Save({1, 0.4f});
  const std::vector<const char*> labels = {"60%", "80%"};
  for (const char* label : labels) {
    SCOPED_TRACE(label);
    WinLevel();
    Tap(*panel->passButton);
    EXPECT_EQ(panel->progressTextMesh->text(), label);
  }
  WinLevel();
  EXPECT_TRUE(WindowOpen()) << "the third step fills the bar and offers the item";
  // The panel stays in Processing for as long as its window is open, although the bar has finished
  // filling.
  EXPECT_EQ(panel->State(), ProgressionRewardState::Processing);
  EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), 1.0f);
  // The item is counted and booked as ready to unlock when the window opens, before the player
  // claims it or gives it up.
  EXPECT_EQ(RewardsInfo::ProgressionItemsCompletedCount(), 2);
  EXPECT_TRUE(Ready(Treat));
  EXPECT_FALSE(ScreensTest::Shows(panel->claimButton)) << "a full bar opens no booster";
}

TEST_F(ProgressionRewardTest, AStepPastTheTopClampsToAFullBarWithoutABooster) {
  BootServices();
  // 0.9 plus a step of 0.2 would be 1.1, so this start shows the cap at 1.
  Save({1, 0.9f});
  WinLevel();
  EXPECT_TRUE(WindowOpen());
  EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), 1.0f);
  EXPECT_EQ(panel->progressTextMesh->text(), "100%");
  EXPECT_FALSE(window->SkipRV()) << "a bar filled by the level's own step is never a gift";
  EXPECT_TRUE(ScreensTest::Shows(window->rvContentObject));
  EXPECT_FALSE(ScreensTest::Shows(window->noRvContentObject));
  // The one gift is not used up here, so a later bar filled by the booster can still have it.
  EXPECT_FALSE(RewardsInfo::AwardedFreeRewardPostProgressionRV());
  // Called directly, as the give-up button takes a while to appear. The panel completes within the
  // following frame.
  window->LoseIt();
  engine::Engine::RunFrame();
  EXPECT_EQ(panel->State(), ProgressionRewardState::Complete);
}

TEST_F(ProgressionRewardTest, ATargetNoLongerUnlockableIsReplacedAndItsProgressReset) {
  struct Case {
    const char* name;
    std::function<void()> invalidate;
  };
  const std::vector<Case> cases = {
      {"bought in the store",
       [] {
         // Item 0 stays owned and the target joins it, so the saved target has nothing left to
         // unlock.
         PlayerInfo::SetUnlockedGlacettes({0, Treat.Value});
       }},
      {"waiting to be unlocked", [] { PlayerInfo::SetItemsReadyToUnlock({Treat}); }},
  };
  BootServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are cleared of the target before each case, so that the case's own change is the
    // only thing that makes it invalid.
    PlayerInfo::SetUnlockedGlacettes({0});
    PlayerInfo::SetItemsReadyToUnlock({});
    Save({1, 0.6f});
    c.invalidate();
    WinLevel();
    EXPECT_FALSE(panel->Reward() == Treat);
    EXPECT_TRUE(Main::CoreModule::ProgressionRewardUtils::IsRewardValid(panel->Reward()));
    EXPECT_TRUE(RewardsInfo::ProgressionReward() == panel->Reward()) << "the new target is saved";
    // The saved 0.6 belonged to the old target and is dropped, so the bar is 0 + 0.2 and not 0.6 +
    // 0.2.
    EXPECT_FLOAT_EQ(panel->RewardMinimumProgress(), 0.2f) << "the step starts from 0 again";
    // The reset to 0 is saved straight away, while the step of 0.2 still waits for the player's
    // choice.
    EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), 0.0f);
    Tap(*panel->passButton);
  }
}

// ---- the booster

TEST_F(ProgressionRewardTest, TheStoppedMarkerIsKeptForACompletedVideoAndAllOfItNearTheTop) {
  struct Case {
    const char* name;
    float stopAt;
    AdsMode video;
    bool perfect;
    bool granted;
  };
  // From an empty first item the booster window runs from 0.4 to 0.8. A stop at 0.755 is close
  // enough to the top to count as perfect and one at 0.70 is not; each is run with a completed and
  // with a closed video, as the perfect label depends on the stop and the grant on the video.
  const std::vector<Case> cases = {
      {"within the margin, video completed", 0.755f, AdsMode::Complete, true, true},
      {"short of the margin, video completed", 0.70f, AdsMode::Complete, false, true},
      {"short of the margin, video closed early", 0.70f, AdsMode::Close, false, false},
      {"within the margin, video closed early", 0.755f, AdsMode::Close, true, false},
  };
  BootServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Saved again for each case, because a granted booster leaves its progress in the record.
    Save({0, 0.0f});
    WinLevel();
    MediationSdk::Script().shows.push_back(c.video);
    const int clicksBefore = clicks;
    StopMarkerAt(c.stopAt);
    EXPECT_EQ(clicks, clicksBefore + 1);
    EXPECT_EQ(panel->State(), ProgressionRewardState::Processing);
    // The marker itself stopped below the top, so a value of 0.8 after this can only come from the
    // perfect stop being rounded up.
    EXPECT_LT(stoppedAt, 0.8f);
    const float kept = c.perfect ? 0.8f : stoppedAt;
    EXPECT_FLOAT_EQ(panel->RewardProgress(), kept);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), kept) << "the bar jumps to the stopped marker";
    EXPECT_FALSE(ScreensTest::Shows(panel->rvIcon));
    EXPECT_EQ(panel->perfectTextMesh->enabled(), c.perfect);
    FinishBooster();
    EXPECT_EQ(panel->State(), ProgressionRewardState::Complete);
    EXPECT_FALSE(WindowOpen());
    // A closed video costs the whole booster gain: the record and the bar go back to 0.4, the
    // level's own step, even after a perfect stop.
    EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), c.granted ? kept : 0.4f);
    EXPECT_FLOAT_EQ(panel->progressImage->fillAmount(), c.granted ? kept : 0.4f);
    std::vector<std::string> expected = {c.perfect ? "BoosterClicked(perfect)" : "BoosterClicked"};
    // A video closed early raises no skipped event either; that one belongs to the pass button.
    if (c.granted) expected.push_back("BoosterGranted");
    EXPECT_EQ(events, expected);
    events.clear();
    RunFor(1.0);  // the perfect label's pop and fade
    EXPECT_FALSE(panel->perfectTextMesh->enabled());
  }
}

TEST_F(ProgressionRewardTest, TheClaimButtonWaitsForAVideoAndNoVideoKeepsOnlyTheStep) {
  BootServices(AdsMode::None);
  Save({0, 0.0f});
  WinLevel();
  // Gives the group half a second to settle at its dimmed alpha before it is read.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(panel->rvDrivenCanvasGroup->canvasGroup->alpha(), 0.5f) << "dimmed while no video is ready";
  Tap(*panel->claimButton);
  EXPECT_EQ(panel->State(), ProgressionRewardState::AwaitingPlayerInput) << "a press while dimmed does nothing";
  EXPECT_TRUE(events.empty());
  // The dimmed press is dropped before any feedback, so not even the click event is raised.
  EXPECT_EQ(clicks, 0);
}

TEST_F(ProgressionRewardTest, AVideoGoneDuringTheWaitDropsTheBoosterWithoutEitherEvent) {
  BootServices();
  Save({0, 0.0f});
  WinLevel();
  StopMarkerAt(0.6f);
  // Another panel's video takes the loaded one during the 1.2 s wait, and the next is slow to come.
  MediationSdk::Script().loads.push_back({.filled = true, .delay = 10.0});
  // Takes the only loaded video. The ten-second load is queued before this call, so that the
  // replacement cannot arrive within the booster's wait.
  AdsHandler::Instance->ShowRewardedAd("Other");
  FinishBooster();
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"Other"});
  // The marker had stopped at about 0.6, but without a video only the step from 0 to 0.4 is kept.
  EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), 0.4f);
  EXPECT_EQ(events, std::vector<std::string>{"BoosterClicked"});
}

// ---- the full bar's window

TEST_F(ProgressionRewardTest, TheFirstBoosterCompletedItemIsAGiftAndTheNextNeedsAVideo) {
  BootServices();
  // 0.65 plus the step of 0.2 gives 0.85, and the booster window is cut off at 1.0. A stop at
  // 0.955 counts as perfect and is raised to 1.0, so it is the booster that fills the bar, which
  // is what makes the item a gift.
  Save({1, 0.65f});
  WinLevel();
  ASSERT_FLOAT_EQ(panel->RewardMinimumProgress(), 0.85f);
  StopMarkerAt(0.955f);
  FinishBooster();
  ASSERT_TRUE(WindowOpen());
  EXPECT_TRUE(window->SkipRV());
  EXPECT_TRUE(RewardsInfo::AwardedFreeRewardPostProgressionRV()) << "saved as soon as the gift is offered";
  EXPECT_FALSE(ScreensTest::Shows(window->rvContentObject));
  EXPECT_TRUE(ScreensTest::Shows(window->noRvContentObject));
  EXPECT_EQ(window->rewardTextMesh->text(), "NEW GLACETTE\nUNLOCKED!");
  EXPECT_EQ(window->rewardTextMeshOutline->text(), "NEW GLACETTE\nUNLOCKED!");
  EXPECT_EQ(RewardsInfo::ProgressionItemsCompletedCount(), 2);
  EXPECT_TRUE(Ready(Treat));
  // Without a gift the give-up button would show about 2.85 s after opening, so four seconds are
  // enough to prove that it stays away.
  RunFor(4.0);
  EXPECT_FALSE(ScreensTest::Shows(window->passButton)) << "a gift cannot be given up";
  // The booster's own video is already in this list, so the gift is checked against it and not
  // against an empty one.
  const std::vector<std::string> shownBefore = MediationSdk::ShownPlacements();
  Tap(ClaimButtonOf(*window));
  EXPECT_EQ(window->State(), RewardObstainedState::Done);
  ASSERT_TRUE(RunUntil([this] { return panel->State() == ProgressionRewardState::Complete; }));
  EXPECT_EQ(MediationSdk::ShownPlacements(), shownBefore) << "a gift plays no video";
  // The order matters: the panel reports the booster as granted only after the window has closed,
  // so the unlock comes first.
  EXPECT_EQ(events,
            (std::vector<std::string>{"BoosterClicked(perfect)", "RewardUnlocked(0:3, Gift)", "BoosterGranted"}));
  EXPECT_EQ(PlayerInfo::GlacetteID(), Treat.Value);
  EXPECT_FALSE(Ready(Treat));

  events.clear();
  // The services are not booted again, so the mark left by the first gift is still in the save.
  // The bar and the stop are the same as before; only the item and the completed count differ.
  Save({2, 0.65f, HandItem});
  WinLevel();
  StopMarkerAt(0.955f);
  FinishBooster();
  ASSERT_TRUE(WindowOpen());
  EXPECT_FALSE(window->SkipRV()) << "only one gift per save";
  EXPECT_TRUE(ScreensTest::Shows(window->rvContentObject));
  EXPECT_EQ(window->rewardTextMesh->text(), "NEW HAND\nUNLOCKED!");
}

TEST_F(ProgressionRewardTest, TheWindowsClaimAndGiveUpPathsLeaveTheirRecords) {
  struct Case {
    const char* name;
    ItemInfo item;
    AdsMode video;
    bool giveUp;
    const char* unlocked;  // the event, or null
  };
  // The last column is the event expected, and null means the item was not granted. A closed
  // video, a failed one and giving up all leave the same records.
  const std::vector<Case> cases = {
      {"treat claimed for a video", Treat, AdsMode::Complete, false, "RewardUnlocked(0:3, RV)"},
      {"hand claimed for a video", HandItem, AdsMode::Complete, false, "RewardUnlocked(1:2, RV)"},
      {"video closed early", Treat, AdsMode::Close, false, nullptr},
      {"video failed to show", HandItem, AdsMode::Fail, false, nullptr},
      {"given up", Treat, AdsMode::Complete, true, nullptr},
  };
  BootServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left its item owned and equipped, so ownership, equipment and the
    // ready list all go back to item 0 or empty.
    PlayerInfo::SetUnlockedGlacettes({0});
    PlayerInfo::SetUnlockedHands({0});
    PlayerInfo::SetGlacetteID(0);
    PlayerInfo::SetHandID(0);
    PlayerInfo::SetItemsReadyToUnlock({});
    // 0.9 plus 0.2 fills the bar by the step alone, so no booster events mix into the list and the
    // window asks for a video.
    Save({1, 0.9f, c.item});
    WinLevel();
    ASSERT_TRUE(WindowOpen());
    ASSERT_TRUE(Ready(c.item)) << "booked ready to unlock as soon as the bar is full";
    EXPECT_EQ(window->State(), RewardObstainedState::AwaitingInput);
    // Giving up plays no video, so an outcome scripted for it would stay queued for a later show.
    if (!c.giveUp) MediationSdk::Script().shows.push_back(c.video);
    if (c.giveUp) {
      // The button appears after 1.1 + 1.75 = 2.85 s and fades in within another 0.25 s, so at 3.2
      // s it is fully there to be tapped.
      RunFor(3.2);
      Tap(*window->passButton);
    } else {
      RunFor(RewardObtained::PopInDuration);  // a button that grows under the finger misses its release
      Tap(ClaimButtonOf(*window));
    }
    ASSERT_TRUE(RunUntil([this] { return panel->State() == ProgressionRewardState::Complete; }));
    EXPECT_EQ(window->State(), RewardObstainedState::Done);
    const bool granted = c.unlocked != nullptr;
    EXPECT_EQ(events, granted ? std::vector<std::string>{c.unlocked} : std::vector<std::string>{});
    const bool isHand = c.item.ItemType == ItemType::Hand;
    const auto owned = isHand ? PlayerInfo::UnlockedHands() : PlayerInfo::UnlockedGlacettes();
    // Counting, rather than searching, also catches an item added to the owned list twice.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), c.item.Value), granted ? 1 : 0);
    EXPECT_EQ(isHand ? PlayerInfo::HandID() : PlayerInfo::GlacetteID(), granted ? c.item.Value : 0) << "equipped";
    EXPECT_EQ(Ready(c.item), !granted) << "an item not claimed waits in the store";
    // The bar stays full in the record whichever way the window ends.
    EXPECT_FLOAT_EQ(RewardsInfo::ProgressionRewardProgress(), 1.0f);
    events.clear();
  }
}

TEST_F(ProgressionRewardTest, TheGiveUpButtonFadesInAfterThePopIn) {
  BootServices();
  Save({1, 0.9f});
  NewLevel();
  panel->Show();
  ASSERT_TRUE(RunUntil([this] { return WindowOpen(); }));
  const double opened = engine::Time::timeAsDouble();
  ASSERT_TRUE(RunUntil([this] { return ScreensTest::Shows(window->passButton); }));
  // The pop-in's 1.1 s and a further 1.75 s make 2.85 s. The tolerance of 0.05 s is one and a half
  // frames, as the button can only be seen on a frame boundary.
  EXPECT_NEAR(engine::Time::timeAsDouble() - opened, 1.1 + 1.75, 0.05);
  // In its first visible frame the button is still faint, which shows that it fades in and does
  // not simply switch on.
  EXPECT_LT(window->passButtonCanvasGroup->alpha(), 0.5f);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(window->passButtonCanvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(window->windowTransform->localScale().x, 1.0f) << "the pop-in ends at its rest size";
}

TEST_F(ProgressionRewardTest, AClaimWithoutAVideoWaitsDimmed) {
  BootServices(AdsMode::None);
  Save({1, 0.9f});
  WinLevel();
  ASSERT_TRUE(WindowOpen());
  // Waits out the pop-in, so that a tap without effect is due to the missing video and not to a
  // button still growing under the finger.
  RunFor(RewardObtained::PopInDuration);
  EXPECT_FLOAT_EQ(window->rvDrivenCanvasGroup->canvasGroup->alpha(), 0.5f);
  Tap(ClaimButtonOf(*window));
  EXPECT_EQ(window->State(), RewardObstainedState::AwaitingInput);
  // The refused claim leaves the item booked, so it can still be unlocked later.
  EXPECT_TRUE(Ready(Treat));
}

// ---- the level screen

TEST_F(ProgressionRewardTest, TheLevelScreenHoldsBothPanelsHiddenAndUnbuilt) {
  BootServices();
  GameObject* level = Main::Prefabs::CreateLevelScreen();
  engine::Engine::RunFrame();
  // The argument true makes the search include inactive objects; the panel is hidden here and
  // would otherwise be missed.
  auto* found = level->GetComponentInChildren<ProgressionReward>(true);
  ASSERT_NE(found, nullptr);
  ASSERT_NE(found->rewardObtained, nullptr);
  EXPECT_EQ(found->content, nullptr) << "nothing is made before the end screen shows it";
  EXPECT_EQ(found->rewardObtained->content, nullptr);
  EXPECT_EQ(found->State(), ProgressionRewardState::Idle);
}

}  // namespace
