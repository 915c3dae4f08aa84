/*
 * Exercises the coins, power-up dispensers, texture-bomb spawners and magnet handler of a runner
 * level, against a live scene stepped at 30 frames a second. A fixture prepares a private data
 * directory and the prefabs, and its helpers place entities, fake the colliders that touch them
 * and build either a full runner or a bare one with a chosen stack end. Most tests subscribe a
 * recorder to a static event, set the runner's state, deliver a touch by hand or let frames run,
 * and then compare the entity's state with the number of raises. The magnet tests need a fixed
 * order: place the items, raise LevelUnpacked so that the handler lists them, set the runner
 * moving, start the ring, then call Update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/LogCapture.h"
#include "core/player/RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/powerups/PowerUpIndicator.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/entities/collectables/MagnetPullHandler.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/pickups/Pickups.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/PickupPrefabs.h"
#include "game/services/RemoteConfigsTracker.h"

namespace pickuptest {
namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

const std::string CoinPath = "Prefabs/Core/Entities/coin";
const std::string DispenserPath = "Prefabs/Core/Entities/power-up-dispenser";
const std::string SpawnerPath = "Prefabs/Core/Entities/texture-bomb-spawner";

/// Records every raise of a static event while it lives.
template <class... A>
struct Heard {
  // The recorder's own address is the subscription key, so the event can later drop exactly this
  // listener. The handler also captures that address, so the object must stay where it was built.
  explicit Heard(engine::Event<A...>& e) : event(e) {
    // The arguments are stored as a tuple per raise, so a test can check both how often the event
    // fired and with what. An event without arguments stores empty tuples, which still count.
    event.Add(this, [this](A... args) { calls.emplace_back(args...); });
  }
  // The events outlive a test. Without this removal a later raise would call a handler whose
  // recorder is gone.
  ~Heard() { event.Remove(this); }
  // A copy would not be subscribed itself, because the handler writes to the address of the first
  // object.
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;
  size_t count() const { return calls.size(); }

  // Held by reference, so the event has to outlive the recorder.
  engine::Event<A...>& event;
  std::vector<std::tuple<A...>> calls;
};

// Gives readable trace labels. The switch has no default, and a value outside the listed states
// falls through to "?".
const char* StateName(PlayerState s) {
  switch (s) {
    case PlayerState::Idle: return "Idle";
    case PlayerState::Moving: return "Moving";
    case PlayerState::Dead: return "Dead";
    case PlayerState::CrossingFinishLine: return "CrossingFinishLine";
    case PlayerState::Finished: return "Finished";
    case PlayerState::Reviving: return "Reviving";
  }
  return "?";
}

// Kept by hand: a state added to PlayerState has to be added here too, or the loops over all
// states silently pass it by.
constexpr PlayerState AllStates[] = {PlayerState::Idle,     PlayerState::Moving,
                                     PlayerState::Dead,     PlayerState::CrossingFinishLine,
                                     PlayerState::Finished, PlayerState::Reviving};

float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

// The runner's level without a grid: floor boxes, the treat pool and the runner (RunTest), a fresh data
// directory for the level counter, and the coin and pickup templates.
class PickupTest : public runtest::RunTest {
 protected:
  // A failed assertion here ends SetUp early; GoogleTest then skips the test body but still runs
  // TearDown, which therefore has to cope with a half-finished setup.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "glacette-pickups-XXXXXX").string();
    // mkdtemp writes the unique name over the X characters in place, so it needs a mutable buffer.
    // dataDir_ is filled only after it succeeds.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
    // The data directory and the remote values are set before the base fixture starts, so whatever
    // it builds already sees this test's directory and fresh values.
    engine::Application::SetDataDirectory(dataDir_.string());
    RemoteConfigsTracker::ResetValues();
    RunTest::SetUp();
    Main::Prefabs::RegisterPickupPrefabs();
  }
  void TearDown() override {
    // The base scene is torn down first, while the data directory still exists; the directory is
    // deleted last, once the application no longer points at it.
    RunTest::TearDown();
    RemoteConfigsTracker::ResetValues();
    engine::Application::SetDataDirectory("");
    // The path is empty when the directory could not be created, and then there is nothing to
    // remove.
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
  }

  // T must be a component that the template at this path carries on its root. The position is set
  // after instantiation, so the object first exists at the template's own place.
  template <class T>
  static T* Place(const std::string& path, const Vector3& at = Vector3()) {
    GameObject* go = engine::Instantiate(path);
    go->transform().SetPosition(at);
    return go->GetComponent<T>();
  }
  /// Whatever touches an entity, on the given layer.
  static engine::Collider& Toucher(int layer) {
    // Each call makes a new object that holds a collider but no treat component. Tests hand the
    // collider straight to OnTriggerEnter, so the outcome does not depend on where the toucher
    // stands.
    GameObject* go = GameObject::Create("Toucher");
    go->SetLayer(layer);
    return *go->AddComponent<engine::BoxCollider>();
  }
  /// A treat standing on its own (not in the stack), on the stack layer.
  static Glacette* LooseTreat(const Vector3& at) {
    GameObject* go = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
    go->transform().SetPosition(at);
    return go->GetComponent<Glacette>();
  }
  // Dereferences without a check, so the treat must carry a box collider.
  static engine::Collider& ColliderOf(const Glacette* treat) { return *treat->GetComponent<engine::BoxCollider>(); }

  /// Places an entity through the level grid, as a level file does.
  Entity* PlaceOnGrid(int32_t id, engine::Vector2Int cell, FlexDataList flex) {
    // The grid is built on the first call and reused by later calls in the same test, so entities
    // placed by one test share its cells.
    if (!grid_) grid_ = GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
    auto placed = grid_->AddEntity(EntityRepresentation(cell, {1, 1}, id, MapLayer::SurfaceLayer, false,
                                                        std::make_shared<FlexDataList>(std::move(flex))));
    // A non-fatal check, because GoogleTest's fatal assertions cannot be used in a function that
    // returns a value. The caller has to test the returned pointer before using it.
    EXPECT_TRUE(placed) << placed.error;
    return placed.entity;
  }

  /// The runner alone at z, standing still, with the front of its stack at stackEndZ. There is no treat
  /// pool, so raising LevelUnpacked again brings no starting treat into the stack.
  void RunnerAt(float z, float stackEndZ) {
    // Replaces the inherited player pointer, so the helpers that read it, such as MagnetOn, have
    // to come after this call.
    player = GameObject::Create("Player")->AddComponent<Player>();
    player->gameObject().SetLayer(PhysicsLayers::Stack);
    player->canFail = false;
    player->transform().SetPosition({0.0f, 0.1f, z});
    GameObject* end = GameObject::Create("StackEnd");
    end->transform().SetPosition({0.0f, 0.1f, stackEndZ});
    // The stack's front is a free-standing object rather than a child of the runner, so a test can
    // move either end of the stack line on its own.
    player->content = &end->transform();
  }
  /// Gives the runner a magnet ring and starts it.
  void MagnetOn() {
    // Needs an existing player. The ring hangs under the runner and is also stored as its
    // magnetTracker.
    auto* ring = GameObject::Create("MagnetRing", &player->transform())->AddComponent<PowerUpIndicator>();
    ring->powerUp = PowerUp::Magnet;
    player->magnetTracker = ring;
    ring->Activate(15.0f);
  }
  MagnetPullHandler* MakeMagnet() { return GameObject::Create("Magnet")->AddComponent<MagnetPullHandler>(); }
  // Matches by address, so two coins with equal values are still told apart.
  static bool Listed(const MagnetPullHandler& m, const CollectableCoin* c) {
    return std::any_of(m.coins.begin(), m.coins.end(), [c](const auto& r) { return r.get() == c; });
  }
  static bool Listed(const MagnetPullHandler& m, const StackableEntity* s) {
    return std::any_of(m.stackables.begin(), m.stackables.end(), [s](const auto& r) { return r.get() == s; });
  }

 private:
  std::filesystem::path dataDir_;
  // GoogleTest builds a new fixture object for each test, so this starts out null every time.
  Main::LevelEditor::EntitiesHandler* grid_ = nullptr;
};

// ---- coins ----------------------------------------------------------------------------------------

TEST_F(PickupTest, CoinIsCollectedOnceByAStackTreatWhateverTheRunnerDoes) {
  MakeRunner(0);
  struct Case {
    int layer;
    PlayerState state;
    bool collects;
  };
  std::vector<Case> cases;
  // Every runner state is paired with the right layer, to show that the state plays no part in
  // collecting a coin.
  for (PlayerState s : AllStates) cases.push_back({PhysicsLayers::Stack, s, true});
  // The wrong layers are tried with a moving runner only, so the layer alone can be the cause of a
  // refusal.
  for (int layer : {0, PhysicsLayers::Runway, PhysicsLayers::KnockedOff})
    cases.push_back({layer, PlayerState::Moving, false});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(StateName(c.state)) + " layer " + std::to_string(c.layer));
    auto* coin = Place<CollectableCoin>(CoinPath);
    player->SetState(c.state);
    // A new recorder per case starts its count at zero, so raises from earlier cases do not add
    // up.
    Heard<> collected(CollectableCoin::Collected);
    coin->OnTriggerEnter(Toucher(c.layer));
    EXPECT_EQ(collected.count(), c.collects ? 1u : 0u);
    EXPECT_EQ(coin->IsCollected(), c.collects);
    EXPECT_EQ(coin->collider->enabled(), !c.collects);
    // Both kinds of case end at one raise. A coin refused above is paid for by this touch, and one
    // collected above ignores it; the forced collect that follows must add nothing in either case.
    coin->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
    coin->ForceCollect();
    EXPECT_EQ(collected.count(), 1u) << "a coin pays once";
  }
}

TEST_F(PickupTest, TwoTreatsTouchingTheCoinInOneStepCollectItOnce) {
  auto* coin = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 5.0f});
  // The treats stand on both sides of the coin's centre, which lies at x = 0.5, so the single
  // frame below brings both contacts in the same step.
  LooseTreat({0.3f, 0.1f, 5.5f});
  LooseTreat({0.7f, 0.1f, 5.4f});
  Heard<> collected(CollectableCoin::Collected);
  Frames(1);
  EXPECT_EQ(collected.count(), 1u);
  EXPECT_TRUE(coin->IsCollected());

  // The burst comes out where the coin mesh was, aimed up.
  GameObject* effect = GameObject::Find("coin-collect");
  ASSERT_NE(effect, nullptr);
  // The mesh sits at (0.5, 1, 0.5) from the coin's origin, so a coin at (0, 0, 5) has its mesh at
  // (0.5, 1, 5.5).
  EXPECT_NEAR(Vector3::Distance(effect->transform().position(), {0.5f, 1.0f, 5.5f}), 0.0f, 1e-4f);
  EXPECT_LT(AngleBetween(effect->transform().rotation(), Quaternion::Euler(-90.0f, 0.0f, 0.0f)), 0.01f);
}

TEST_F(PickupTest, CollectedCoinHopsAndShrinksAwaySpinningFourTimesAsFast) {
  auto* coin = Place<CollectableCoin>(CoinPath, {2.0f, 0.0f, 7.0f});
  // An uncollected coin as the control: it must keep the normal spin while the other one turns
  // four times as fast.
  auto* resting = Place<CollectableCoin>(CoinPath, {-2.0f, 0.0f, 7.0f});
  // The hop moves the root while the shrinking scales this child, so the two are checked on
  // different transforms.
  engine::Transform* child = coin->transform().GetChild(0);
  Frames(1);
  coin->ForceCollect();

  // The height follows 2 * sin(pi * t / 0.6). At 0.3 s the sine is 1, so y is 2, and the child
  // still has its full scale of 0.5.
  Frames(9);  // 0.3 s: the top of the hop
  EXPECT_NEAR(coin->transform().position().y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(child->localScale().x, 0.5f);
  const float t = engine::Time::time();
  // The expected angle comes from the absolute clock, not from the moment of collection, so the
  // factor of four applies to the whole time.
  EXPECT_LT(AngleBetween(coin->meshTransform->rotation(),
                         Quaternion::AngleAxis(-360.0f * coin->rotationSpeed * t * 4.0f, Vector3::up)),
            0.05f);
  EXPECT_LT(AngleBetween(resting->meshTransform->rotation(),
                         Quaternion::AngleAxis(-360.0f * resting->rotationSpeed * t, Vector3::up)),
            0.05f);

  Frames(6);  // 0.5 s: shrinking over the last fifth
  // Progress is 0.5 / 0.6 = 0.833, which is 0.033 into the last fifth. Five times that is 0.167,
  // so the scale is 0.5 * 0.833, about 0.417.
  EXPECT_NEAR(child->localScale().x, 0.5f * (1.0f - 5.0f * (0.5f / 0.6f - 0.8f)), 1e-4f);
  // The sine of 150 degrees is one half, so the coin is at height 1 on its way down.
  EXPECT_NEAR(coin->transform().position().y, 2.0f * std::sin(engine::Mathf::PI * 0.5f / 0.6f), 1e-4f);

  // Frame 17 is at 0.567 s and frame 19 at 0.633 s. The checks avoid frame 18, which falls on 0.6
  // s, where rounding could decide either way.
  Frames(2);
  EXPECT_TRUE(coin->gameObject().activeSelf()) << "still hopping just before 0.6 s";
  Frames(2);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(coin->transform().position().y, 0.0f);
}

TEST_F(PickupTest, CoinsOfOneSpeedSpinInStepWithTheClock) {
  auto* a = Place<CollectableCoin>(CoinPath, {-1.0f, 0.0f, 3.0f});
  // The second coin appears seven frames after the first. A spin counted from each coin's own
  // creation would leave the two out of step.
  Frames(7);
  auto* b = Place<CollectableCoin>(CoinPath, {1.0f, 0.0f, 9.0f});
  Frames(4);
  const float t = engine::Time::time();
  EXPECT_LT(AngleBetween(a->meshTransform->rotation(), b->meshTransform->rotation()), 0.01f);
  EXPECT_LT(
      AngleBetween(a->meshTransform->rotation(), Quaternion::AngleAxis(-360.0f * a->rotationSpeed * t, Vector3::up)),
      0.05f);
}

TEST_F(PickupTest, FlyingCoinHeadsForTheStackLineAtFloorHeight) {
  RunnerAt(4.0f, 10.0f);
  // The stack line now runs from (0, 4) to (2, 10) in x and z. The slant makes the target's x
  // depend on how far along the line the coin is.
  player->content->SetPosition({2.0f, 0.1f, 10.0f});
  // c = (0.5, 1, 0.5) is the first child's offset into the cell; the target is at y = 0 for the origin.
  struct Case {
    // The aim point is the stack line at the coin's own z, held between the runner and the stack
    // end, minus the offset c. For z = 7 the line is halfway, at x = 1, which gives (0.5, 0, 6.5).
    // For z = 20 it stops at the end (2, 10), giving (1.5, 0, 9.5), and for z = 1 at the runner
    // (0, 4), giving (-0.5, 0, 3.5).
    const char* name;
    Vector3 start, target;
  } cases[] = {
      {"ahead of the stack", {1.0f, 3.0f, 20.0f}, {1.5f, 0.0f, 9.5f}},
      {"beside the stack", {-2.0f, 0.0f, 7.0f}, {0.5f, 0.0f, 6.5f}},
      {"behind the runner", {3.0f, 0.0f, 1.0f}, {-0.5f, 0.0f, 3.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    // The raised parent makes local and world positions differ, so a detach that kept the local
    // position would show up as a jump of 1 in y.
    holder->transform().SetPosition({0.0f, 1.0f, 0.0f});
    auto* coin = engine::Instantiate(CoinPath, &holder->transform())->GetComponent<CollectableCoin>();
    coin->transform().SetPositionAndRotation(c.start, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    coin->FlyToPlayer();
    EXPECT_TRUE(coin->IsFlying());
    EXPECT_EQ(coin->transform().parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(coin->transform().position(), c.start), 0.0f, 1e-5f) << "detached in place";
    Frames(1);
    // The flight speed is 18 units a second, so one frame moves the coin 0.6 units straight
    // towards the target.
    const Vector3 expected = c.start + Vector3(c.target - c.start).normalized() * (18.0f / 30.0f);
    EXPECT_NEAR(Vector3::Distance(coin->transform().position(), expected), 0.0f, 1e-4f);
    // Removes the coin at once, so it does not fly on during the frames of the next case.
    engine::Object::DestroyImmediate(&coin->gameObject());
  }

  // Left alone, it slides along the line down to the runner and rests on the floor, its turn untouched.
  auto* coin = Place<CollectableCoin>(CoinPath, {1.0f, 3.0f, 20.0f});
  coin->transform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
  coin->FlyToPlayer();
  // Three seconds at 18 units a second allow 54 units, far more than the way back. Beside the
  // stack the target lies 0.5 behind the coin's own z, so the coin keeps moving back until the aim
  // point stops at the runner.
  Frames(90);
  EXPECT_EQ(coin->transform().position(), Vector3(-0.5f, 0.0f, 3.5f));
  EXPECT_LT(AngleBetween(coin->transform().rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
}

TEST_F(PickupTest, CoinMotionGuards) {
  MakeRunner(0);
  auto* locked = Place<CollectableCoin>(CoinPath);
  locked->LockFlying();
  locked->FlyToPlayer();
  EXPECT_FALSE(locked->IsFlying());
  locked->UnlockFlying();
  // The coin is set falling first, so the flight that follows has to end a motion already under
  // way.
  locked->EnablePhysics({0.0f, 1.0f, 0.0f});
  locked->FlyToPlayer();
  EXPECT_TRUE(locked->IsFlying());
  EXPECT_FALSE(locked->PhysicsEnabled()) << "flying ends the fall";
  locked->EnablePhysics({0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(locked->PhysicsEnabled()) << "no fall while flying";

  auto* collected = Place<CollectableCoin>(CoinPath);
  collected->ForceCollect();
  collected->FlyToPlayer();
  collected->EnablePhysics({0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(collected->IsFlying());
  EXPECT_FALSE(collected->PhysicsEnabled());

  auto* flying = Place<CollectableCoin>(CoinPath);
  flying->FlyToPlayer();
  // Collected in mid-flight, the reverse order of the case above, where the coin was collected
  // before it was asked to fly.
  flying->ForceCollect();
  EXPECT_FALSE(flying->IsFlying()) << "collecting stops the flight";
}

TEST_F(PickupTest, FallingCoinLandsOnTheRunwayOrIsLostForGood) {
  Floor(-3, 3, -5, 100);
  MakeRunner(0);
  auto* coin = Place<CollectableCoin>(CoinPath, {0.0f, 2.0f, 5.0f});
  // The argument is the starting velocity: 1 unit a second in x gives a shift of exactly one frame
  // time after one frame.
  coin->EnablePhysics({1.0f, 0.0f, 0.0f});
  Frames(1);
  const float dt = 1.0f / 30.0f;
  // Speed is updated before position, so the first frame already falls by g * 1.5 * dt * dt, about
  // 0.016. Moving first and accelerating afterwards would leave y at 2.
  EXPECT_NEAR(coin->transform().position().y, 2.0f - 9.81f * 1.5f * dt * dt, 1e-4f) << "gravity counts one and a half";
  EXPECT_NEAR(coin->transform().position().x, dt, 1e-5f);
  // Falling 2 units at 14.7 units per second squared takes about 0.52 s, or 16 frames, so 40 more
  // frames leave ample time to land.
  Frames(40);
  EXPECT_FALSE(coin->PhysicsEnabled());
  EXPECT_EQ(coin->transform().position().y, 0.0f);
  const Vector3 landed = coin->transform().position();
  Frames(5);
  EXPECT_EQ(coin->transform().position(), landed);

  // At x = 10 the coin is outside the floor, which spans -3 to 3, so nothing stops its fall.
  auto* lost = Place<CollectableCoin>(CoinPath, {10.0f, 2.0f, 5.0f});
  lost->EnablePhysics({});
  Frames(90);
  EXPECT_FALSE(lost->PhysicsEnabled());
  EXPECT_TRUE(lost->FlyingLocked());
  EXPECT_LT(lost->transform().position().y, -119.0f);
  // The lock set when the coin was lost is what refuses this flight, so a magnet cannot bring the
  // coin back.
  lost->FlyToPlayer();
  EXPECT_FALSE(lost->IsFlying());
}

// ---- power-up dispenser ---------------------------------------------------------------------------

TEST_F(PickupTest, DispenserIsTakenOnceByAStackTreatWhileTheRunnerRuns) {
  MakeRunner(0);
  struct Case {
    int layer;
    PlayerState state;
    bool taken;
  };
  // The wrong layers come with a moving runner, the state in which a pickup can be taken, so only
  // the layer can cause the refusal.
  std::vector<Case> cases = {{0, PlayerState::Moving, false}, {PhysicsLayers::KnockedOff, PlayerState::Moving, false}};
  for (PlayerState s : AllStates) cases.push_back({PhysicsLayers::Stack, s, s == PlayerState::Moving});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(StateName(c.state)) + " layer " + std::to_string(c.layer));
    auto* d = Place<PowerUpDispenser>(DispenserPath);
    ASSERT_TRUE(d->UnpackFlexData({2}));
    player->SetState(c.state);
    Heard<PowerUp> heard(PowerUpDispenser::PowerUpCollected);
    d->OnTriggerEnter(Toucher(c.layer));
    EXPECT_EQ(d->IsCollected(), c.taken);
    EXPECT_EQ(d->rotatorTransform->gameObject().activeSelf(), !c.taken);
    EXPECT_EQ(d->isAnimated, !c.taken);
    EXPECT_EQ(d->collectVFX->activeSelf(), c.taken);
    EXPECT_EQ(d->collectVFX->transform().parent() == nullptr, c.taken) << "the effect stays where it was shown";
    // Fatal on a mismatch, because the lines below read the first recorded call.
    ASSERT_EQ(heard.count(), c.taken ? 1u : 0u);
    if (!c.taken) continue;
    EXPECT_EQ(std::get<0>(heard.calls[0]), PowerUp::Shield);
    // Layer and state are both right here, so the only ground for ignoring this touch is that the
    // dispenser is already taken.
    d->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
    EXPECT_EQ(heard.count(), 1u);
  }
}

TEST_F(PickupTest, DispenserShowsTheLookOfItsPowerUp) {
  MakeRunner(0);
  struct Case {
    int32_t value;
    bool magnet, grow, shield;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {7, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto* d = Place<PowerUpDispenser>(DispenserPath);
    // Subscribed before unpacking, because MagnetBirth is raised while the value is being
    // unpacked.
    Heard<> births(PowerUpDispenser::MagnetBirth);
    ASSERT_TRUE(d->UnpackFlexData({c.value}));
    EXPECT_EQ(d->magnetPowerUp->activeSelf(), c.magnet);
    EXPECT_EQ(d->growPowerUp->activeSelf(), c.grow);
    EXPECT_EQ(d->shieldPowerUp->activeSelf(), c.shield);
    EXPECT_EQ(births.count(), c.magnet ? 1u : 0u);
  }

  // An unknown value gives an invisible dispenser that still hands out that value.
  auto* odd = Place<PowerUpDispenser>(DispenserPath);
  odd->UnpackFlexData({7});
  player->SetState(PlayerState::Moving);
  Heard<PowerUp> heard(PowerUpDispenser::PowerUpCollected);
  odd->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  ASSERT_EQ(heard.count(), 1u);
  // Compared as a number, since 7 matches none of the named power-ups.
  EXPECT_EQ(static_cast<int32_t>(std::get<0>(heard.calls[0])), 7);
}

// Uses no fixture, because the name lookup is static. Values outside the known range, such as 7
// and -1, get the name "Shield", although a dispenser holding 7 shows no shield look.
TEST(PowerUpDispenserNames, NameOfEachPowerUp) {
  struct Case {
    int32_t value;
    const char* name;
  } cases[] = {{0, "Magnet"}, {1, "Grow"}, {2, "Shield"}, {7, "Shield"}, {-1, "Shield"}};
  for (const Case& c : cases)
    EXPECT_EQ(PowerUpDispenser::GetPowerUpName(static_cast<PowerUp>(c.value)), c.name) << c.value;
}

TEST_F(PickupTest, TutorialLevelsShiftTheDispenserAndShowItsArrow) {
  MakeRunner(0);
  // Shift and arrow follow separate rules. Levels 3 and 4 move the dispenser to x = -0.5 whatever
  // its power-up or the assist setting. The arrow needs the assist and the matching pair: level 3
  // with Magnet, 4 with Shield or 42 with Grow. Level 42 therefore shows an arrow without a shift.
  struct Case {
    int32_t level;
    PowerUp powerUp;
    bool assist;
    float x;
    bool arrow;
  } cases[] = {
      {3, PowerUp::Magnet, true, -0.5f, true},   {5, PowerUp::Magnet, true, 0.0f, false},
      {3, PowerUp::Magnet, false, -0.5f, false}, {4, PowerUp::Shield, true, -0.5f, true},
      {3, PowerUp::Shield, true, -0.5f, false},  {4, PowerUp::Magnet, true, -0.5f, false},
      {42, PowerUp::Grow, true, 0.0f, true},     {41, PowerUp::Grow, true, 0.0f, false},
      {1, PowerUp::Magnet, true, 0.0f, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " " + PowerUpDispenser::GetPowerUpName(c.powerUp) +
                 (c.assist ? "" : " without assist"));
    // Level and assist are set before the entity is placed, so it finds them in effect from the
    // start.
    PlayerInfo::SetLevelReached(c.level);
    RemoteConfigsTracker::PlayerAssist = c.assist;
    // The rows go to z = 10, 12, 14 and so on, because all cases share one grid and each entity
    // needs a free cell.
    const int z = 10 + 2 * row++;
    // The cast is unchecked, so the id passed here has to produce a dispenser.
    auto* d = static_cast<PowerUpDispenser*>(PlaceOnGrid(490, {0, z}, {static_cast<int32_t>(c.powerUp)}));
    ASSERT_NE(d, nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(d->transform().position().x, c.x);
    EXPECT_FLOAT_EQ(d->transform().position().z, static_cast<float>(z));
    EXPECT_EQ(d->arrowTransform->gameObject().activeSelf(), c.arrow);
  }
}

TEST_F(PickupTest, ArrowsFollowTheRemoteAssistAndHideOnceTaken) {
  MakeRunner(0);
  // Level 3 with Magnet is one of the pairs that show an arrow, so only the assist setting and the
  // collecting can hide it here.
  PlayerInfo::SetLevelReached(3);
  auto* magnet = Place<PowerUpDispenser>(DispenserPath);
  magnet->UnpackFlexData({0});
  Frames(1);
  GameObject& arrow = magnet->arrowTransform->gameObject();
  EXPECT_TRUE(arrow.activeSelf());
  RemoteConfigsTracker::PlayerAssist = false;
  // Changing the flag alone notifies nobody; raising this event makes the pickups read it again.
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(arrow.activeSelf());
  RemoteConfigsTracker::PlayerAssist = true;
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_TRUE(arrow.activeSelf());
  player->SetState(PlayerState::Moving);
  magnet->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  EXPECT_FALSE(arrow.activeSelf());
  // The assist is still on, so the refresh would show the arrow again if being taken did not take
  // precedence.
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(arrow.activeSelf()) << "a taken pickup keeps its arrow hidden";

  PlayerInfo::SetLevelReached(50);
  auto* bomb = Place<TextureBombSpawner>(SpawnerPath);
  Frames(1);
  EXPECT_TRUE(bomb->arrow->activeSelf());
  RemoteConfigsTracker::PlayerAssist = false;
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(bomb->arrow->activeSelf());
}

TEST_F(PickupTest, DispenserFloatsFromTheClockUntilStopped) {
  MakeRunner(0);
  auto* d = Place<PowerUpDispenser>(DispenserPath);
  d->UnpackFlexData({1});
  Frames(5);
  // The expected poses use the global clock: the rotator bobs once a second by 0.1, the arrow one
  // and a half times a second by 0.25, and the spin is two turns a second.
  const float t = engine::Time::time();
  const float twoPi = 2.0f * engine::Mathf::PI;
  EXPECT_NEAR(d->rotatorTransform->localPosition().y, 0.1f * std::sin(twoPi * t), 1e-5f);
  EXPECT_NEAR(d->arrowTransform->localPosition().y, 0.25f * std::sin(twoPi * 1.5f * t), 1e-5f);
  EXPECT_LT(AngleBetween(d->rotatorTransform->rotation(), Quaternion::AngleAxis(-720.0f * t, Vector3::up)), 0.05f);
  EXPECT_NEAR(d->rotatorTransform->position().x, 0.5f, 1e-5f) << "floats over the cell centre";

  // Stopping freezes the rotator wherever it is and does not return it to its rest position.
  d->Animate(false);
  const Vector3 still = d->rotatorTransform->localPosition();
  Frames(3);
  EXPECT_EQ(d->rotatorTransform->localPosition(), still);

  // With an empty list the two loops below would pass without checking anything.
  ASSERT_FALSE(d->vfxObjects.empty());
  d->HideVFX();
  for (GameObject* vfx : d->vfxObjects) EXPECT_FALSE(vfx->activeSelf());
  d->ShowVFX();
  for (GameObject* vfx : d->vfxObjects) EXPECT_TRUE(vfx->activeSelf());
}

// ---- texture-bomb spawner -------------------------------------------------------------------------

TEST_F(PickupTest, SpawnerTakesItsLookFromTheCatalogue) {
  MakeRunner(0);
  auto* lips = Place<TextureBombSpawner>(SpawnerPath);
  ASSERT_TRUE(lips->UnpackFlexData({12}));
  // The expected values are read from the catalogue rather than written out, so retuning a bomb's
  // colour or scale does not break the test.
  const TextureBombData* data = TextureBombsDataDistributor::GetTextureBombData(TextureBomb::Lips);
  ASSERT_NE(data, nullptr);
  const auto material = lips->bombMeshRenderer->material();
  EXPECT_EQ(material->GetColor("_BaseColor"), data->SpawnerColor());
  EXPECT_FLOAT_EQ(material->GetFloat("_Scale"), data->Scale());
  EXPECT_EQ(material->GetTexture("_BaseMap"), data->Texture());
  EXPECT_EQ(lips->PackFlexData(), FlexDataList{12});

  // Captures the log, so the error that the bad value is meant to cause can be checked.
  coretest::LogCapture log;
  EXPECT_FALSE(lips->UnpackFlexData({99})) << "no catalogue entry: the entity cannot be placed";
  EXPECT_FALSE(log.errors.empty());
  // A refused value leaves the earlier bomb type in place.
  EXPECT_EQ(lips->textureBomb, TextureBomb::Lips);
}

TEST_F(PickupTest, SpawnerSpreadsItsBombFromTheTreatThatTouchedIt) {
  Floor(-3, 3, -5, 100);
  MakeRunner(3);
  StartRun(3);
  Frames(2);
  // Placed far down the runway, and touched by direct calls, so the test decides which treat makes
  // contact and when.
  auto* s = Place<TextureBombSpawner>(SpawnerPath, {0.0f, 0.0f, 60.0f});
  ASSERT_TRUE(s->UnpackFlexData({1}));
  Heard<> collected(TextureBombSpawner::Collected);

  // What does not count leaves it waiting: a stack-layer collider that is no treat, a knocked-off treat,
  // a stack treat while the runner is not running.
  s->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  Glacette* knocked = LooseTreat({2.0f, 0.1f, 60.0f});
  knocked->gameObject().SetLayer(PhysicsLayers::KnockedOff);
  s->OnTriggerEnter(ColliderOf(knocked));
  player->SetState(PlayerState::Dead);
  s->OnTriggerEnter(ColliderOf(player->GetGlacette(1)));
  // The state is restored before the checks, so the next touch differs from the refused one only
  // in that the runner is moving.
  player->SetState(PlayerState::Moving);
  EXPECT_FALSE(s->IsCollected());
  EXPECT_EQ(collected.count(), 0u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(player->GetGlacette(i)->HasTextureBomb());

  // The middle treat is used, so the spread has to reach a neighbour on either side.
  s->OnTriggerEnter(ColliderOf(player->GetGlacette(1)));
  EXPECT_TRUE(s->IsCollected());
  EXPECT_EQ(collected.count(), 1u);
  EXPECT_TRUE(player->GetGlacette(1)->HasTextureBomb()) << "the touched treat first";
  EXPECT_FALSE(s->rotatorTransform->gameObject().activeSelf());
  EXPECT_FALSE(s->arrowContainer->activeSelf());
  // Another treat of the stack touches the taken spawner; the pickup is spent for the whole stack,
  // not just for the treat that took it.
  s->OnTriggerEnter(ColliderOf(player->GetGlacette(0)));
  EXPECT_EQ(collected.count(), 1u);
  // The touched treat has its bomb at once, while the others are given a second for it to spread.
  Frames(30);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(player->GetGlacette(i)->HasTextureBomb()) << i;
}

// ---- a run through all of them ----------------------------------------------------------------------

TEST_F(PickupTest, ARunningStackPicksUpACoinAPowerUpAndABombOnce) {
  Floor(-3, 3, -5, 100);
  MakeRunner(3);
  Heard<> coins(CollectableCoin::Collected);
  Heard<PowerUp> powerUps(PowerUpDispenser::PowerUpCollected);
  Heard<> bombs(TextureBombSpawner::Collected);
  // The pickups stand at z = 6, 9 and 12 in the runner's way, and here the contacts come from the
  // physics step instead of direct calls.
  Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 6.0f});
  Place<PowerUpDispenser>(DispenserPath, {-1.0f, 0.0f, 9.0f})->UnpackFlexData({0});
  Place<TextureBombSpawner>(SpawnerPath, {0.0f, 0.0f, 12.0f})->UnpackFlexData({3});
  StartRun(3);
  Frames(90);
  ASSERT_EQ(player->State(), PlayerState::Moving);
  // The runner has to be past the last pickup at z = 12, otherwise a count of one could simply
  // mean that the stack is still on its way.
  ASSERT_GT(player->transform().position().z, 14.0f);
  EXPECT_EQ(coins.count(), 1u);
  ASSERT_EQ(powerUps.count(), 1u);
  EXPECT_EQ(std::get<0>(powerUps.calls[0]), PowerUp::Magnet);
  EXPECT_EQ(player->ActivePowerUps(), std::vector<PowerUp>{PowerUp::Magnet});
  EXPECT_EQ(bombs.count(), 1u);
  // Runs over the current stack size instead of a fixed three, so each treat still in the stack is
  // checked.
  for (int i = 0; i < player->GlacettesCount(); ++i) EXPECT_TRUE(player->GetGlacette(i)->HasTextureBomb()) << i;
}

// ---- the magnet's pull ------------------------------------------------------------------------------

TEST_F(PickupTest, MagnetListsTheLevelsStackablesAndCoinsOnceItIsUnpacked) {
  RunnerAt(10.0f, 10.0f);
  MagnetPullHandler* magnet = MakeMagnet();
  auto* a = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 20.0f});
  auto* b = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 30.0f});
  // Inactive when the level is unpacked, so it must be left out: three coins exist but two are
  // listed.
  Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 40.0f})->gameObject().SetActive(false);
  auto* sundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
  EXPECT_TRUE(magnet->coins.empty());
  // Raised by hand in place of a real level load. The handler fills its lists on this event, so
  // items have to be placed before it.
  LevelMapper::LevelUnpacked();
  EXPECT_EQ(magnet->coins.size(), 2u);
  EXPECT_TRUE(Listed(*magnet, a) && Listed(*magnet, b));
  ASSERT_EQ(magnet->stackables.size(), 1u);
  EXPECT_TRUE(Listed(*magnet, sundae));

  magnet->gameObject().SetActive(false);
  LevelMapper::LevelUnpacked();
  EXPECT_EQ(magnet->coins.size(), 2u) << "a disabled handler does not listen";
}

TEST_F(PickupTest, MagnetReachesFromFourBehindTheRunnerToFourPastTheStack) {
  RunnerAt(10.0f, 12.0f);
  MagnetPullHandler* magnet = MakeMagnet();
  struct Case {
    // With the runner at 10 and the stack's front at 12 the reach is 10 - 4 = 6 to 12 + 4 = 16,
    // both ends included. The values 5.9 and 16.1 lie just outside.
    float z;
    bool pulled;
  } cases[] = {{5.9f, false}, {6.0f, true}, {11.0f, true}, {16.0f, true}, {16.1f, false}};
  std::vector<CollectableCoin*> coins;
  std::vector<StackableEntity*> stackables;
  for (const Case& c : cases) {
    coins.push_back(Place<CollectableCoin>(CoinPath, {1.0f, 0.0f, c.z}));
    auto* sundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
    sundae->transform().SetPosition({-1.0f, 0.0f, c.z});
    stackables.push_back(sundae);
  }
  LevelMapper::LevelUnpacked();
  player->SetState(PlayerState::Moving);
  MagnetOn();
  // Called directly rather than through a frame, so nothing has moved when the results are read.
  magnet->Update();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].z);
    EXPECT_EQ(coins[i]->IsFlying(), cases[i].pulled);
    // A pulled item leaves the list, which keeps it from being pulled again on later updates.
    EXPECT_EQ(Listed(*magnet, coins[i]), !cases[i].pulled);
    EXPECT_EQ(Listed(*magnet, stackables[i]), !cases[i].pulled);
  }
}

TEST_F(PickupTest, MagnetPullsNothingUnlessTheRunnerRuns) {
  RunnerAt(10.0f, 10.0f);
  MagnetPullHandler* magnet = MakeMagnet();
  MagnetOn();
  for (PlayerState s : AllStates) {
    SCOPED_TRACE(StateName(s));
    auto* coin = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 11.0f});
    // Raised again in each round, because the coin just placed is not listed until then.
    LevelMapper::LevelUnpacked();
    player->SetState(s);
    magnet->Update();
    EXPECT_EQ(coin->IsFlying(), s == PlayerState::Moving);
    EXPECT_EQ(Listed(*magnet, coin), s != PlayerState::Moving);
  }
}

TEST_F(PickupTest, MagnetOffKeepsItemsListedButDropsWhatIsGone) {
  RunnerAt(10.0f, 10.0f);
  MagnetPullHandler* magnet = MakeMagnet();
  auto* near = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 11.0f});
  auto* hidden = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 12.0f});
  auto* destroyed = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 13.0f});
  auto* sundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
  sundae->transform().SetPosition({0.0f, 0.0f, 11.0f});
  LevelMapper::LevelUnpacked();
  player->SetState(PlayerState::Moving);

  hidden->gameObject().SetActive(false);
  // Destroyed at once rather than at the end of a frame, so the update below meets an entry whose
  // object no longer exists.
  engine::Object::DestroyImmediate(&destroyed->gameObject());
  // Entries that are hidden or destroyed are dropped even with no magnet running. Of three coins
  // one stays listed, and the sundae stays too.
  magnet->Update();  // no magnet ring at all
  EXPECT_FALSE(near->IsFlying());
  EXPECT_EQ(magnet->coins.size(), 1u);
  EXPECT_TRUE(Listed(*magnet, near));
  EXPECT_TRUE(Listed(*magnet, sundae));

  // The same items are pulled as soon as the ring runs, which shows that the earlier update kept
  // them waiting rather than losing them.
  MagnetOn();
  magnet->Update();
  EXPECT_TRUE(near->IsFlying());
  EXPECT_TRUE(magnet->coins.empty());
  EXPECT_TRUE(magnet->stackables.empty());
}

TEST_F(PickupTest, MagnetLeavesLockedStackablesListedAndLockedCoinsBehind) {
  RunnerAt(10.0f, 10.0f);
  MagnetPullHandler* magnet = MakeMagnet();
  auto* lockedCoin = Place<CollectableCoin>(CoinPath, {0.0f, 0.0f, 11.0f});
  // Both kinds of item are locked within reach, because the handler treats them differently: it
  // keeps a locked stackable listed, but drops a coin after asking it once, whether or not the
  // coin flies.
  lockedCoin->LockFlying();
  auto* lockedSundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
  lockedSundae->transform().SetPosition({0.0f, 0.0f, 11.0f});
  lockedSundae->LockFlying();
  auto* freeSundae = GameObject::Create("Sundae")->AddComponent<CollectableSundae>();
  freeSundae->transform().SetPosition({0.0f, 0.0f, 12.0f});
  LevelMapper::LevelUnpacked();
  player->SetState(PlayerState::Moving);
  MagnetOn();
  magnet->Update();

  EXPECT_TRUE(Listed(*magnet, lockedSundae)) << "a locked stackable waits for its release";
  EXPECT_FALSE(Listed(*magnet, freeSundae));
  EXPECT_FALSE(lockedCoin->IsFlying());
  EXPECT_FALSE(Listed(*magnet, lockedCoin)) << "a coin refuses by itself and is not asked again";
  // Once released, the sundae is taken by the next update without the level being unpacked again,
  // because it never left the list.
  lockedSundae->UnlockFlying();
  magnet->Update();
  EXPECT_FALSE(Listed(*magnet, lockedSundae));
}

}  // namespace
}  // namespace pickuptest
