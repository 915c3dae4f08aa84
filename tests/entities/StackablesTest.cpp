// The stackable collectables: collection by a running stack, the magnet flight, the free fall onto
// the runway, the tutorial arrows and the looks each kind takes from its parameters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "content/catalogue/CatalogueFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/stations/Dispensers.h"
#include "game/prefabs/CollectablePrefabs.h"
#include "game/services/RemoteConfigsTracker.h"
#include "support/ContentBoot.h"
#include "support/MathAsserts.h"

using namespace Main::CoreModule;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Place appends the template's name straight to this prefix, so the trailing slash matters. The
// registry test builds the same string to find a template's row.
const std::string Root = "Prefabs/Core/Entities/";
// The length of one frame as the expected positions count it. Speeds in these tests are per
// second, so one RunFrame moves an item by speed times this, for example 18 / 30 = 0.6 units.
constexpr float Dt = 1.0f / 30.0f;

// What a Collected event carried, and whether the collectable's object was still active then.
struct Raised {
  // For molds and sundaes, arg tells whether the event named the watched item ("self") or another
  // one ("other"). For cones and yogurts it is the number they announced, and for flex cones it is
  // "profile" with the index found for the pointer.
  std::string event;
  std::string arg;
  // Also false when no item is being watched, so it means something only in a test that sets
  // watched first.
  bool objectActive = false;
};

class StackablesTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    cataloguetest::CatalogueTest::SetUp();
    Main::Prefabs::RegisterCollectablePrefabs();
    // Captures the fixture and not the item, so watched is read when the event fires. A test can
    // therefore subscribe once here and point watched at a new item before each contact.
    auto record = [this](std::string event, std::string arg) {
      raised.push_back({std::move(event), std::move(arg), watched && watched->gameObject().activeSelf()});
    };
    auto self = [this](const StackableEntity* e) { return std::string(e == watched ? "self" : "other"); };
    CollectableMold::Collected.Add(this, [record, self](CollectableMold* m) { record("mold", self(m)); });
    CollectableSundae::Collected.Add(this, [record, self](CollectableSundae* s) { record("sundae", self(s)); });
    CollectableIceCreamCone::Collected.Add(this, [record](int32_t rank) { record("cone", std::to_string(rank)); });
    CollectableFrozenYogurt::Collected.Add(
        this, [record](FrozenYogurt y) { record("yogurt", std::to_string(static_cast<int>(y))); });
    // The event carries a pointer, which is turned back into an index by comparing it with each
    // profile the distributor hands out. This relies on the distributor returning the same pointer
    // for the same index on each call.
    CollectableFlexIceCreamCone::Collected.Add(this, [record](const ColorProfile* p) {
      for (int32_t i = 0; i < GameContentDistributor::FlexIcecreamColorProfilesCount(); ++i)
        if (GameContentDistributor::GetFlexIcecreamColorProfile(i) == p)
          return record("flex", "profile " + std::to_string(i));
      record("flex", "unknown profile");
    });
    StackableEntity::BeganFlying.Add(this, [this](StackableEntity* e) { flying.push_back(e); });
  }
  // The events are static and outlive the fixture, while the handlers hold its address. Each
  // subscription made in SetUp is removed under the same key, or a later test's event would call
  // into a destroyed fixture. The remote values are reset because the arrow tests overwrite
  // PlayerAssist.
  void TearDown() override {
    CollectableMold::Collected.Remove(this);
    CollectableSundae::Collected.Remove(this);
    CollectableIceCreamCone::Collected.Remove(this);
    CollectableFrozenYogurt::Collected.Remove(this);
    CollectableFlexIceCreamCone::Collected.Remove(this);
    StackableEntity::BeganFlying.Remove(this);
    RemoteConfigsTracker::ResetValues();
    cataloguetest::CatalogueTest::TearDown();
  }

  /// The runner at p with the front of its (empty) stack at e.
  Player* Runner(const Vector3& p = Vector3(), const Vector3& e = Vector3(0.0f, 0.0f, 3.0f),
                 PlayerState state = PlayerState::Moving) {
    auto* go = engine::GameObject::Create("Player");
    go->transform().SetPosition(p);
    auto* content = engine::GameObject::Create("Content", &go->transform());
    // Set after parenting and in world space, so e is an absolute point and not an offset from p.
    // With the defaults the stack's front is 3 units ahead of a runner at the origin.
    content->transform().SetPosition(e);
    auto* player = go->AddComponent<Player>();
    // The player is a bare component and not a template, so the transform that marks the front of
    // its stack has to be wired up by hand.
    player->content = &content->transform();
    player->canFail = false;  // no runway here: a falling runner would stop collecting
    player->SetState(state);
    return player;
  }

  /// A collectable from its template at position, given its parameters when there are any.
  template <class T = StackableEntity>
  T* Place(const std::string& name, const FlexDataList& flex = {}, const Vector3& position = Vector3()) {
    // Gives a fresh copy on each call, so parameters unpacked into one item do not carry over to
    // the next.
    auto* go = engine::Instantiate(*engine::Resources::LoadPrefab(Root + name), position, Quaternion::identity);
    T* e = go->GetComponent<T>();
    // An empty list leaves the template's own look. Tests that check unpacking rely on this: they
    // place the item bare and call UnpackFlexData themselves, which also lets them expect a
    // refusal.
    if (e && !flex.empty()) {
      EXPECT_TRUE(e->UnpackFlexData(flex)) << name;
    }
    return e;
  }

  /// A collider on that layer, far from everything, to hand to OnTriggerEnter.
  static engine::Collider& Toucher(int layer) {
    auto* go = engine::GameObject::Create("Toucher");
    go->SetLayer(layer);
    // The distance keeps the physics step from making a contact of its own. What the item sees is
    // the one call the test makes, and the layer is the one thing that varies.
    go->transform().SetPosition({1000.0f, 0.0f, 0.0f});
    return *go->AddComponent<engine::BoxCollider>();
  }

  /// A slab of runway with its top at y = 0.
  static void RunwaySlab(const Vector3& centre, const Vector3& size) {
    auto* go = engine::GameObject::Create("Runway");
    go->SetLayer(PhysicsLayers::Runway);
    // The box is centred on its transform, so it goes down by half its thickness to bring the top
    // level with centre.y. A slab 0.5 thick at height 0 is centred at -0.25 and spans -0.5 to 0.
    go->transform().SetPosition(centre - Vector3(0.0f, 0.5f * size.y, 0.0f));
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
  }

  // Collected events in the order they came. Tests that loop over kinds clear it between rounds,
  // because they check the exact count.
  std::vector<Raised> raised;
  // One entry for each BeganFlying event, so a repeated announcement would show up as a second
  // entry.
  std::vector<StackableEntity*> flying;
  StackableEntity* watched = nullptr;
};

