/*
 * Checks how track obstacles hurt treats, move, and switch off after a revive. The tests place
 * prefabs through the shared fixture, then either call the trigger callbacks directly with a
 * collider or step frames and read transforms and flags. Contact tests count damage on a Target
 * double or look at a real treat. Motion tests compare the scene with the obstacles' own time
 * functions, evaluated at the engine clock. The gate tests also sample piston heads frame by
 * frame, turning their upward lifts into a list of slam times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/player/RunFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/IDamageable.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/effects/MultiParticlesHandler.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/obstacles/Obstacles.h"
#include "game/entities/obstacles/SpikesGate.h"
#include "game/prefabs/ObstaclePrefabs.h"
#include "game/prefabs/PickupPrefabs.h"

namespace obstacletest {
namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::Vector3;

const std::string Folder = "Prefabs/Core/Entities/";

// Whatever an obstacle may touch: counts the hits it takes by kind.
class Target : public engine::Behaviour, public IDamageable {
 public:
  void Explode() override { ++explosions; }
  void Melt() override { ++melts; }
  void Squash() override { ++squashes; }
  int explosions = 0, melts = 0, squashes = 0;
};

// The pickup and obstacle prefabs have to be registered before Place can load them by name, so
// SetUp does that after the base fixture is ready. Tests that need a runner call MakeRunner
// themselves.
class ObstacleTest : public runtest::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Main::Prefabs::RegisterPickupPrefabs();
    Main::Prefabs::RegisterObstaclePrefabs();
  }

  // T is looked up on the root of the new instance, so it may be a base type of the component the
  // prefab carries, but not a component that sits on a child.
  template <class T>
  static T* Place(const std::string& name, const Vector3& at = Vector3()) {
    // Placed before it wakes, as the level grid places it.
    return engine::Instantiate(*engine::Resources::LoadPrefab(Folder + name), at, engine::Quaternion::identity)
        ->template GetComponent<T>();
  }
  // The collider is there because the trigger callbacks receive a collider, and the obstacle has
  // to find the damage interface from it.
  static Target* MakeTarget(int layer) {
    GameObject* go = GameObject::Create("Target");
    go->SetLayer(layer);
    go->AddComponent<engine::BoxCollider>();
    return go->AddComponent<Target>();
  }
  // The component's own object must carry a collider, since the result is dereferenced without a
  // check.
  static engine::Collider& ColliderOf(const engine::Component* c) { return *c->GetComponent<engine::Collider>(); }
  // The tracker is created once per runner and only reactivated on later calls, so a test can
  // renew the shield with a new duration. It needs a runner, as the tracker is attached to the
  // player.
  void ShieldOn(float duration = 10.0f) {
    if (!player->shieldTracker) {
      player->shieldTracker = GameObject::Create("ShieldRing", &player->transform())->AddComponent<PowerUpIndicator>();
      player->shieldTracker->powerUp = PowerUp::Shield;
    }
    player->shieldTracker->Activate(duration);
  }
};

// ---- contacts -------------------------------------------------------------------------------------

// Each obstacle hits in its own way; what stays is hit again only while the runner may fail, and
// nothing off the treat layer is hit at all.
TEST_F(ObstacleTest, ObstaclesHitTreatsByTheirDamageOnEnterAndOnStayOnlyWhileTheRunnerMayFail) {
  MakeRunner(0);
  // The member pointer names the counter on Target that this obstacle should raise, which lets one
  // loop check three kinds of damage.
  struct Kind {
    const char* name;
    std::function<engine::Behaviour*()> make;
    int Target::*hits;
  };
  const Kind kinds[] = {
      {"spike", [] { return Place<ObstacleSpike>("spike"); }, &Target::explosions},
      {"flamethrower", [] { return Place<Flamethrower>("flamethrower"); }, &Target::melts},
      {"flamethrower-flipped", [] { return Place<Flamethrower>("flamethrower-flipped"); }, &Target::melts},
      {"flamethrowers-alternating", [] { return Place<AlternatingFlamethrowers>("flamethrowers-alternating"); },
       &Target::melts},
      {"gate piston", [] { return Place<SpikesGate>("spikes-gate")->pistons[2]; }, &Target::squashes},
  };
  // On the Stack layer, entering hits whatever canFail says, while staying hits only with canFail
  // set. The other layers expect 0 even with canFail on, so there it is the layer alone that
  // prevents the hit.
  struct Case {
    int layer;
    bool staying, canFail;
    int hits;
  } cases[] = {
      {PhysicsLayers::Stack, false, true, 1},
      {PhysicsLayers::Stack, false, false, 1},
      {PhysicsLayers::Stack, true, true, 1},
      {PhysicsLayers::Stack, true, false, 0},
      {PhysicsLayers::KnockedOff, false, true, 0},
      {PhysicsLayers::KnockedOff, true, true, 0},
      {0, false, true, 0},
      {PhysicsLayers::Runway, false, true, 0},
  };
  for (const Kind& k : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.name) + " layer " + std::to_string(c.layer) + (c.staying ? " stay" : " enter") +
                   (c.canFail ? " canFail" : ""));
      // A new obstacle and a new target are made for each combination, so the counters start at
      // zero and no earlier contact can affect the result.
      engine::Behaviour* obstacle = k.make();
      Target* target = MakeTarget(c.layer);
      player->canFail = c.canFail;
      if (c.staying) obstacle->OnTriggerStay(ColliderOf(target));
      else obstacle->OnTriggerEnter(ColliderOf(target));
      EXPECT_EQ(target->*k.hits, c.hits);
      EXPECT_EQ(target->explosions + target->melts + target->squashes, c.hits) << "one kind of damage only";
    }
  }
  // Something without the damage interface is simply ignored.
  GameObject* plain = GameObject::Create("Plain");
  plain->SetLayer(PhysicsLayers::Stack);
  Place<ObstacleSpike>("spike")->OnTriggerEnter(*plain->AddComponent<engine::BoxCollider>());
}

// Under the shield a spike spares the treat, breaks where it stood and pays its coin at once; without
// it the treat explodes and the spike waits for the next one.
TEST_F(ObstacleTest, SpikeBreaksIntoItsCoinOnlyUnderTheShield) {
  // The shield pass comes first, so the second pass depends on MakeRunner providing a runner
  // without an active shield.
  for (bool shield : {false, true}) {
    SCOPED_TRACE(shield ? "shield" : "no shield");
    MakeRunner(0);
    if (shield) ShieldOn();
    auto* spike = Place<ObstacleSpike>("spike", {-2.0f, 0.0f, 12.0f});
    // The effect is fetched before the hit because under the shield it is detached from the spike,
    // and it must still be reachable afterwards.
    GameObject* vfx = spike->explosionVFX;
    Glacette* treat = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    size_t coins = 0;
    // The handler holds a reference to the local counter and is registered under that counter's
    // address. It has to be removed before the loop body ends, or a later coin would write to a
    // dead variable.
    CollectableCoin::Collected.Add(&coins, [&coins] { ++coins; });
    spike->OnTriggerEnter(ColliderOf(treat));
    EXPECT_EQ(treat->IsDead(), !shield);
    EXPECT_EQ(spike->gameObject().activeSelf(), !shield);
    EXPECT_EQ(vfx->activeSelf(), shield);
    EXPECT_EQ(vfx->transform().parent() == nullptr, shield);
    // The effect sits half a unit further along z than the spike's origin, so a spike at 12 gives
    // 12.5. The value must hold in both passes, which shows that detaching keeps the world
    // position.
    EXPECT_NEAR(vfx->transform().position().z, 12.5f, 1e-4f) << "shown where the spike stood";
    CollectableCoin::Collected.Remove(&coins);
    EXPECT_EQ(coins, shield ? 1u : 0u);
    EXPECT_EQ(spike->coin->IsCollected(), shield);
    Frames(1);
  }
}

// A treat inside a flame when the shield runs out burns at the next step while the runner may fail.
TEST_F(ObstacleTest, ATreatLeftInAFlameBurnsOnceTheShieldIsGone) {
  // Unlike the contact tests, this one calls no trigger callback itself. The damage has to come
  // from the frames that are run with the treat standing in the flame.
  Floor(-3, 3, -5, 30);
  MakeRunner(0);
  Place<Flamethrower>("flamethrower", {-3.0f, 0.0f, 5.0f});
  Glacette* treat = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
  treat->transform().SetPosition({-1.5f, 0.0f, 5.5f});
  // The same treat goes through both passes, so the one it survives must come first. The flag and
  // the new shield are set with no frame in between, so the treat is never exposed early. At 30
  // frames a second, 2 frames are about 0.07 s, inside the 0.2 s shield, and 10 more bring it to
  // 0.4 s, well past the end.
  for (bool canFail : {false, true}) {
    SCOPED_TRACE(canFail ? "canFail" : "cannot fail");
    player->canFail = canFail;
    ShieldOn(0.2f);
    Frames(2);
    EXPECT_FALSE(treat->IsDead()) << "shielded";
    Frames(10);
    ASSERT_FALSE(player->IsShieldActive());
    EXPECT_EQ(treat->IsDead(), canFail);
  }
}

// ---- revive ---------------------------------------------------------------------------------------

TEST_F(ObstacleTest, ARevivesSafePointSwitchesOffEveryObstacleUpToIt) {
  MakeRunner(0);
  // The limit is inclusive: with the safe point at 40, obstacles at 35 and exactly 40 go off,
  // while one at 40.5 stays on.
  struct Case {
    float z;
    bool off;
  } cases[] = {{35.0f, true}, {40.0f, true}, {40.5f, false}};
  struct Placed {
    ObstacleSpike* spike;
    Flamethrower* flame;
    AlternatingFlamethrowers* pair;
    SpikesGate* gate;
  };
  std::vector<Placed> placed;
  for (const Case& c : cases)
    placed.push_back({Place<ObstacleSpike>("spike", {0.0f, 0.0f, c.z}),
                      Place<Flamethrower>("flamethrower-flipped", {0.0f, 0.0f, c.z}),
                      Place<AlternatingFlamethrowers>("flamethrowers-alternating", {-3.0f, 0.0f, c.z}),
                      Place<SpikesGate>("spikes-gate", {-3.0f, 0.0f, c.z})});
  Player::RevivalBegin(40.0f);
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE("z " + std::to_string(cases[i].z));
    const Placed& p = placed[i];
    const bool off = cases[i].off;
    EXPECT_EQ(p.spike->gameObject().activeSelf(), !off);
    // The alternating pair is also a Flamethrower, so both go through the same checks by way of
    // the base type.
    for (Flamethrower* f : {p.flame, static_cast<Flamethrower*>(p.pair)}) {
      EXPECT_EQ(f->isDisabled, off);
      EXPECT_EQ(f->flamethrowersContent->activeSelf(), !off);
      // Hiding the content is not enough, because the callback is called directly here. A disabled
      // flame has to refuse the hit itself, so melts stays 0.
      Target* target = MakeTarget(PhysicsLayers::Stack);
      f->OnTriggerEnter(ColliderOf(target));
      EXPECT_EQ(target->melts, off ? 0 : 1);
    }
    EXPECT_EQ(p.gate->spikesContent->activeSelf(), !off);
  }
}

// ---- motion ---------------------------------------------------------------------------------------

TEST_F(ObstacleTest, AlternatingFlamesBurnInTurnOnTheGameClock) {
  // The samples sit on both sides of the switches: left burns at 0.7 but not at 0.8, right burns
  // at 2.2 but not at 2.3, and between the turns neither burns. At 4.6 the right side is burning
  // again after its pause.
  struct Case {
    float t;
    bool left, right;
  } cases[] = {{0.0f, true, false}, {0.7f, true, false},  {0.8f, false, false}, {1.6f, false, true},
               {2.2f, false, true}, {2.3f, false, false}, {4.0f, false, false}, {4.6f, false, true}};
  for (const Case& c : cases) {
    const auto [left, right] = AlternatingFlamethrowers::FlamesAt(c.t);
    EXPECT_EQ(left, c.left) << c.t;
    EXPECT_EQ(right, c.right) << c.t;
  }
  // Two pairs follow the same clock: their sides switch together, emission with the volumes.
  auto* a = Place<AlternatingFlamethrowers>("flamethrowers-alternating");
  auto* b = Place<AlternatingFlamethrowers>("flamethrowers-alternating", {0.0f, 0.0f, 20.0f});
  // 100 frames are about 3.3 s, enough to pass through both turns and the gaps after them. The
  // expected state is computed after the frame from the same clock the obstacles read, so a pair
  // keeping a timer of its own would drift and fail.
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    const auto [left, right] = AlternatingFlamethrowers::FlamesAt(engine::Time::time());
    for (auto* f : {a, b}) {
      ASSERT_EQ(f->leftCollider->enabled(), left) << engine::Time::time();
      ASSERT_EQ(f->rightCollider->enabled(), right) << engine::Time::time();
      auto* handler = dynamic_cast<MultiParticlesHandler*>(f->rightPSHandler);
      ASSERT_NE(handler, nullptr);
      for (const auto& ps : handler->particleSystems) ASSERT_EQ(ps->emission().enabled, right);
    }
  }
}

TEST_F(ObstacleTest, RotatorLaysOutAtMostItsMaximumAndTurnsItsWay) {
  // The first flex value picks the direction, with 1 turning negatively and 0 positively. The
  // second is the number of spikes, cut to 4, so {1, 6} packs back as {1, 4} while {0, 2} is
  // unchanged.
  struct Case {
    FlexDataList flex;
    FlexDataList packed;
    float sign;
  } cases[] = {{{1, 6}, {1, 4}, -1.0f}, {{0, 4}, {0, 4}, 1.0f}, {{0, 2}, {0, 2}, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flex[0]) + "," + std::to_string(c.flex[1]));
    auto* ring = Place<SpikesRotator>("spikes-rotator");
    ASSERT_TRUE(ring->UnpackFlexData(c.flex));
    EXPECT_EQ(ring->PackFlexData(), c.packed);
    const int used = c.packed[1];
    for (int i = 0; i < static_cast<int>(ring->spikes.size()); ++i) {
      engine::Transform* spike = ring->spikes[i];
      EXPECT_EQ(spike->gameObject().activeSelf(), i < used) << i;
      if (i >= used) continue;
      // Spikes in use share the circle evenly. With 4 they stand 90 degrees apart, and with 2 they
      // stand at x 1.95 and -1.95. Changing the count therefore moves the spikes as well as hiding
      // the rest.
      const float angle = 2.0f * engine::Mathf::PI / static_cast<float>(used) * static_cast<float>(i);
      EXPECT_NEAR(Vector3::Distance(spike->localPosition(), {1.95f * std::cos(angle), 0.05f, 1.95f * std::sin(angle)}),
                  0.0f, 1e-4f)
          << i;
      // Height is dropped before comparing, since the spikes should face the hub only in the
      // ground plane.
      const Vector3 toHub = (ring->contentTransform->position() - spike->position());
      EXPECT_GT(Vector3::Dot(spike->forward(), Vector3(toHub.x, 0.0f, toHub.z).normalized()), 0.999f) << i;
    }
    const engine::Quaternion before = ring->contentTransform->rotation();
    Frames(3);
    const float turned = (ring->contentTransform->rotation() * engine::Quaternion::Inverse(before)).eulerAngles().y;
    // rotationSpeed is in turns per second, so 3 frames at 30 a second give 36 degrees times the
    // speed. Euler angles may report a backward turn of 36 as 324, and the remainder by 360 below
    // makes the two equal.
    const float expected = c.sign * 3.0f / 30.0f * 360.0f * ring->rotationSpeed;
    EXPECT_NEAR(std::remainder(turned - expected, 360.0f), 0.0f, 0.01f);
  }
}

TEST_F(ObstacleTest, SliderGoesThereAndBackOnTheGameClock) {
  auto* slider = Place<SpikesSlider>("spikes-slider");
  slider->from = -1.0f;
  slider->to = 1.0f;
  // Instantiating has already woken the slider, so Awake is run again by hand for the durations to
  // follow the new end points.
  slider->Awake();
  EXPECT_NEAR(slider->strideDuration, 2.6667f, 1e-3f);
  EXPECT_NEAR(slider->totalDuration, 5.3333f, 1e-3f);
  // Two units in 2.6667 s is 0.75 units a second, and the way back takes as long. At t = 6 a full
  // round of 5.3333 s is over, and the remaining 0.6667 s moves the slider 0.5 from -1 to -0.5.
  struct Case {
    float t, x;
  } cases[] = {{0.0f, -1.0f}, {4.0f / 3.0f, 0.0f},   {8.0f / 3.0f, 1.0f},
               {4.0f, 0.0f},  {16.0f / 3.0f, -1.0f}, {6.0f, -0.5f}};
  for (const Case& c : cases) EXPECT_NEAR(slider->PositionAt(c.t), c.x, 1e-3f) << c.t;
  Frames(10);
  EXPECT_NEAR(slider->spikesContainer->localPosition().x, slider->PositionAt(engine::Time::time()), 1e-4f);
  // Its spikes are the single spike, so they hurt as one.
  EXPECT_GE(slider->GetComponentsInChildren<ObstacleSpike>().size(), 1u);
}

// ---- spikes gate ----------------------------------------------------------------------------------

TEST_F(ObstacleTest, GatePatternsSlamTheirPistonsInOrder) {
  using Steps = std::vector<std::vector<int>>;
  // Wave goes from the edges to the middle and back, and its fourth step repeats {1, 4} so that
  // the next cycle can begin at the edges. A value outside the known patterns gives no steps but
  // still a step time of 1. The comparison is exact, so the order inside a step counts too.
  struct Case {
    SpikesGatePattern pattern;
    float stepTime;
    Steps steps;
  } cases[] = {
      {SpikesGatePattern::EdgeCenterToggle, 1.0f, {{0, 1, 4, 5}, {2, 3}}},
      {SpikesGatePattern::Wave, 0.6f, {{0, 5}, {1, 4}, {2, 3}, {1, 4}}},
      {SpikesGatePattern::ChainLeftToRight, 1.0f, {{0, 1}, {2, 3}, {4, 5}}},
      {SpikesGatePattern::ChainRightToLeft, 1.0f, {{5, 4}, {3, 2}, {1, 0}}},
      {static_cast<SpikesGatePattern>(7), 1.0f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pattern));
    EXPECT_EQ(SpikesGate::PatternSteps(c.pattern, 6), c.steps);
    EXPECT_FLOAT_EQ(SpikesGate::StepTime(c.pattern), c.stepTime);
  }
}

TEST_F(ObstacleTest, PistonStrokeMovesRodHeadAndHitVolume) {
  auto* gate = Place<SpikesGate>("spikes-gate");
  ASSERT_EQ(gate->pistons.size(), 6u);
  // A full stroke is 1.6 units: at t = 1 the head is at -1.6 and the hit volume's centre at 0.5 -
  // 1.6 = -1.1. The slightly negative t is the lift before a slam, which raises the head to +0.16.
  // SlamStarts relies on that positive height.
  for (float t : {0.0f, 0.5f, 1.0f, -0.1f}) {
    SpikesGatePiston* p = gate->pistons[0];
    p->SetPosition(t);
    const float s = 1.6f * t;
    EXPECT_EQ(p->poleTransform->localScale(), Vector3(1.0f, s, 1.0f)) << t;
    EXPECT_EQ(p->spikesTransform->localPosition(), Vector3(0.0f, -s, 0.0f)) << t;
    EXPECT_EQ(p->boxCollider->center(), Vector3(0.0f, 0.5f - s, 0.0f)) << t;
  }
  // Left to right across the track.
  for (size_t i = 1; i < gate->pistons.size(); ++i)
    EXPECT_GT(gate->pistons[i]->transform().position().x, gate->pistons[i - 1]->transform().position().x);
}

// When each piston starts a slam, sampled every frame for `seconds`: a slam begins by lifting its head
// a little above the rest point, which nothing else does.
std::vector<std::vector<float>> SlamStarts(SpikesGate* gate, float seconds, const std::function<void()>& each = {}) {
  std::vector<std::vector<float>> starts(gate->pistons.size());
  // Starting from the current state keeps a head that is already lifted from being counted as a
  // new slam.
  std::vector<bool> lifted;
  for (SpikesGatePiston* p : gate->pistons) lifted.push_back(p->spikesTransform->localPosition().y > 0.0f);
  const float t0 = engine::Time::time();
  while (engine::Time::time() - t0 < seconds) {
    engine::Engine::RunFrames(1);
    // The optional callback runs after the frame and before the heads are sampled, so what it
    // changes is seen in the same sample.
    if (each) each();
    for (size_t i = 0; i < gate->pistons.size(); ++i) {
      const bool up = gate->pistons[i]->spikesTransform->localPosition().y > 0.0f;
      // Only the change from not lifted to lifted is recorded, so a lift lasting several frames
      // counts once. Times are relative to the call, not to the game clock.
      if (up && !lifted[i]) starts[i].push_back(engine::Time::time() - t0);
      lifted[i] = up;
    }
  }
  return starts;
}

// The count is asserted first because the loop indexes got by want's length. A failed assertion
// leaves just this helper, and the calling test goes on. The tolerance of 0.07 is about two frames
// at 30 a second.
void ExpectStarts(const std::vector<float>& got, const std::vector<float>& want, size_t piston) {
  ASSERT_EQ(got.size(), want.size()) << "piston " << piston;
  // A slam leaves its rest one frame after it starts.
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 0.07f) << "piston " << piston;
}

TEST_F(ObstacleTest, WaveGateKeepsItsRhythmUntilTheRunnerIsNearlyThere) {
  MakeRunner(0);
  player->transform().SetPosition({0.0f, 0.1f, 0.0f});
  auto* gate = Place<SpikesGate>("spikes-gate", {-3.0f, 0.0f, 10.0f});
  gate->UnpackFlexData({static_cast<int32_t>(SpikesGatePattern::Wave)});
  const auto starts = SlamStarts(gate, 2.6f);
  // Four steps of 0.6 s make a cycle of 2.4 s. The edge pistons slam at 0 and again at 2.4, their
  // neighbours at 0.6 and 1.8 on the way in and out, and the middle two once at 1.2. The 2.6 s
  // window ends before the next step at 3.0.
  const std::vector<std::vector<float>> want = {{0.0f, 2.4f}, {0.6f, 1.8f}, {1.2f}, {1.2f}, {0.6f, 1.8f}, {0.0f, 2.4f}};
  for (size_t i = 0; i < want.size(); ++i) ExpectStarts(starts[i], want[i], i);

  // Once the runner is within 0.4 of the gate no step slams, but a started slam comes down and back.
  player->transform().SetPosition({0.0f, 0.1f, 9.6f});
  // Three seconds is longer than a whole cycle, so every piston would have had a turn if the steps
  // had gone on.
  const auto late = SlamStarts(gate, 3.0f);
  for (size_t i = 0; i < late.size(); ++i) EXPECT_TRUE(late[i].empty()) << i;
  for (SpikesGatePiston* p : gate->pistons) EXPECT_EQ(p->spikesTransform->localPosition().y, 0.0f);
}

TEST_F(ObstacleTest, UnpackingRestartsTheRhythmOrStillsTheGate) {
  MakeRunner(0);
  auto* gate = Place<SpikesGate>("spikes-gate", {-3.0f, 0.0f, 10.0f});
  // 20 frames are about 0.67 s, still within the first one-second step, so piston 0 is caught away
  // from rest.
  Frames(20);  // the default pattern is slamming 0, 1, 4 and 5
  const float stopped = gate->pistons[0]->spikesTransform->localPosition().y;
  EXPECT_NE(stopped, 0.0f);
  gate->UnpackFlexData({3});
  // Pattern 3 runs from right to left: 5 and 4 at once, then 3 and 2 after 1 s. Pistons 1 and 0
  // would follow at 2 s, outside the 1.5 s window, so piston 0 has to stay where the cancelled
  // slam left it.
  const auto starts = SlamStarts(gate, 1.5f);
  ExpectStarts(starts[5], {0.0f}, 5);
  ExpectStarts(starts[4], {0.0f}, 4);
  ExpectStarts(starts[3], {1.0f}, 3);
  EXPECT_TRUE(starts[0].empty());
  EXPECT_EQ(gate->pistons[0]->spikesTransform->localPosition().y, stopped) << "a cancelled slam stays put";

  // 7 is not a known pattern and has no steps, so unpacking it cancels the running rhythm and
  // starts nothing.
  gate->UnpackFlexData({7});
  const auto none = SlamStarts(gate, 3.0f);
  for (size_t i = 0; i < none.size(); ++i) EXPECT_TRUE(none[i].empty()) << i;
}

// The pistons' heads come down on treats: a frozen one is squashed, a soft one explodes.
TEST_F(ObstacleTest, ALoweredHeadSquashesAFrozenTreatAndExplodesASoftOne) {
  MakeRunner(0);
  for (bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "soft");
    auto* gate = Place<SpikesGate>("spikes-gate", {-3.0f, 0.0f, 10.0f});
    Glacette* treat = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    if (frozen) {
      treat->AddJuice(0);
      treat->Freeze();
    }
    gate->pistons[1]->OnTriggerEnter(ColliderOf(treat));
    EXPECT_TRUE(treat->IsDead());
    // Both treats die, so the squashed flag is what tells the two outcomes apart.
    EXPECT_EQ(treat->IsSquashed(), frozen);
  }
}

}  // namespace
}  // namespace obstacletest
