// The button, and the bridge and platforms it sets off.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/IDamageable.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/channels/Receivers.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/pickups/Pickups.h"
#include "game/helpers/Easings.h"
#include "game/prefabs/ChannelPrefabs.h"
#include "game/prefabs/CollectablePrefabs.h"
#include "game/prefabs/PickupPrefabs.h"
#include "game/services/RemoteConfigsTracker.h"
#include "support/ContentBoot.h"

namespace channeltest {
namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Main::Easings;

// Place puts this in front of a bare prefab name, so the tables below can use the same short name
// for loading and for the trace.
const std::string Folder = "Prefabs/Core/Entities/";
// Allowance for values that pass through sine or easing arithmetic. Resting positions are mostly
// compared with EXPECT_EQ instead, because a finished motion has to land exactly on its target.
constexpr float Tolerance = 1e-4f;

// A treat's stand-in: anything an obstacle or a button may be touched by.
class Target : public engine::Behaviour, public IDamageable {
 public:
  // The damage calls do nothing: what the button tests vary is whether the toucher carries an
  // IDamageable at all, not how it reacts.
  void Explode() override {}
  void Melt() override {}
  void Squash() override {}
};

// Shared fixture: it registers the prefabs, records what buttons push, and offers helpers to place
// entities, make touching colliders and probe the ground. Receivers are mostly driven by raising
// TriggerButton::Pushed directly, so their tests need no button.
class ChannelsTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Main::Prefabs::RegisterCollectablePrefabs();
    Main::Prefabs::RegisterPickupPrefabs();
    Main::Prefabs::RegisterChannelPrefabs();
    // Pushed is static and so outlives the fixture, while the handler captures this. It is
    // registered under this as its key so that TearDown can take out exactly this handler.
    TriggerButton::Pushed.Add(this, [this](int32_t channel) { pushes.push_back(channel); });
  }
  void TearDown() override {
    // Must go before the fixture dies, or the next push would append to a destroyed vector.
    TriggerButton::Pushed.Remove(this);
    // A static flag that the molds ring test turns on; resetting it here keeps that choice out of
    // later tests.
    RemoteConfigsTracker::PlayerAssist = false;
    CatalogueTest::TearDown();
  }

  // Loads and instantiates a prefab, then feeds it its flex data, whose first value is the channel
  // for each entity placed here. T must be on the prefab's root, since the pointer is used without
  // a null check. T may be the base Entity when a test needs nothing more specific.
  template <class T>
  static T* Place(const std::string& name, const FlexDataList& flexData, const Vector3& at = Vector3()) {
    GameObject* go =
        engine::Instantiate(*engine::Resources::LoadPrefab(Folder + name), at, engine::Quaternion::identity);
    auto* e = go->GetComponent<T>();
    EXPECT_TRUE(e->UnpackFlexData(flexData));
    return e;
  }
  // Makes a collider to hand straight to OnTriggerEnter. Its position doesn't matter, because the
  // tests call the handler themselves instead of waiting for an overlap.
  static engine::Collider& Toucher(int layer, bool damageable) {
    GameObject* go = GameObject::Create("Toucher");
    go->SetLayer(layer);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    if (damageable) go->AddComponent<Target>();
    return *collider;
  }
  static engine::Collider& Treat() { return Toucher(PhysicsLayers::Stack, true); }
  static float X(const Transform* t) { return t->localPosition().x; }
  // The height of the runway under (x, z), as the runner's ground test finds it; NaN over a hole.
  static float GroundAt(float x, float z) {
    engine::RaycastHit hit;
    // The ray starts at height 5 and covers 10 units, so it finds runway surfaces between 5 and
    // -5. NaN fails any EXPECT_NEAR, so a hole also fails the tests that expect a height.
    if (!engine::Physics::Raycast(Vector3(x, 5.0f, z), Vector3::down, hit, 10.0f, PhysicsLayers::RunwayMask))
      return std::nanf("");
    return hit.point.y;
  }
  // True when each collider found under the content is enabled; a single disabled one makes it
  // false. It reads the enabled flag alone and casts nothing.
  static bool Reachable(const engine::Component& content) {
    const auto colliders = content.GetComponentsInChildren<engine::Collider>(true);
    // Without this check, content with no colliders would pass the loop and count as reachable.
    EXPECT_FALSE(colliders.empty());
    for (const engine::Collider* c : colliders)
      if (!c->enabled()) return false;
    return true;
  }

  // Channel numbers in the order they were raised, whichever button or direct call raised them.
  std::vector<int32_t> pushes;
};