// One row per template: the name and parameters given to Place, then the event, argument and
// active state that SetUp's listeners should have recorded after a collection.
struct Kind {
  const char* name;
  FlexDataList flex;
  const char* event;
  const char* arg;
  bool activeWhenRaised;
};

// Mold and sundae listeners read the collectable itself, so they hear it while it is still in place.
const Kind kKinds[] = {
    {"mold", {}, "mold", "self", true},          {"custom-mold", {2}, "mold", "self", true},
    {"ice-cream-cone", {1}, "cone", "1", false}, {"flex-icecream-cone", {4}, "flex", "profile 4", false},
    {"sundae", {}, "sundae", "self", true},      {"frozen-yogurt", {2}, "yogurt", "2", false},
};

TEST_F(StackablesTest, ATreatOfTheRunningStackCollectsEachKindOnce) {
  // The custom mold and the flex cone take an index into lists held by the game content, so the
  // content has to exist before their parameters are unpacked.
  testsupport::CreateContentForBoot();
  Runner();
  engine::Collider& treat = Toucher(PhysicsLayers::Stack);
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    raised.clear();
    // Must be set before the contact: the listeners compare against it and read its active state
    // while the event is being raised.
    watched = Place(k.name, k.flex);
    ASSERT_NE(watched, nullptr);
    watched->OnTriggerEnter(treat);
    // Stops the test here if nothing was recorded, since the next lines read raised[0].
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].event, k.event);
    EXPECT_EQ(raised[0].arg, k.arg);
    EXPECT_EQ(raised[0].objectActive, k.activeWhenRaised);
    EXPECT_FALSE(watched->gameObject().activeSelf());

    // Hidden and spent: a second contact (reactivated or not) announces nothing.
    watched->OnTriggerEnter(treat);
    // Switching the object back on takes away being hidden as a reason to refuse. The last contact
    // stays silent only if the item itself remembers that it was collected.
    watched->gameObject().SetActive(true);
    watched->OnTriggerEnter(treat);
    EXPECT_EQ(raised.size(), 1u);
  }
}

