/*
 * Steps a runner through fixed frames and checks the stack of treats it pushes ahead: spacing,
 * steering lag, falls, treats knocked off and picked up again, death, revival, the treat pool and
 * timed power-ups. A test lays its floor, calls MakeRunner, which also fills the pool, and then
 * stacks treats. Treats that are knocked off leave the stack's indices, so tests keep pointers
 * taken before the hit. The later fixtures add a temporary save directory and power-up rings; a
 * ring is attached to the runner, so the runner must exist first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/LogCapture.h"
#include "core/player/RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/entities/base/ItemEvents.h"
#include "game/services/RemoteConfigsTracker.h"

namespace runtest {
namespace {

using engine::Vector3;

Vector3 Pos(const Glacette* g) { return g->transform().position(); }

TEST_F(RunTest, StackSettlesAheadOfTheHandOnTheGround) {
  Floor(-3, 3, -5, 100);
  MakeRunner(5);
  StartRun(5);
  Frames(30);
  ASSERT_EQ(player->GlacettesCount(), 5);
  const Vector3 runner = player->transform().position();
  EXPECT_NEAR(runner.y, 0.1f, 1e-5f);
  // A frame covers 6.6 / 30 = 0.22 units, so the tolerance of 0.05 does not hide a lost frame.
  EXPECT_NEAR(runner.z, 6.6f * engine::Time::time(), 0.05f);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = Pos(player->GetGlacette(i));
    // Treat 0 shares the runner's z and the rest follow at 0.6 spacing, which puts the fifth 2.4
    // units ahead.
    EXPECT_NEAR(p.z - runner.z, 0.6f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(p.x, runner.x, 1e-5f);
    EXPECT_NEAR(p.y, 0.1f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(player->StackEndPosition().z, Pos(player->GetGlacette(4)).z);
}

TEST_F(RunTest, NothingMovesBeforeTheGameStarts) {
  Floor(-3, 3, -5, 100);
  // A controller that has not reached the Game state holds the runner still even though StartRun
  // sets it to Moving. Tests without a controller run at once.
  engine::GameObject::Create("Game")->AddComponent<Main::CoreModule::GameController>();
  MakeRunner(1);
  StartRun(1);
  Frames(10);
  EXPECT_FLOAT_EQ(player->transform().position().z, 0.0f);
}

TEST_F(RunTest, SteeringIsClampedAndEachTreatTrailsWithinItsSwing) {
  Floor(-3, 3, -5, 100);
  MakeRunner(5);
  StartRun(5);
  Frames(20);
  SteerBy(0.01f);  // 0.09 units a frame
  float maxSwing = 0.0f;
  // Sixty frames at 0.09 would move the runner 5.4 units, well past the limit of 2.4, which it
  // meets on the 27th frame. The rest of the loop steers against the limit.
  for (int f = 0; f < 60; ++f) {
    Frames(1);
    for (int i = 1; i < 5; ++i)
      maxSwing = std::max(maxSwing, std::abs(Pos(player->GetGlacette(i)).x - Pos(player->GetGlacette(i - 1)).x));
  }
  EXPECT_FLOAT_EQ(player->transform().position().x, 2.4f);
  // This lower bound is needed because a rigid stack, with no lag at all, would also pass the
  // upper bound below.
  EXPECT_GT(maxSwing, 0.01f) << "the stack should lag while steering";
  EXPECT_LE(maxSwing, 0.25f + 1e-5f);
  SteerBy(0.0f);
  Frames(30);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(Pos(player->GetGlacette(i)).x, 2.4f, 1e-3f) << i;
}

TEST_F(RunTest, TheSameDragGivesTheSamePositions) {
  auto run = [this] {
    Floor(-3, 3, -5, 100);
    MakeRunner(3);
    StartRun(3);
    for (int f = 0; f < 45; ++f) {
      // The sine takes about 21 frames for a full swing, so 45 frames steer both ways about twice.
      SteerBy(0.004f * std::sin(0.3f * static_cast<float>(f)));
      Frames(1);
    }
    std::vector<Vector3> out{player->transform().position()};
    for (int i = 0; i < 3; ++i) out.push_back(Pos(player->GetGlacette(i)));
    return out;
  };
  const std::vector<Vector3> first = run();
  // Resets the scene and the fixed random seed in the middle of the test. The SetUp that follows
  // is matched by the TearDown the framework runs at the end, and the first results survive
  // because they are copies.
  TearDown();
  SetUp();
  const std::vector<Vector3> second = run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

// The runner waits with its second treat over a hole: that treat drops and the ones ahead of it hop off
// the stack.
TEST_F(RunTest, TreatOverAGapFallsAndTheTreatsInFrontHopOff) {
  // With the runner at z = 2.4 the treats stand at 2.4, 3.0, 3.6 and 4.2, and the hole runs from
  // 2.65 to 3.95. The state is not set to Moving, so the stack does not run across the hole.
  WaitOverAGap();
  Glacette* hand = player->GetGlacette(0);
  Glacette* second = player->GetGlacette(1);
  Frames(1);
  ASSERT_TRUE(second->IsFalling());
  EXPECT_FALSE(hand->IsFalling());
  EXPECT_EQ(player->GlacettesCount(), 1);
  for (int i : {2, 3}) {
    // The stack now holds one treat, so GetGlacette no longer reaches these two; the revival list
    // still has the four in the order they were added.
    Glacette* g = player->GlacettesForRevival()[static_cast<size_t>(i)];
    EXPECT_TRUE(g->IsDetached()) << i;
    EXPECT_EQ(g->gameObject().layer(), PhysicsLayers::KnockedOff) << i;
  }
  EXPECT_EQ(second->gameObject().layer(), PhysicsLayers::Stack) << "a removed treat keeps its layer";
  const float fallStart = Pos(second).y;
  Frames(20);
  EXPECT_LT(Pos(second).y, fallStart - 0.5f);
  // The treat stood at z = 3.0 when it began to fall.
  EXPECT_GT(Pos(second).z, 3.0f) << "a falling treat keeps some forward speed";
}

// The treat that drops into the gap keeps the stack layer and passes through the treats it knocked off:
// they must hop their whole hop and lie beyond the gap, not snap back onto the stack over it.
TEST_F(RunTest, TreatsKnockedOffByAFallHopTheirWholeHop) {
  WaitOverAGap();
  // Copied before the first frame, so the pointers remain usable once the stack shrinks.
  const std::vector<Glacette*> stack = player->GlacettesForRevival();
  Frames(1);
  ASSERT_TRUE(stack[1]->IsFalling());
  for (int f = 0; f < 20; ++f) {
    Frames(1);
    SCOPED_TRACE(f);
    // Checked on each frame because a treat that snapped back and fell off again would go
    // unnoticed in a check at the end.
    ASSERT_EQ(player->GlacettesCount(), 1);
    for (int i : {2, 3}) EXPECT_TRUE(stack[static_cast<size_t>(i)]->IsDetached()) << i;
  }
  for (int i : {2, 3}) {
    EXPECT_FALSE(stack[static_cast<size_t>(i)]->IsFalling()) << i;
    // The third treat starts at 3.6, over the hole, so it has to travel at least 0.35 units to lie
    // on the far floor.
    EXPECT_GT(Pos(stack[static_cast<size_t>(i)]).z, 3.95f) << i;
  }
}

// A hit in the middle of a running stack: the treats ahead hop forward, lie on the runway and rejoin
// at the front when the stack reaches them.
TEST_F(RunTest, KnockedOffTreatsRejoinWhenTheStackReachesThem) {
  Floor(-3, 3, -5, 100);
  MakeRunner(5);
  StartRun(5);
  Frames(10);
  std::vector<Glacette*> stack;
  for (int i = 0; i < 5; ++i) stack.push_back(player->GetGlacette(i));
  // The exploded treat is lost for good, while the two ahead of it are merely detached. The stack
  // therefore goes from 5 to 2 and later back to 4, not 5.
  stack[2]->Explode();
  EXPECT_EQ(player->GlacettesCount(), 2);
  EXPECT_TRUE(stack[3]->IsDetached());
  // In 45 frames the stack runs about 9.9 units, far enough to catch up with the treats lying
  // ahead.
  Frames(45);
  EXPECT_EQ(player->GlacettesCount(), 4);
  for (int i : {3, 4}) {
    EXPECT_FALSE(stack[static_cast<size_t>(i)]->IsDetached()) << i;
    EXPECT_EQ(stack[static_cast<size_t>(i)]->gameObject().layer(), PhysicsLayers::Stack) << i;
  }
  EXPECT_TRUE(stack[2]->IsDead());
}

TEST_F(RunTest, RunnerOffTheRunwayDiesAtOnceAndFallsNoFasterThan15) {
  Floor(-3, 3, -5, 6);
  MakeRunner(2);
  StartRun(2);
  std::vector<PlayerState> states;
  Player::StateUpdated.Add(this, [&](PlayerState s) { states.push_back(s); });
  // The floor ends at z = 6, which the runner reaches after about 28 frames; the limit of 60 keeps
  // the test from hanging if it does not fall.
  for (int f = 0; f < 60 && !player->IsFalling(); ++f) Frames(1);
  Player::StateUpdated.Remove(this);
  ASSERT_TRUE(player->IsFalling());
  EXPECT_EQ(player->State(), PlayerState::Dead);
  // A single entry means that death was announced once and no other state came before it.
  EXPECT_EQ(states, std::vector<PlayerState>{PlayerState::Dead});
  EXPECT_EQ(player->GlacettesCount(), 0);
  Frames(90);
  const float before = player->transform().position().y;
  const float zBefore = player->transform().position().z;
  Frames(1);
  // After three seconds of falling the speed has reached its limit, 15 / 30 = 0.5 units in a
  // frame.
  EXPECT_NEAR(before - player->transform().position().y, 15.0f / 30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(player->transform().position().z, zBefore) << "forward speed has run out";
}

TEST_F(RunTest, KillWaitsForAnEmptyStackAndItsGraceTime) {
  Floor(-3, 3, -5, 100);
  MakeRunner(1);
  StartRun(1);
  Frames(2);
  player->Kill();
  EXPECT_EQ(player->State(), PlayerState::Moving) << "a treat in the hand keeps the runner alive";
  player->RemoveAllGlacettes();
  player->Kill();
  EXPECT_EQ(player->State(), PlayerState::Moving) << "inside the grace time";
  // The grace time starts when the stack becomes empty; six frames, or 0.2 s, are enough to pass
  // it.
  Frames(6);
  player->Explode();
  EXPECT_EQ(player->State(), PlayerState::Dead);
}

TEST_F(RunTest, AddsTakePoolTreatsInOrderAndPlaceThemAtTheFront) {
  Floor(-3, 3, -5, 100);
  MakeRunner(3);
  // Three collectables plus one extra make four treats. The three adds below then leave one.
  ASSERT_EQ(pool->Count(), 4);
  EXPECT_EQ(pool->TotalGlacettesGenerated(), 4);
  std::vector<Glacette*> pooled;
  // The order is recorded before a treat is taken, so it can be compared with the stack
  // afterwards.
  for (engine::Transform* child : pool->transform().children())
    pooled.push_back(child->gameObject().GetComponent<Glacette>());
  player->AddSundae();
  EXPECT_EQ(Pos(player->GetGlacette(0)), player->transform().position()) << "an empty stack takes the runner's place";
  player->AddFrozenYogurt(Main::CoreModule::FrozenYogurt::Mangoes);
  // The argument is not the rank itself: 3 gives IceCreamConeRank2.
  player->AddIceCreamCone(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(player->GetGlacette(i), pooled[static_cast<size_t>(i)]) << i;
  // No frame has run yet, so a treat gets its place at the moment it is added: two spacings of 0.6
  // ahead of the runner at z = 0.
  EXPECT_NEAR(Pos(player->GetGlacette(2)).z, 1.2f, 1e-5f);
  EXPECT_EQ(player->GetGlacette(0)->Type(), Main::CoreModule::GlacetteType::Sundae);
  EXPECT_EQ(player->GetGlacette(1)->FrozenYogurt(), Main::CoreModule::FrozenYogurt::Mangoes);
  EXPECT_EQ(player->GetGlacette(2)->Type(), Main::CoreModule::GlacetteType::IceCreamConeRank2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(player->GetGlacette(i)->gameObject().activeSelf());
    EXPECT_EQ(player->GetGlacette(i)->gameObject().layer(), PhysicsLayers::Stack);
    EXPECT_TRUE(player->GetGlacette(i)->IsFrozen());
  }
  EXPECT_EQ(player->GlacettesForRevival().size(), 3u);
  EXPECT_EQ(pool->Count(), 1);
}

TEST_F(RunTest, GrowScalesTheStackAndLaterTreats) {
  Floor(-3, 3, -5, 100);
  MakeRunner(2);
  player->AddSundae();
  const Vector3 start = player->GetGlacette(0)->transform().localScale();
  player->OnPowerUpCollected(Main::CoreModule::PowerUp::Grow);
  player->OnPowerUpCollected(Main::CoreModule::PowerUp::Grow);
  player->AddSundae();
  // Two pickups add up to 1 + 2 × 0.12 = 1.24; multiplying 1.12 by itself would give 1.2544. The
  // second sundae was added after both pickups and must have the same size as the one that grew on
  // the stack.
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(player->GetGlacette(i)->transform().localScale().x, start.x * 1.24f, 1e-5f);
  EXPECT_TRUE(player->ActivePowerUps().empty()) << "grow never takes a slot";
}

TEST_F(RunTest, AnEmptyPoolMakesOneMoreTreatAndSaysSo) {
  Floor(-3, 3, -5, 100);
  // With no collectables the pool holds just one treat, which the first AddSundae uses up. The
  // observer is set after that, so it counts warnings from the second add alone.
  MakeRunner(0);
  player->AddSundae();
  EXPECT_EQ(pool->Count(), 0);
  int warnings = 0;
  engine::Log::SetObserver([&](engine::Log::Level level, std::string_view line) {
    if (level == engine::Log::Level::Warning && line.find("Treat pool") != std::string_view::npos) ++warnings;
  });
  player->AddSundae();
  // The observer refers to a local counter and must be cleared before the test ends.
  engine::Log::SetObserver({});
  EXPECT_EQ(player->GlacettesCount(), 2);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(pool->TotalGlacettesGenerated(), 2);
}

TEST_F(RunTest, PoolCountsOnlyActiveStackables) {
  engine::GameObject* hidden = engine::GameObject::Create("Hidden");
  hidden->AddComponent<Main::CoreModule::CollectableMold>();
  // Hidden before MakeRunner, because the pool counts the level's stackables there: two active
  // ones plus one give 3.
  hidden->SetActive(false);
  MakeRunner(2);
  EXPECT_EQ(pool->Count(), 3);
  for (engine::Transform* child : pool->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(RunTest, RemovingAMiddleTreatKnocksOffEveryTreatInFront) {
  Floor(-3, 3, -5, 100);
  MakeRunner(5);
  StartRun(5);
  Frames(5);
  std::vector<Glacette*> before;
  for (int i = 0; i < 5; ++i) before.push_back(player->GetGlacette(i));
  player->RemoveGlacette(before[2]);
  EXPECT_EQ(player->GlacettesCount(), 2);
  EXPECT_EQ(before[2]->gameObject().layer(), PhysicsLayers::Stack);
  // The removed treat is taken out of the stack without being detached; that state and the
  // KnockedOff layer are for the treats ahead of it.
  EXPECT_FALSE(before[2]->IsDetached());
  for (int i : {3, 4}) {
    EXPECT_TRUE(before[static_cast<size_t>(i)]->IsDetached());
    EXPECT_EQ(before[static_cast<size_t>(i)]->gameObject().layer(), PhysicsLayers::KnockedOff);
  }
  player->RemoveGlacette(before[2]);  // not stacked any more: nothing happens
  EXPECT_EQ(player->GlacettesCount(), 2);
}

TEST_F(RunTest, ReviveStepsBackUpTheTrackAndBringsTheLevelsTreatsBack) {
  Floor(-3, 3, -5, 6);
  MakeRunner(3);
  StartRun(3);
  // Called while the runner is still moving, where it must have no effect.
  player->Revive();
  EXPECT_EQ(player->State(), PlayerState::Moving) << "only a dead runner revives";
  for (int f = 0; f < 60 && player->State() != PlayerState::Dead; ++f) Frames(1);
  ASSERT_EQ(player->State(), PlayerState::Dead);
  // Puts the dead runner at a known z so that the safe zone can be worked out: stepping back 10
  // stops at 0, the first term gives 0 + 1.8 + 8 = 9.8, the second 5 + 8 = 13, and the larger one
  // counts.
  player->transform().SetPosition({0.0f, 0.1f, 5.0f});
  std::vector<PlayerState> states;
  float safeZone = -1.0f;
  Player::StateUpdated.Add(this, [&](PlayerState s) { states.push_back(s); });
  Player::RevivalBegin.Add(this, [&](float z) { safeZone = z; });
  player->Revive();
  EXPECT_TRUE(player->HasRevived());
  EXPECT_FALSE(player->IsFalling());
  EXPECT_FLOAT_EQ(safeZone, 13.0f) << "max(max(5 - 10, 0) + 0.6 * 3 + 8, 5 + 8)";
  for (const Glacette* g : player->GlacettesForRevival()) {
    EXPECT_FALSE(g->IsFalling());
    EXPECT_EQ(g->gameObject().layer(), PhysicsLayers::KnockedOff);
  }
  Frames(30);
  // After one second the runner is back at the start with its three treats, but it still counts as
  // reviving; it starts to move within the next half second.
  EXPECT_NEAR(player->transform().position().z, 0.0f, 1e-4f);
  EXPECT_EQ(player->GlacettesCount(), 3);
  EXPECT_EQ(player->State(), PlayerState::Reviving);
  Frames(15);
  EXPECT_EQ(player->State(), PlayerState::Moving);
  Player::StateUpdated.Remove(this);
  Player::RevivalBegin.Remove(this);
  EXPECT_EQ(states, (std::vector<PlayerState>{PlayerState::Reviving, PlayerState::Moving}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(player->GetGlacette(i)->gameObject().layer(), PhysicsLayers::Stack) << i;
  // After a revive nothing falls any more, even past the end of the runway.
  Frames(90);
  // Ninety frames cover up to 19.8 units, so the runner is well past the floor's end at z = 6.
  EXPECT_GT(player->transform().position().z, 10.0f);
  EXPECT_EQ(player->State(), PlayerState::Moving);
  EXPECT_EQ(player->GlacettesCount(), 3);
}

}  // namespace
}  // namespace runtest

namespace runtest {
namespace {

using Main::CoreModule::PowerUp;
using Main::CoreModule::PowerUpIndicator;

// A run with a fresh data directory, for the save records that the power-ups read.
class SavedRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "glacette-run-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so the buffer must be writable and
    // the final name is read from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    engine::Application::SetDataDirectory(dir);
  }
  void TearDown() override {
    // The scene is torn down while the data directory still exists; the path is reset next and the
    // folder deleted last.
    RunTest::TearDown();
    engine::Application::SetDataDirectory("");
    std::filesystem::remove_all(dir);
  }
  /// A power-up ring above the runner, as its template has.
  PowerUpIndicator* Ring(PowerUp p) {
    auto* ring = engine::GameObject::Create("Ring", &player->transform())->AddComponent<PowerUpIndicator>();
    ring->powerUp = p;
    return ring;
  }
  std::string dir;
};

// The runway ends at z = 6: under the shield the runner runs on past it with its whole stack.
TEST_F(SavedRunTest, NoFallsUnderTheShieldOrAfterARevive) {
  Floor(-3, 3, -5, 6);
  MakeRunner(2);
  player->OnPowerUpCollected(PowerUp::Shield);  // no ring yet: not active
  EXPECT_FALSE(player->IsShieldActive());
  player->shieldTracker = Ring(PowerUp::Shield);
  StartRun(2);
  Main::CoreModule::ItemEvents::PowerUpCollected(PowerUp::Shield);  // as a shield pickup announces it
  ASSERT_TRUE(player->IsShieldActive());
  // Two seconds at 6.6 units a second bring the runner to about z = 13, more than twice as far as
  // the floor reaches.
  Frames(60);
  EXPECT_EQ(player->State(), PlayerState::Moving);
  EXPECT_FALSE(player->IsFalling());
  EXPECT_GT(player->transform().position().z, 12.0f);
  ASSERT_EQ(player->GlacettesCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(player->GetGlacette(i)->IsFalling()) << i;
  for (int f = 0; f < 30 * 5 && player->IsShieldActive(); ++f) Frames(1);
  ASSERT_FALSE(player->IsShieldActive()) << "the shield lasts 5 s without its upgrade";
  // Once the shield is gone the missing floor counts again, and two frames are enough for the
  // runner to fall and die.
  Frames(2);
  EXPECT_EQ(player->State(), PlayerState::Dead) << "without an active shield the runner falls";
}

// A run that starts with the video magnet and a shield upgrade, with both rings on the runner.
class StartPowerUpsTest : public SavedRunTest {
 protected:
  void SetUp() override {
    SavedRunTest::SetUp();
    // These records are written after the base SetUp has set the temporary directory, and before
    // the run starts and reads them.
    Main::CoreModule::PlayerInfo::SetRVMagnetActive(true);
    Main::CoreModule::UpgradesInfo::SetShield(4);
    // The longest run here lasts about 25 s, or some 166 units, so the floor does not end after
    // the shield has expired.
    Floor(-3, 3, -5, 1000);
    MakeRunner(0);
    player->shieldTracker = Ring(PowerUp::Shield);
    player->magnetTracker = Ring(PowerUp::Magnet);
  }
  void TearDown() override {
    // The duration is static and one test shortens it, so it is put back for the tests that
    // follow.
    Main::RemoteConfigsTracker::MagnetDuration = 25;
    SavedRunTest::TearDown();
  }
};

TEST_F(StartPowerUpsTest, VideoMagnetAndShieldUpgradeTakeSlotsInOrderAndMoveDownOnExpiry) {
  // The event is raised directly, without a controller, and is enough to start the run along with
  // its saved power-ups. The magnet is activated first and takes slot 0, the shield slot 1.
  Main::CoreModule::GameController::StateUpdated(Main::CoreModule::GameState::Game);
  EXPECT_EQ(player->State(), PlayerState::Moving);
  EXPECT_FALSE(Main::CoreModule::PlayerInfo::RVMagnetActive()) << "the video magnet is used up";
  EXPECT_EQ(player->ActivePowerUps(), (std::vector<PowerUp>{PowerUp::Magnet, PowerUp::Shield}));
  EXPECT_EQ(player->magnetTracker->position, 0);
  EXPECT_EQ(player->shieldTracker->position, 1);
  EXPECT_TRUE(player->IsShieldActive());
  // Six seconds are 180 frames: the shield still works after 179 and has ended after 181.
  Frames(179);  // 5 + 0.25 × 4 = 6 s
  EXPECT_TRUE(player->IsShieldActive());
  Frames(2);
  EXPECT_FALSE(player->IsShieldActive());
  EXPECT_TRUE(player->IsMagnetActive());
  EXPECT_EQ(player->magnetTracker->position, 0);
  EXPECT_EQ(player->ActivePowerUps(), std::vector<PowerUp>{PowerUp::Magnet});
  // Together with the 181 frames before it this makes 753, just past the 750 frames of 25 s.
  Frames(30 * 19 + 2);
  EXPECT_FALSE(player->IsMagnetActive()) << "25 s from the video offer";
  EXPECT_TRUE(player->ActivePowerUps().empty());
}

TEST_F(StartPowerUpsTest, WhenTheMagnetEndsFirstTheShieldRingMovesDown) {
  Main::RemoteConfigsTracker::MagnetDuration = 2;
  Main::CoreModule::GameController::StateUpdated(Main::CoreModule::GameState::Game);
  // The magnet's two seconds end after 60 frames, while the shield still has about four seconds
  // left and moves from slot 1 to slot 0.
  Frames(61);
  EXPECT_FALSE(player->IsMagnetActive());
  EXPECT_TRUE(player->IsShieldActive());
  EXPECT_EQ(player->shieldTracker->position, 0);
  // A magnet pickup now lasts 15 s and takes the next slot.
  player->OnPowerUpCollected(PowerUp::Magnet);
  EXPECT_EQ(player->magnetTracker->position, 1);
  // A pickup does not use the shortened MagnetDuration: its 15 s are 450 frames, so it is active
  // after 449 and over after 451.
  Frames(30 * 15 - 1);
  EXPECT_TRUE(player->IsMagnetActive());
  Frames(2);
  EXPECT_FALSE(player->IsMagnetActive());
}

}  // namespace
}  // namespace runtest