// ---- the button ---------------------------------------------------------------------------------

// Only a treat of the stack presses the button, and only the first contact counts.
TEST_F(ChannelsTest, AButtonPushesItsChannelOnceForATreatOfTheStack) {
  // The first row meets both conditions, and each later row breaks exactly one of them: the
  // damageable component in the second, the layer in the third and fourth.
  struct Case {
    const char* name;
    int layer;
    bool damageable;
    bool pushes;
  } cases[] = {
      {"treat", PhysicsLayers::Stack, true, true},
      {"stack layer without damage", PhysicsLayers::Stack, false, false},
      {"knocked-off treat", PhysicsLayers::KnockedOff, true, false},
      {"runway", PhysicsLayers::Runway, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record lives as long as the fixture, so the previous row's push has to be dropped first.
    pushes.clear();
    auto* button = Place<TriggerButton>("trigger-button", {5});
    engine::Engine::RunFrame();
    button->OnTriggerEnter(Toucher(c.layer, c.damageable));
    EXPECT_EQ(button->isTriggered, c.pushes);
    EXPECT_EQ(button->triggerVFX->activeSelf(), c.pushes);
    EXPECT_EQ(button->sparklesPS->emission().enabled, !c.pushes);
    button->OnTriggerEnter(Treat());  // a treat resting on a pressed button raises nothing more
    // One push is right for all four rows. After an accepted first contact the treat adds nothing;
    // after a rejected one the treat is the first valid contact, which shows that a rejected touch
    // does not use up the button.
    EXPECT_EQ(pushes, std::vector<int32_t>{5});
    engine::Object::DestroyImmediate(&button->gameObject());
  }
}

TEST_F(ChannelsTest, AButtonBobsOnTheGameClockThenSinksAndStaysDown) {
  auto* a = Place<TriggerButton>("trigger-button", {0});
  auto* b = Place<TriggerButton>("trigger-button", {0});
  engine::Engine::RunFrames(4);
  // Also serves as the start time of the press below, since no frame runs between this reading and
  // the contact.
  const float t = engine::Time::time();
  // Height is amplitude times the sine of 2 pi times frequency times game time. It has no
  // per-button phase, which is why b must match a value computed from a's fields.
  const float bob = a->amplitude * std::sin(2.0f * engine::Mathf::PI * a->frequency * t);
  EXPECT_NEAR(a->buttonTransform->localPosition().y, bob, Tolerance);
  EXPECT_NEAR(b->buttonTransform->localPosition().y, bob, Tolerance) << "every button bobs in step";

  a->OnTriggerEnter(Treat());
  // The sink starts from wherever the bob had reached, not from zero. No frame has run since the
  // contact, so this is still the bob height.
  const float from = a->buttonTransform->localPosition().y;
  engine::Engine::RunFrame();
  // Progress through the 0.1 second sink. It is not clamped, so the expected value holds only
  // while one frame is shorter than that.
  const float p = (engine::Time::time() - t) / 0.1f;
  EXPECT_NEAR(a->buttonTransform->localPosition().y, from + (-0.4f - from) * Easings::SineEaseOut(p), Tolerance);
  engine::Engine::RunFrames(30);
  // Exact equality long after the sink has ended shows that the bob no longer writes the height.
  EXPECT_EQ(a->buttonTransform->localPosition(), Vector3(0.0f, -0.4f, 0.0f));
}

// The once-only rule belongs to the button, not to the channel. The first button's repeat is
// dropped, yet the second still raises channel 3, giving two pushes from three contacts.
TEST_F(ChannelsTest, TwoButtonsOfOneChannelEachPushItOnce) {
  auto* first = Place<TriggerButton>("trigger-button", {3});
  auto* second = Place<TriggerButton>("trigger-button", {3});
  first->OnTriggerEnter(Treat());
  first->OnTriggerEnter(Treat());
  second->OnTriggerEnter(Treat());
  EXPECT_EQ(pushes, (std::vector<int32_t>{3, 3}));
}

// ---- receivers ----------------------------------------------------------------------------------

// Every receiver hears every channel, acts on its own once, and shrugs off a repeat.
TEST_F(ChannelsTest, ReceiversActOnTheirOwnChannelOnceAndIgnoreTheRest) {
  // The callbacks hide three unrelated receiver types behind Entity. The static casts in a row are
  // valid only for what that row's place returns, so the callbacks of one row must stay together.
  struct Case {
    const char* name;
    std::function<Entity*()> place;
    std::function<bool(Entity*)> triggered;
    // What the first press moves; a repeat must leave it where the first press's motion ends.
    std::function<Vector3(Entity*)> moved;
  } cases[] = {
      {"bridge",
       [] {
         return Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {2, 0});
       },
       [](Entity* e) { return static_cast<BridgeTriggerReceiver*>(e)->isTriggered; },
       [](Entity* e) { return static_cast<BridgeTriggerReceiver*>(e)->leftBridge->localPosition(); }},
      {"molds platform", [] { return Place<MoldsPlatformTriggerReceiver>("molds-platform-trigger-receiver", {2}); },
       [](Entity* e) { return static_cast<MoldsPlatformTriggerReceiver*>(e)->isTriggered; },
       [](Entity* e) { return static_cast<MoldsPlatformTriggerReceiver*>(e)->liftPlatform->localPosition(); }},
      {"power-up platform",
       [] {
         return Place<PowerUpPlatformTriggerReceiver>("power-up-platform-trigger-receiver", {2, 0});
       },
       [](Entity* e) { return static_cast<PowerUpPlatformTriggerReceiver*>(e)->isTriggered; },
       [](Entity* e) { return static_cast<PowerUpPlatformTriggerReceiver*>(e)->liftPlatform->localPosition(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entity* e = c.place();
    engine::Engine::RunFrame();
    TriggerButton::Pushed(1);
    // Long enough for a motion wrongly started by channel 1 to show. The triggered flag is checked
    // after the wait as well.
    engine::Engine::RunFrames(40);
    EXPECT_FALSE(c.triggered(e));
    TriggerButton::Pushed(2);
    // No frame runs in between: the receiver must set its flag inside the push itself.
    EXPECT_TRUE(c.triggered(e));
    engine::Engine::RunFrames(40);
    // Read after 40 frames, when the first motion has ended, so any later change can only come
    // from the repeat.
    const Vector3 settled = c.moved(e);
    TriggerButton::Pushed(2);
    // A restarted motion would be under way after five frames and would differ from the settled
    // position.
    engine::Engine::RunFrames(5);
    EXPECT_EQ(c.moved(e), settled);
    // The next row uses channels 1 and 2 again, so this receiver is removed before those pushes
    // are raised.
    engine::Object::DestroyImmediate(&e->gameObject());
  }
}

TEST_F(ChannelsTest, TheBridgeBobsThenBouncesShutAndWidensItsWalkwayAcrossTheTrack) {
  auto* bridge = Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {0, 0});
  EXPECT_LT(bridge->boxCollider->size().x, 1.0f) << "a runner beside the middle finds no ground";
  EXPECT_EQ(bridge->boxCollider->gameObject().layer(), PhysicsLayers::Runway);
  engine::Engine::RunFrames(5);
  const float phase = 2.0f * engine::Mathf::PI * bridge->bridgeAnimationFrequency * engine::Time::time();
  // The halves bob in opposite directions: when the left is up by some height, the right is down
  // by the same amount.
  EXPECT_NEAR(bridge->leftBridge->localPosition().y, bridge->bridgeAnimationAmplitude * std::sin(phase), Tolerance);
  EXPECT_NEAR(bridge->rightBridge->localPosition().y, -bridge->bridgeAnimationAmplitude * std::sin(phase), Tolerance);

  const Vector3 size = bridge->boxCollider->size();
  // The closing motion starts from these bobbing positions, so they have to be read before the
  // push, with no frame in between.
  const Vector3 leftFrom = bridge->leftBridge->localPosition(), rightFrom = bridge->rightBridge->localPosition();
  const float start = engine::Time::time();
  TriggerButton::Pushed(0);
  // The collider takes its full width within the push, while the halves are still apart. Only x
  // changes; height and length are kept.
  EXPECT_EQ(bridge->boxCollider->size(), Vector3(6.4f, size.y, size.z));
  for (int frame = 0; frame < 12; ++frame) {
    engine::Engine::RunFrame();
    // Progress over 0.8 seconds, unclamped, so the twelve frames of this loop must fit inside that
    // time.
    const float e = Easings::BounceEaseOut((engine::Time::time() - start) / 0.8f);
    EXPECT_NEAR(X(bridge->leftBridge), leftFrom.x + (5.0f - leftFrom.x) * e, Tolerance);
    EXPECT_NEAR(X(bridge->rightBridge), rightFrom.x + (-5.0f - rightFrom.x) * e, Tolerance);
  }
  engine::Engine::RunFrames(20);
  // A height of exactly zero shows that the bob has stopped too, not just that the halves have met
  // their x targets.
  EXPECT_EQ(bridge->leftBridge->localPosition(), Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(bridge->rightBridge->localPosition(), Vector3(-5.0f, 0.0f, 0.0f));
}

TEST_F(ChannelsTest, TheBridgeFillsItsDocksWithMoldsOrWithConesOfAlternateRanks) {
  // The second flex value picks the load: 1 gives cones, 0 gives molds.
  auto* cones = Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {0, 1});
  ASSERT_EQ(cones->dockTransforms.size(), 4u);
  std::vector<int32_t> ranks;
  for (Transform* dock : cones->dockTransforms) {
    ASSERT_EQ(dock->childCount(), 1);
    ranks.push_back(dock->GetChild(0)->GetComponent<CollectableIceCreamCone>()->rank);
  }
  // Ranks follow the order of dockTransforms, beginning with 1.
  EXPECT_EQ(ranks, (std::vector<int32_t>{1, 0, 1, 0}));

  auto* molds = Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {0, 0});
  for (Transform* dock : molds->dockTransforms) {
    ASSERT_EQ(dock->childCount(), 1);
    EXPECT_NE(dock->GetChild(0)->GetComponent<CollectableMold>(), nullptr);
  }
}

TEST_F(ChannelsTest, TheMoldsPlatformLaysItsMoldsOnARingWithoutArrowsUntilPushed) {
  testsupport::CreateContentForBoot();
  PlayerInfo::SetLevelReached(1);  // the molds' tutorial level, where their arrows show
  // Together with the level set above, this makes the arrows due to show, so finding them hidden
  // below must be the platform's doing.
  RemoteConfigsTracker::PlayerAssist = true;
  auto* platform = Place<MoldsPlatformTriggerReceiver>("molds-platform-trigger-receiver", {4});
  engine::Engine::RunFrame();
  ASSERT_EQ(platform->molds.size(), 6u);
  for (size_t i = 0; i < platform->molds.size(); ++i) {
    SCOPED_TRACE("mold " + std::to_string(i));
    // Six molds, 60 degrees apart, on a circle of radius 1.45 centred on (-0.5, -0.5). Mold 0
    // lands at x = 1.45 - 0.5 = 0.95 and mold 3, opposite, at x = -1.45 - 0.5 = -1.95, both at z =
    // -0.5.
    const float a = engine::Mathf::PI / 3.0f * static_cast<float>(i);
    const Vector3 p = platform->molds[i]->localPosition();
    EXPECT_NEAR(p.x, 1.45f * std::cos(a) - 0.5f, Tolerance);
    EXPECT_EQ(p.y, -1.5f);
    EXPECT_NEAR(p.z, 1.45f * std::sin(a) - 0.5f, Tolerance);
    EXPECT_TRUE(platform->molds[i]->gameObject().activeSelf());
    EXPECT_FALSE(platform->molds[i]->GetComponent<CollectableMold>()->arrow->activeSelf());
  }
  TriggerButton::Pushed(4);
  // The arrows must appear within the push, before a frame has run and so before the doors have
  // moved.
  for (Transform* mold : platform->molds) EXPECT_TRUE(mold->GetComponent<CollectableMold>()->arrow->activeSelf());
}

// The three span the runway from its left edge like every runway-layer piece, railed on both sides.
TEST_F(ChannelsTest, BridgeAndPlatformsAreFullWidthRunwayPieces) {
  const struct {
    const char* name;
    FlexDataList flexData;
    int length;
  } kinds[] = {
      {"bridge-trigger-receiver", {0, 0}, Main::Prefabs::BridgeLength},
      {"molds-platform-trigger-receiver", {0}, Main::Prefabs::PlatformLength},
      {"power-up-platform-trigger-receiver", {0, 0}, Main::Prefabs::PlatformLength},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    auto* e = Place<Entity>(k.name, k.flexData);
    EXPECT_EQ(e->mapLayer, MapLayer::RunwayLayer);
    // Six cells wide, so a piece placed at column -3 reaches across to 3.
    EXPECT_EQ(e->GridSize(), (engine::Vector2Int{6, k.length}));
    EXPECT_TRUE(e->leftRailingsEnabled);
    EXPECT_TRUE(e->rightRailingsEnabled);
  }
}

// Placed at column -3, the bridge's walkway runs along the track's middle and reaches both edges once
// it has closed; beside the middle there is no ground until then.
TEST_F(ChannelsTest, TheBridgeIsTheGapUntilItCloses) {
  Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {0, 0}, {-3.0f, 0.0f, 12.0f});
  engine::Engine::RunFrame();
  for (float z : {12.2f, 14.0f, 15.8f}) {
    SCOPED_TRACE(z);
    EXPECT_NEAR(GroundAt(0.0f, z), 0.0f, Tolerance);
    // The unclosed walkway is under one unit wide and so ends less than 0.5 from the middle, well
    // short of these points.
    for (float x : {-1.5f, 1.5f}) EXPECT_TRUE(std::isnan(GroundAt(x, z))) << x;
  }
  TriggerButton::Pushed(0);
  engine::Engine::RunFrame();
  // The widened walkway is 6.4 across and reaches 3.2 to each side, so 3.1 is just inside it.
  // After a single frame the halves are still travelling: the ground depends on the collider, not
  // on where they have got to.
  for (float x : {-3.1f, -1.5f, 1.5f, 3.1f}) EXPECT_NEAR(GroundAt(x, 14.0f), 0.0f, Tolerance) << x;
}