TEST_F(StackablesTest, ContactsThatCollectNothingLeaveTheItemInPlace) {
  testsupport::CreateContentForBoot();
  // Each row has a single reason to refuse. The first three use a wrong layer with a moving
  // runner, and the other five use the right layer with a runner in a state that does not collect.
  struct Case {
    const char* what;
    int layer;
    PlayerState state;
  } refused[] = {
      {"knocked-off treat", PhysicsLayers::KnockedOff, PlayerState::Moving},
      {"runway", PhysicsLayers::Runway, PlayerState::Moving},
      {"default layer", 0, PlayerState::Moving},
      {"before the start", PhysicsLayers::Stack, PlayerState::Idle},
      {"dead", PhysicsLayers::Stack, PlayerState::Dead},
      {"crossing the finish", PhysicsLayers::Stack, PlayerState::CrossingFinishLine},
      {"finished", PhysicsLayers::Stack, PlayerState::Finished},
      {"reviving", PhysicsLayers::Stack, PlayerState::Reviving},
  };
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    StackableEntity* e = Place(k.name, k.flex);
    // The layer is right here, so the missing runner is the one reason to refuse. The item must
    // survive this contact too and stay collectable.
    e->OnTriggerEnter(Toucher(PhysicsLayers::Stack));  // no runner in the scene
    EXPECT_TRUE(raised.empty());
    Player* player = Runner();
    for (const Case& c : refused) {
      player->SetState(c.state);
      e->OnTriggerEnter(Toucher(c.layer));
      EXPECT_TRUE(raised.empty()) << c.what;
      EXPECT_TRUE(e->gameObject().activeSelf()) << c.what;
    }
    // Still there for a later contact while running.
    player->SetState(PlayerState::Moving);
    e->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
    // The count of one also shows that none of the refused contacts marked the item as spent.
    EXPECT_EQ(raised.size(), 1u);
    raised.clear();
    // Removed at once and not at the end of a frame, because the next kind starts with a contact
    // that must find no runner, and no frame runs in between.
    engine::Object::DestroyImmediate(&player->gameObject());
  }
}

// The other contact tests call OnTriggerEnter directly. This one leaves the call to the physics
// step, so it also covers the template's trigger shape and the layers' ability to touch.
TEST_F(StackablesTest, ATreatEnteringTheTriggerColumnCollectsThroughPhysics) {
  Runner();
  watched = Place("sundae", {}, {2.0f, 0.0f, 4.0f});
  // Shaped like a stacked treat: kinematic body, its trigger well above the runway.
  auto* treat = engine::GameObject::Create("Treat");
  treat->SetLayer(PhysicsLayers::Stack);
  treat->transform().SetPosition({2.5f, 0.0f, 0.0f});
  auto* body = treat->AddComponent<engine::Rigidbody>();
  // The treat moves only when the test sets its transform. Neither gravity nor a push from another
  // body may shift it between the two frames.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* trigger = treat->AddComponent<engine::BoxCollider>();
  trigger->SetIsTrigger(true);
  // With a height of 1.6 around 2.06 the trigger spans y 1.26 to 2.86. The sundae stands at y = 0,
  // so its own trigger has to reach up at least to 1.26 for the two to meet.
  trigger->SetCenter({0.0f, 2.06f, 0.0f});
  trigger->SetSize({1.0f, 1.6f, 0.5f});
  // A first frame with the two apart, the treat at z = 0 and the sundae's cell starting at z = 4,
  // shows that the later event comes from the move and not from the setup.
  engine::Engine::RunFrame();
  EXPECT_TRUE(raised.empty());

  // The centre of the sundae's cell: its corner is at (2, 4), and half a cell is added on both
  // axes.
  treat->transform().SetPosition({2.5f, 0.0f, 4.5f});
  engine::Engine::RunFrame();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].event, "sundae");
  EXPECT_FALSE(watched->gameObject().activeSelf());
}

// ---- flight

TEST_F(StackablesTest, AFlyingItemHeadsForTheStackLineAtItsDepthAtMostItsSpeed) {
  // Runner at the origin, the front of the stack 10 ahead and 2 to the right.
  const Vector3 p(0.0f, 0.0f, 0.0f), e(2.0f, 0.0f, 10.0f);
  // The flight brings the centre of the look to the line, not the item's origin, so each target
  // below has this offset taken off. The height becomes -0.1 for the same reason.
  const Vector3 c(0.5f, 0.1f, 0.5f);  // the mold's first child
  const float step = 18.0f * Dt;
  // The line runs from the runner to the stack's front, and the item's own z, held between 0 and
  // 10, picks the point on it. At z = 5 the line's x is 2 * 5 / 10 = 1, so the origin heads for
  // (0.5, -0.1, 4.5). At z = 25 the depth is held at 10, and at z = -6 at 0.
  struct Case {
    const char* what;
    Vector3 start;
    Vector3 target;
  } cases[] = {
      // Level with the middle of the stack: the line's x at its own depth.
      {"beside the stack", {6.0f, 0.5f, 5.0f}, {1.0f - c.x, -c.y, 5.0f - c.z}},
      {"ahead of the stack", {-3.0f, 2.0f, 25.0f}, {2.0f - c.x, -c.y, 10.0f - c.z}},
      {"behind the runner", {4.0f, 0.0f, -6.0f}, {0.0f - c.x, -c.y, 0.0f - c.z}},
      // Closer than one frame's travel: lands exactly.
      {"within reach", {0.6f, 0.0f, 4.4f}, {2.0f * 0.44f - c.x, -c.y, 4.4f - c.z}},
  };
  Runner(p, e, PlayerState::Idle);  // standing still, so P and E stay put
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StackableEntity* mold = Place("mold", {}, k.start);
    mold->FlyToPlayer();
    // A single frame, because the target depends on the item's depth and would move along the line
    // as the item comes closer.
    engine::Engine::RunFrame();
    Vector3 d = k.target - k.start;
    // A full step of 0.6 in a straight line, unless the target is nearer than that. In the last
    // case the offset is (-0.22, -0.1, -0.5), about 0.56 long, so the item must land exactly and
    // not overshoot.
    Vector3 expected = d.magnitude() <= step ? k.target : Vector3(k.start + d.normalized() * step);
    testsupport::ExpectNear(mold->transform().position(), expected);
    engine::Object::DestroyImmediate(&mold->gameObject());
  }
}

TEST_F(StackablesTest, AFlyingItemTurnsUprightAtFourTurnsASecond) {
  Runner({}, {0.0f, 0.0f, 3.0f}, PlayerState::Idle);
  StackableEntity* cone = Place("ice-cream-cone", {0}, {0.0f, 0.0f, 1.0f});
  cone->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
  cone->FlyToPlayer();
  engine::Engine::RunFrame();
  // Four turns a second is 1440 degrees, or 48 per frame. The first frame leaves 90 - 48 = 42
  // degrees. The second could turn 48 but has 42 to go, so it must stop exactly at upright, hence
  // the exact comparison below.
  EXPECT_NEAR(Quaternion::Angle(cone->transform().rotation(), Quaternion::identity), 90.0f - 1440.0f * Dt, 0.01f);
  engine::Engine::RunFrame();
  EXPECT_EQ(cone->transform().rotation(), Quaternion::identity);
}