// A platform's own floor holds the runner everywhere on it: round the pit, over the closed doors, and
// on the platform once it has risen.
TEST_F(ChannelsTest, APlatformsFloorHasNoHoleBeforeOrAfterItsLift) {
  const struct {
    const char* name;
    FlexDataList flexData;
  } kinds[] = {{"molds-platform-trigger-receiver", {3}}, {"power-up-platform-trigger-receiver", {3, 0}}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.name);
    auto* e = Place<Entity>(k.name, k.flexData, {-3.0f, 0.0f, 20.0f});
    engine::Engine::RunFrame();
    // The expected height is 0 and top is the tolerance around it, so the floor may lie up to 0.05
    // above or below. A hole gives NaN and fails at any tolerance.
    const auto expectFloor = [](float top) {
      for (float x : {-2.9f, -2.0f, -0.5f, 0.0f, 1.0f, 2.2f, 2.9f})
        for (float z : {20.1f, 20.9f, 23.0f, 24.5f, 25.9f})
          EXPECT_NEAR(GroundAt(x, z), 0.0f, top) << "at " << x << ", " << z;
    };
    expectFloor(0.05f);
    TriggerButton::Pushed(3);
    // Leaves time for the doors and the whole lift, overshoot included, before the floor is probed
    // again.
    engine::Engine::RunFrames(45);
    expectFloor(0.05f);
    // Both kinds stand on the same spot, so a platform left behind would hold up the probes meant
    // for the next one.
    engine::Object::DestroyImmediate(&e->gameObject());
  }
}