TEST_F(StackablesTest, FlyingStartsOnceUnlessLockedAndLeavesTheParentWhereItWas) {
  auto* holder = engine::GameObject::Create("Holder");
  holder->transform().SetPosition({10.0f, 0.0f, 0.0f});
  StackableEntity* sundae = Place("sundae");
  // Keeps the local values and not the world place. With the local position set next, the sundae
  // stands at 10 + 1 = 11 on x, which is the point it must keep when flying detaches it.
  sundae->transform().SetParent(&holder->transform(), false);
  sundae->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});

  // Locked before the first request, so the refusal must leave no trace: no event, no flying state
  // and the parent untouched.
  sundae->LockFlying();
  sundae->FlyToPlayer();
  EXPECT_FALSE(sundae->IsFlying());
  EXPECT_TRUE(flying.empty());
  EXPECT_EQ(sundae->transform().parent(), &holder->transform());

  sundae->UnlockFlying();
  // Starts a fall first so that the flight has one to end. No frame runs in this test, so neither
  // the fall nor the flight moves the sundae and its position can be compared exactly.
  sundae->EnablePhysics({0.0f, 1.0f, 0.0f});
  sundae->FlyToPlayer();
  // The second request must be ignored; the single entry in flying checks it.
  sundae->FlyToPlayer();
  EXPECT_TRUE(sundae->IsFlying());
  EXPECT_FALSE(sundae->PhysicsEnabled()) << "flying ends the fall";
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0], sundae);
  EXPECT_EQ(sundae->transform().parent(), nullptr);
  EXPECT_EQ(sundae->transform().position(), Vector3(11.0f, 2.0f, 3.0f));

  sundae->EnablePhysics({0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(sundae->PhysicsEnabled()) << "no fall while flying";
  // A lock taken while flying only refuses later requests.
  sundae->LockFlying();
  EXPECT_TRUE(sundae->IsFlying());
}

// ---- free fall

TEST_F(StackablesTest, AFallingItemLandsOnTheRunwayTop) {
  // Set explicitly because the expected heights are worked out from this value.
  engine::Physics::SetGravity({0.0f, -10.0f, 0.0f});
  // Covers x from -3 to 3 and z from -5 to 15, wide enough for the item's sideways drift to end
  // above it.
  RunwaySlab({0.0f, 0.0f, 5.0f}, {6.0f, 0.5f, 20.0f});
  StackableEntity* yogurt = Place("frozen-yogurt", {0}, {0.5f, 2.0f, 1.0f});
  yogurt->EnablePhysics({1.5f, 3.0f, 0.6f});
  engine::Engine::RunFrame();
  // Gravity counts half as much again; the fall moves by the new velocity.
  const float vy = 3.0f - 10.0f * Dt * 1.5f;
  testsupport::ExpectNear(yogurt->transform().position(), {0.5f + 1.5f * Dt, 2.0f + vy * Dt, 1.0f + 0.6f * Dt});

  // Starts at one for the frame already run, since the sideways drift below is worked out from the
  // total. The limit of 300 keeps the loop from running for ever if the item never lands.
  int frames = 1;
  while (yogurt->PhysicsEnabled() && frames < 300) engine::Engine::RunFrame(), ++frames;
  ASSERT_FALSE(yogurt->PhysicsEnabled());
  Vector3 landed = yogurt->transform().position();
  // An exact comparison: the item is put on the surface itself, not left at the height where its
  // last step happened to end.
  EXPECT_EQ(landed.y, 0.0f);
  // The sideways speed stays constant and counts in the landing frame as well, so the drift is
  // 0.05 units on x for each frame run.
  EXPECT_NEAR(landed.x, 0.5f + 1.5f * Dt * frames, 1e-3f);
  EXPECT_NEAR(landed.z, 1.0f + 0.6f * Dt * frames, 1e-3f);
  // An item that landed can still be called by the magnet, unlike one that fell past the track.
  EXPECT_FALSE(yogurt->FlyingLocked());

  engine::Engine::RunFrames(3);
  EXPECT_EQ(yogurt->transform().position(), landed) << "resting";
}

TEST_F(StackablesTest, AnItemFallingPastTheTrackIsLostToTheMagnet) {
  // This slab ends at z = 2, far from the item at z = 30. There is runway in the scene, but none
  // under the fall.
  RunwaySlab({0.0f, 0.0f, 0.0f}, {6.0f, 0.5f, 4.0f});
  StackableEntity* mold = Place("mold", {}, {0.5f, 1.0f, 30.0f});  // over a gap
  mold->EnablePhysics({});
  int frames = 0;
  while (mold->PhysicsEnabled() && frames < 600) engine::Engine::RunFrame(), ++frames;
  ASSERT_FALSE(mold->PhysicsEnabled());
  const Vector3 lost = mold->transform().position();
  // The depth is checked once per frame, so the item is already a little below -20 when it is
  // caught. Caught at -20.4, for example, it would end at -120.4. The 1.5 units of room allow for
  // that overshoot.
  EXPECT_LE(lost.y, -120.0f);
  EXPECT_GT(lost.y, -121.5f) << "moved 100 down from just past -20";
  EXPECT_TRUE(mold->FlyingLocked());

  // The lock set by the loss must refuse this request just as LockFlying does: no flight and no
  // event.
  mold->FlyToPlayer();
  EXPECT_FALSE(mold->IsFlying());
  EXPECT_TRUE(flying.empty());
  engine::Engine::RunFrames(3);
  EXPECT_EQ(mold->transform().position(), lost);
}

// ---- arrows

TEST_F(StackablesTest, TutorialArrowsShowOnTheirOwnLevelWhilePlayerAssistIsOn) {
  // Each kind has one level of its own, tried with and without assist. Levels 28 and 2 sit next to
  // such a level and show that the match is exact, not "from this level on".
  struct Case {
    int32_t level;
    bool assist;
    bool mold, cone, yogurt;
  } cases[] = {
      {1, true, true, false, false},   {29, true, false, true, false},   {62, true, false, false, true},
      {1, false, false, false, false}, {29, false, false, false, false}, {62, false, false, false, false},
      {28, true, false, false, false}, {2, true, false, false, false},
  };
  testsupport::CreateContentForBoot();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.assist ? " with" : " without") + " assist");
    // Level and assist are set before the items are placed, because the arrows take their first
    // state from them when the items start.
    PlayerInfo::SetLevelReached(c.level);
    RemoteConfigsTracker::PlayerAssist = c.assist;
    auto* mold = Place<CollectableMold>("mold");
    // The custom mold has no column of its own, because it follows the plain mold's level.
    auto* custom = Place<CollectableMold>("custom-mold", {1});
    std::vector<CollectableIceCreamCone*> cones{Place<CollectableIceCreamCone>("ice-cream-cone", {0}),
                                                Place<CollectableIceCreamCone>("ice-cream-cone", {1})};
    auto* yogurt = Place<CollectableFrozenYogurt>("frozen-yogurt", {1});
    engine::Engine::RunFrame();  // arrows are set when the collectables start
    EXPECT_EQ(mold->arrow->activeSelf(), c.mold);
    EXPECT_EQ(custom->arrow->activeSelf(), c.mold);
    for (auto* cone : cones)
      for (engine::GameObject* arrow : cone->arrows) EXPECT_EQ(arrow->activeSelf(), c.cone);
    EXPECT_EQ(yogurt->arrow->activeSelf(), c.yogurt);
    // Cleared so that the next case sees new items reading the new values at their start, and not
    // old ones that were refreshed.
    for (auto* e : std::vector<StackableEntity*>{mold, custom, cones[0], cones[1], yogurt})
      engine::Object::DestroyImmediate(&e->gameObject());
  }
}

TEST_F(StackablesTest, ArrowsFollowNewRemoteValuesAndTheMoldsOverride) {
  PlayerInfo::SetLevelReached(62);
  RemoteConfigsTracker::PlayerAssist = false;
  auto* mold = Place<CollectableMold>("mold");
  auto* yogurt = Place<CollectableFrozenYogurt>("frozen-yogurt", {0});
  auto* cone = Place<CollectableIceCreamCone>("ice-cream-cone", {0});
  engine::Engine::RunFrame();
  EXPECT_FALSE(yogurt->arrow->activeSelf());

  RemoteConfigsTracker::PlayerAssist = true;
  // Raised by hand, as writing PlayerAssist is a plain assignment. At level 62 the refresh must
  // show the yogurt's arrow and leave the mold's hidden.
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_TRUE(yogurt->arrow->activeSelf());
  EXPECT_FALSE(mold->arrow->activeSelf());

  PlayerInfo::SetLevelReached(1);  // read at each refresh
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(yogurt->arrow->activeSelf());
  EXPECT_TRUE(mold->arrow->activeSelf());
  // Takes effect at once, without waiting for the next refresh.
  mold->SetForceDisableArrow(true);
  EXPECT_FALSE(mold->arrow->activeSelf());
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(mold->arrow->activeSelf()) << "the override outlasts a refresh";
  // Lifting the override goes back to the normal rule. The level is still 1 and assist is still
  // on, so the arrow returns at once.
  mold->SetForceDisableArrow(false);
  EXPECT_TRUE(mold->arrow->activeSelf());

  // A collected (hidden) cone no longer listens.
  PlayerInfo::SetLevelReached(29);
  Runner();
  // Collected before any refresh at level 29, so its arrows are still hidden. If it were still
  // listening, the refresh that follows would show them.
  cone->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  RemoteConfigsTracker::ValuesAssigned();
  EXPECT_FALSE(cone->arrows[0]->activeSelf());
}

// ---- looks

TEST_F(StackablesTest, EveryTemplateLiesOnOneSurfaceCell) {
  testsupport::CreateContentForBoot();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    // Placed without parameters, so the checks are about the template itself and not about a look
    // chosen later.
    StackableEntity* e = Place(k.name);
    EXPECT_EQ(e->MapLayer(), MapLayer::SurfaceLayer);
    EXPECT_EQ(e->GridSize(), engine::Vector2Int(1, 1));
    EXPECT_FALSE(e->isExpandable);
    const EntitiesInfo::EntityData* row = nullptr;
    for (const auto& r : EntitiesInfo::Rows())
      if (r.PrefabPath() == Root + k.name) row = &r;
    ASSERT_NE(row, nullptr);
    // Dereferencing gives the class of the actual component, not StackableEntity, so a template
    // built with the wrong class for its registry row fails here.
    EXPECT_EQ(row->Type(), std::type_index(typeid(*e))) << "the registry's class for this path";
    // Not each kind has an arrow, so a missing one is accepted. One that exists must be hidden in
    // the template, because showing it is decided when the item starts.
    if (engine::Transform* arrow = e->transform().Find("Arrow")) {
      EXPECT_FALSE(arrow->gameObject().activeSelf());
    }
    auto* trigger = e->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // The look stands on the cell centre, as the runway pieces' geometry does.
    ASSERT_GT(e->transform().childCount(), 0);
    // The look has to be the first child, as the flight takes its offset from there. The height is
    // left open, since the mold's look stands at 0.1.
    Vector3 look = e->transform().GetChild(0)->localPosition();
    EXPECT_EQ(look.x, 0.5f);
    EXPECT_EQ(look.z, 0.5f);
  }
  // Equals the number of rows in kKinds, so a template added to the list without a row there is
  // noticed.
  EXPECT_EQ(Main::Prefabs::CollectablePrefabPaths().size(), 6u);
}