// Sunk under its doors, a platform's load lies within a passing treat's reach: neither a treat nor the
// magnet may take it before the platform starts rising.
TEST_F(ChannelsTest, ASunkPlatformsContentsAreOutOfReachUntilItRises) {
  auto* molds = Place<MoldsPlatformTriggerReceiver>("molds-platform-trigger-receiver", {5});
  auto* power = Place<PowerUpPlatformTriggerReceiver>("power-up-platform-trigger-receiver", {5, 0});
  engine::Engine::RunFrame();
  // For a mold, the colliders and the flying lock have to change together; for the dispenser only
  // the colliders are checked.
  const auto expectReach = [&](bool reachable) {
    for (Transform* t : molds->molds) {
      auto* mold = t->GetComponent<CollectableMold>();
      EXPECT_EQ(Reachable(*mold), reachable);
      EXPECT_EQ(mold->FlyingLocked(), !reachable);
    }
    EXPECT_EQ(Reachable(*power->powerUpDispenser), reachable);
  };
  expectReach(false);
  // A push on another channel must leave the load locked.
  TriggerButton::Pushed(4);
  engine::Engine::RunFrames(10);
  expectReach(false);
  TriggerButton::Pushed(5);
  expectReach(false);  // the doors are still in the way
  // Four frames cover the 0.1 second door travel, after which the lift begins and frees the load.
  engine::Engine::RunFrames(4);
  expectReach(true);
}