TEST_F(StackablesTest, AMoldWakesWithTheEquippedModelAndACustomMoldTakesItsOwn) {
  testsupport::CreateContentForBoot();
  // Has to come before the placing, because the mold picks up the equipped model as it wakes.
  PlayerInfo::SetGlacetteID(2);
  auto* mold = Place<CollectableMold>("custom-mold");
  const GlacetteData* equipped = GlacettesDataDistributor::GetGlacetteData(2);
  ASSERT_NE(equipped, nullptr);
  EXPECT_EQ(mold->GlacetteData(), equipped);
  engine::Transform* look = mold->transform().GetChild(0);
  auto* filter = look->gameObject().GetComponent<engine::MeshFilter>();
  EXPECT_EQ(filter->sharedMesh(), equipped->MoldMesh());
  EXPECT_EQ(look->localPosition(), Vector3(0.5f, 0.1f, 0.5f));
  EXPECT_EQ(look->localScale(), Vector3(0.35f, 0.35f, 0.35f));
  EXPECT_TRUE(
      look->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetShaderPassEnabled("ShadowCaster"));

  // The filter fetched earlier is checked again below, so the new mesh must go onto the same
  // renderer object, replacing the equipped one.
  EXPECT_TRUE(mold->UnpackFlexData({3}));
  const GlacetteData* custom = GameContentDistributor::GetCustomGlacette(3);
  EXPECT_EQ(mold->GlacetteData(), custom);
  EXPECT_EQ(filter->sharedMesh(), custom->MoldMesh());
  // Packing gives back the index that was unpacked, so a saved mold keeps its model.
  EXPECT_EQ(mold->PackFlexData(), FlexDataList{3});
}

TEST_F(StackablesTest, AnIceCreamConeShowsTheLookOfItsRank) {
  for (int32_t rank : {0, 1}) {
    auto* cone = Place<CollectableIceCreamCone>("ice-cream-cone");
    ASSERT_EQ(cone->coneObjects.size(), 2u);
    // Until a rank is given neither look shows, so a cone placed without parameters is invisible.
    for (auto* look : cone->coneObjects) EXPECT_FALSE(look->activeSelf());
    EXPECT_TRUE(cone->UnpackFlexData({rank}));
    EXPECT_TRUE(cone->coneObjects[static_cast<size_t>(rank)]->activeSelf()) << rank;
    EXPECT_FALSE(cone->coneObjects[static_cast<size_t>(1 - rank)]->activeSelf()) << rank;
  }
}