// The doors open in a tenth of a second, then the platform overshoots its height and settles on it.
TEST_F(ChannelsTest, ThePlatformsOpenTheirDoorsThenLiftWithAnElasticOvershoot) {
  auto* platform = Place<MoldsPlatformTriggerReceiver>("molds-platform-trigger-receiver", {0});
  engine::Engine::RunFrame();
  const float start = engine::Time::time();
  TriggerButton::Pushed(0);
  engine::Engine::RunFrame();
  // The doors move linearly, with no easing: at half of the 0.1 second each would stand 1.125 from
  // the middle, half of its 2.25.
  const float t = (engine::Time::time() - start) / 0.1f;
  EXPECT_NEAR(X(platform->leftDoor), -2.25f * t, Tolerance);
  EXPECT_NEAR(X(platform->rightDoor), 2.25f * t, Tolerance);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(platform->leftDoor->localPosition(), Vector3(-2.25f, 0.0f, 0.0f));
  EXPECT_EQ(platform->rightDoor->localPosition(), Vector3(2.25f, 0.0f, 0.0f));
  // Keeps the peak over the whole lift, since the overshoot may fall on any frame.
  float highest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    engine::Engine::RunFrame();
    highest = std::max(highest, platform->liftPlatform->localPosition().y);
  }
  // A lift that merely approached 1.5 would never pass it, so this is what proves the overshoot.
  EXPECT_GT(highest, 1.5f);
  engine::Engine::RunFrames(5);
  EXPECT_EQ(platform->liftPlatform->localPosition(), Vector3(0.0f, 1.5f, 0.0f));
}

TEST_F(ChannelsTest, ThePowerUpPlatformKeepsItsDispenserStillAndDarkUntilItRises) {
  // The second flex value selects the power-up; 2 gives the shield. The checks that follow run
  // before any frame, so placing the entity must already set the dispenser up.
  auto* platform = Place<PowerUpPlatformTriggerReceiver>("power-up-platform-trigger-receiver", {1, 2});
  PowerUpDispenser* dispenser = platform->powerUpDispenser;
  ASSERT_NE(dispenser, nullptr);
  EXPECT_EQ(dispenser->powerUp, PowerUp::Shield);
  EXPECT_TRUE(dispenser->shieldPowerUp->activeSelf());
  EXPECT_FALSE(dispenser->isAnimated);
  for (GameObject* vfx : dispenser->vfxObjects) EXPECT_FALSE(vfx->activeSelf());

  TriggerButton::Pushed(1);
  // The effects come on with the push, but the animation waits for the doors, so the two switch at
  // different moments.
  for (GameObject* vfx : dispenser->vfxObjects) EXPECT_TRUE(vfx->activeSelf());
  EXPECT_FALSE(dispenser->isAnimated) << "still while the doors open";
  engine::Engine::RunFrames(4);
  EXPECT_TRUE(dispenser->isAnimated);
}