TEST_F(StackablesTest, IndicesOutsideTheirListsRefuseThePlacing) {
  testsupport::CreateContentForBoot();
  // Both ends are tried for each list: -1, and an index at or past the end. A cone has two looks,
  // at 0 and 1, so 2 is the first one refused.
  struct Case {
    const char* name;
    int32_t value;
  } cases[] = {
      {"custom-mold", 4},     {"custom-mold", -1},       {"ice-cream-cone", 2},
      {"ice-cream-cone", -1}, {"flex-icecream-cone", 6}, {"flex-icecream-cone", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
    // Placed without the bad value, since Place expects unpacking to succeed. The state before the
    // refusal can then be packed and compared with the state after it.
    StackableEntity* e = Place(c.name);
    FlexDataList before = e->PackFlexData();
    // Drops what was logged while placing, so the error found below must come from the refused
    // call.
    log_.clear();
    EXPECT_FALSE(e->UnpackFlexData({c.value}));
    EXPECT_TRUE(Logged(engine::Log::Level::Error));
    EXPECT_EQ(e->PackFlexData(), before);
    if (auto* cone = dynamic_cast<CollectableIceCreamCone*>(e)) {
      for (auto* look : cone->coneObjects) EXPECT_FALSE(look->activeSelf());
    }
  }
}

TEST_F(StackablesTest, AFlexConeColoursItsScoopsFromTheProfileOverWhite) {
  UseScratchAssets();
  // The three-colour profile comes first and the one-colour profile second, so an index and a
  // colour count never agree. A mesh chosen by index instead of by number of colours would fail.
  Asset("Content/game-content", R"({"flexIcecreams": ["flex-icecream-1", "flex-icecream-2", "flex-icecream-3"],
                                    "flexIcecreamColorProfiles": ["Profiles/three", "Profiles/one"],
                                    "customGlacettes": []})");
  Asset("Profiles/three", R"({"colors": ["#FF0000", "#00FF00", "#0000FF"]})");
  Asset("Profiles/one", R"({"colors": ["#336699"]})");
  testsupport::CreateContentForBoot();

  for (int32_t id : {0, 1}) {
    SCOPED_TRACE(id);
    auto* cone = Place<CollectableFlexIceCreamCone>("flex-icecream-cone");
    // Taken before unpacking, while the renderer still shares the template's material, so the last
    // check can prove that the colour map went into a separate copy.
    auto templateMaterial = cone->meshRenderer->sharedMaterial();
    ASSERT_TRUE(cone->UnpackFlexData({id}));
    const std::vector<engine::Color> colors = GameContentDistributor::GetFlexIcecreamColorProfile(id)->Colors();
    EXPECT_EQ(cone->meshFilter->sharedMesh(),
              GameContentDistributor::GetFlexIcecreamMesh(static_cast<int32_t>(colors.size())));

    auto map = std::dynamic_pointer_cast<engine::Texture2D>(cone->meshRenderer->material()->GetTexture("_ColorMap"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width(), 1);
    EXPECT_EQ(map->height(), 10);
    EXPECT_EQ(map->mipmapCount(), 1);
    EXPECT_EQ(map->filterMode(), engine::FilterMode::Point);
    EXPECT_EQ(map->wrapMode(), engine::TextureWrapMode::Clamp);
    // Profile 1 has a single colour, so pixel 0 is that colour and pixels 1 to 9 stay white.
    // Profile 0 fills pixels 0 to 2.
    for (int i = 0; i < 10; ++i) {
      engine::Color expected =
          i < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(i)] : engine::Color::white;
      // Compared as bytes, because the colour has been through the texture and may differ from the
      // profile's floats by rounding.
      EXPECT_EQ(engine::Color32(map->GetPixel(0, i)), engine::Color32(expected)) << "pixel " << i;
    }
    EXPECT_FALSE(templateMaterial->HasProperty("_ColorMap")) << "only this cone's own material changes";
  }
}

TEST_F(StackablesTest, FrozenYogurtColoursAndPaletteIndices) {
  // Values 3 and -1 have no flavour of their own. They fall back to the colour and palette index
  // of value 0.
  struct Case {
    int32_t value;
    engine::Color color;
    int32_t colorID;
  } cases[] = {
      {0, engine::Color(255, 173, 226, 255) / 255.0f, 22},  {1, engine::Color(165, 130, 236, 255) / 255.0f, 23},
      {2, engine::Color(255, 206, 162, 255) / 255.0f, 24},  {3, engine::Color(255, 173, 226, 255) / 255.0f, 22},
      {-1, engine::Color(255, 173, 226, 255) / 255.0f, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto yogurt = static_cast<FrozenYogurt>(c.value);
    EXPECT_EQ(FrozenYogurtDispenser::GetFrozenYogurtColor(yogurt), c.color);
    EXPECT_EQ(FrozenYogurtDispenser::GetColorID(yogurt), c.colorID);

    auto* collectable = Place<CollectableFrozenYogurt>("frozen-yogurt");
    auto templateMaterial = collectable->meshRenderer->sharedMaterial();
    // Unlike the indexed kinds, the yogurt accepts a value outside its range and shows the
    // fallback colour instead of refusing.
    ASSERT_TRUE(collectable->UnpackFlexData({c.value}));
    EXPECT_EQ(collectable->meshRenderer->material()->GetColor("_BaseColor"), c.color);
    EXPECT_EQ(templateMaterial->GetColor("_BaseColor"), cases[0].color) << "the template keeps its colour";
  }
  EXPECT_EQ(engine::Color(IceCreamDispenser::ChocolateColor), engine::Color(99, 56, 40, 255) / 255.0f);
}

}  // namespace