// The halves' shader reads where the receiver stands, each from its own material.
TEST_F(ChannelsTest, ReceiversTellEachHalfWhereTheyStand) {
  const Vector3 at(4.0f, 0.0f, 10.0f);
  // The world x and z, each plus 3, go into the first two components: 4 + 3 = 7 and 10 + 3 = 13.
  // The bridge and the platforms use the same offset.
  const engine::Vector4 expected(7.0f, 13.0f, 0.0f, 0.0f);
  auto* bridge = Place<BridgeTriggerReceiver>("bridge-trigger-receiver", {0, 0}, at);
  auto* molds = Place<MoldsPlatformTriggerReceiver>("molds-platform-trigger-receiver", {0}, at);
  auto* power = Place<PowerUpPlatformTriggerReceiver>("power-up-platform-trigger-receiver", {0, 0}, at);
  for (Transform* half : {bridge->leftBridge, bridge->rightBridge, molds->leftDoor, molds->rightDoor, power->leftDoor,
                          power->rightDoor}) {
    auto* renderer = half->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->material()->GetVector("_PlatformPosition"), expected);
  }
  // Equal vectors alone would also pass with one shared material, so the two pointers are compared
  // as well.
  EXPECT_NE(bridge->leftBridge->GetComponent<engine::MeshRenderer>()->material(),
            bridge->rightBridge->GetComponent<engine::MeshRenderer>()->material());
}

// ---- labels -------------------------------------------------------------------------------------

TEST_F(ChannelsTest, ChannelLabelsShowOnlyInTheEditorScene) {
  // The label field is reached through each concrete component, so every row brings its own
  // getter.
  struct Kind {
    const char* name;
    FlexDataList flexData;
    std::function<engine::TextMesh*(GameObject&)> label;
  } kinds[] = {
      {"trigger-button", {6}, [](GameObject& go) { return go.GetComponent<TriggerButton>()->channelTextMesh; }},
      {"bridge-trigger-receiver",
       {6, 0},
       [](GameObject& go) { return go.GetComponent<BridgeTriggerReceiver>()->channelTextMesh; }},
      {"molds-platform-trigger-receiver",
       {6},
       [](GameObject& go) { return go.GetComponent<MoldsPlatformTriggerReceiver>()->channelTextMesh; }},
      {"power-up-platform-trigger-receiver",
       {6, 0},
       [](GameObject& go) { return go.GetComponent<PowerUpPlatformTriggerReceiver>()->channelTextMesh; }},
  };
  for (int scene : {1, 2}) {
    engine::SceneManager::RegisterScene(scene, "scene", [] {});
    // The scene has to be current before anything is placed, because the label is checked straight
    // after Place with no frame in between.
    engine::SceneManager::LoadSceneNow(scene);
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(k.name) + " in scene " + std::to_string(scene));
      auto* e = Place<Entity>(k.name, k.flexData);
      engine::TextMesh* label = k.label(e->gameObject());
      // Scene 2 is the one that shows labels. In scene 1 the label is both inactive and left
      // without text; in scene 2 it reads 6, the channel, and not the second flex value.
      EXPECT_EQ(label->gameObject().activeSelf(), scene == 2);
      EXPECT_EQ(label->text(), scene == 2 ? "6" : "");
    }
  }
}

}  // namespace
}  // namespace channeltest
