// The collectable carriers: the ring of molds, the molds track and the items dispenser, where each
// puts its items over time, the magnet pulling items off them, and the dispenser groups' set-ups.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueFixture.h"
#include "core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/entities/carriers/CollectableCarriers.h"
#include "game/entities/carriers/ItemGroupSetUps.h"
#include "game/entities/collectables/LooseMotion.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/prefabs/CarrierPrefabs.h"
#include "game/prefabs/CollectablePrefabs.h"
#include "support/ContentBoot.h"
#include "support/MathAsserts.h"

namespace carrierstest {
namespace {

using namespace Main::CoreModule;
using engine::Quaternion;
using engine::Vector3;

// Goes in front of a carrier's name to form the path for LoadPrefab.
const std::string Folder = "Prefabs/Core/Entities/";
// The frame step that the expected movements assume, 30 frames to the second.
constexpr float Dt = 1.0f / 30.0f;

// Comparing by angle gives one tolerance in degrees instead of one for each quaternion component.
float AngleBetween(const Quaternion& a, const Quaternion& b) { return Quaternion::Angle(a, b); }

class CarriersTest : public cataloguetest::CatalogueTest {
 protected:
  // The catalogue and boot content come first, then the prefabs are registered. Place loads its
  // templates by path, so both registrations have to be done before a test body runs.
  void SetUp() override {
    cataloguetest::CatalogueTest::SetUp();
    testsupport::CreateContentForBoot();
    Main::Prefabs::RegisterCollectablePrefabs();
    Main::Prefabs::RegisterCarrierPrefabs();
  }

  /// A carrier from its template, woken, then given its parameters as the level grid does.
  template <class T>
  static T* Place(const std::string& name, const FlexDataList& flex) {
    // Instantiating comes before UnpackFlexData, so the carrier receives its parameters as a live
    // object. It stays in the scene after the call; tests that go through several carriers in a
    // loop destroy them themselves where one would disturb the next.
    T* e = engine::Instantiate(*engine::Resources::LoadPrefab(Folder + name))->template GetComponent<T>();
    EXPECT_TRUE(e->UnpackFlexData(flex)) << name;
    return e;
  }

  /// A runner standing still at the origin, the front of its stack 3 ahead, so the flight's target stays put.
  static void Runner() {
    // The content object exists and has its position before the player gets the pointer to it, and
    // the state is set last, on a player that is fully wired up.
    auto* go = engine::GameObject::Create("Player");
    auto* content = engine::GameObject::Create("Content", &go->transform());
    content->transform().SetPosition({0.0f, 0.0f, 3.0f});
    auto* player = go->AddComponent<Player>();
    player->content = &content->transform();
    player->canFail = false;
    player->SetState(PlayerState::Idle);
  }

  /// Runs frames until the item has landed on its flight's target, at most limit frames; true if it did.
  static bool FliesHome(StackableEntity& item, int limit) {
    // The check follows the frame, so it sees the item where that frame left it. The target is
    // asked for again each time rather than stored, and a limit of 120 frames allows 4 seconds.
    for (int i = 0; i < limit; ++i) {
      engine::Engine::RunFrame();
      if (Vector3::Distance(item.transform().position(), LooseMotion::FlightTarget(item.transform())) < 1e-4f)
        return true;
    }
    return false;
  }
};

// ---- molds rotator --------------------------------------------------------------------------------

TEST_F(CarriersTest, TheRotatorLaysOutItsCountOfMoldsEvenlyAndCapsItAtEight) {
  // The parameters are direction and count. A count of 12 is cut to 8 and packs back as 8, while
  // -2 shows no molds but packs back unchanged.
  struct Case {
    FlexDataList flex;
    int shown;
    FlexDataList packed;
  } cases[] = {
      {{1, 12}, 8, {1, 8}}, {{0, 8}, 8, {0, 8}}, {{0, 3}, 3, {0, 3}}, {{0, 0}, 0, {0, 0}}, {{1, -2}, 0, {1, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flex[0]) + ", " + std::to_string(c.flex[1]));
    auto* ring = Place<CollectableMoldsRotator>("molds-rotator", c.flex);
    EXPECT_EQ(ring->PackFlexData(), c.packed);
    ASSERT_EQ(ring->molds.size(), 8u);
    // Goes over all 8 molds whatever the count, so that the surplus ones are checked to be hidden.
    for (int i = 0; i < 8; ++i) {
      engine::Transform* mold = ring->molds[static_cast<size_t>(i)];
      EXPECT_EQ(mold->gameObject().activeSelf(), i < c.shown) << "mold " << i;
      // Hidden molds have no expected place. Skipping them also keeps the next line from dividing
      // by a count of zero.
      if (i >= c.shown) continue;
      // The circle is divided by the number shown, not by 8. With three molds, mold 1 is at 120
      // degrees, which is x -0.975 and z 1.689.
      const float a = static_cast<float>(i) * 360.0f / static_cast<float>(c.shown) * engine::Mathf::Deg2Rad;
      testsupport::ExpectNear(mold->localPosition(), {1.95f * std::cos(a), 0.0f, 1.95f * std::sin(a)});
    }
    // The hub moves onto the cell's corner, so the molds' looks circle the cell's centre.
    testsupport::ExpectNear(ring->contentTransform->localPosition(), Vector3());
  }
  // Fixed points for the formula above: eight molds are 45 degrees apart, so mold 2 lies straight
  // along z and mold 1 on the diagonal.
  auto* eight = Place<CollectableMoldsRotator>("molds-rotator", {1, 12});
  testsupport::ExpectNear(eight->molds[2]->localPosition(), {0.0f, 0.0f, 1.95f}, 1e-4f);  // 90 degrees
  testsupport::ExpectNear(eight->molds[1]->localPosition(),
                          {1.95f * std::sqrt(0.5f), 0.0f, 1.95f * std::sqrt(0.5f)});  // 45 degrees
}

TEST_F(CarriersTest, TheRotatorTurnsItsHubOneWayOrTheOtherWhileTheMoldsStayUpright) {
  // A quarter turn per second comes to 3 degrees a frame, so the ten frames below make 30.
  const float perFrame = Dt * 360.0f * 0.25f;
  struct Case {
    // Zero turns the hub by positive angles about y. The values 1 and 7 both turn it the other
    // way, so a nonzero direction need not be exactly 1.
    int32_t direction;
    float degrees;
  } cases[] = {{0, perFrame}, {1, -perFrame}, {7, -perFrame}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    auto* ring = Place<CollectableMoldsRotator>("molds-rotator", {c.direction, 12});
    engine::Engine::RunFrames(10);
    EXPECT_LT(AngleBetween(ring->contentTransform->localRotation(), Quaternion::Euler(0.0f, 10.0f * c.degrees, 0.0f)),
              0.01f);
    // The world rotation is compared, not the local one: a mold has to cancel its hub's turn to
    // stay at identity.
    for (engine::Transform* mold : ring->molds) EXPECT_LT(AngleBetween(mold->rotation(), Quaternion::identity), 0.01f);
    // Removes this ring before the next one runs its frames.
    engine::Object::DestroyImmediate(&ring->gameObject());
  }
}

// ---- molds track ----------------------------------------------------------------------------------

// A mold's distance along the belt from its local x, whichever way the belt runs.
float AlongBelt(const MoldsTrack& track, const Vector3& local) {
  // Direction 1 starts at -8.2 and runs toward +x, otherwise the belt starts at 8.2 and runs back.
  // Adding 0.5 takes out the half-cell offset: a local x of -4.6 with direction 1 gives 4.1. The
  // absolute value hides which side of the start a mold is on, so the test also checks x directly.
  const float start = track.direction == 1 ? -8.2f : 8.2f;
  return std::abs(local.x + 0.5f - start);
}

// Four molds on a belt of 16.4 stand 4.1 apart. At speed 1 a mold's distance is its index times
// 4.1 plus the time, wrapped at 16.4. Mold 1 at time 13 has gone 17.1 and is therefore back at
// 0.7.
TEST_F(CarriersTest, TrackMoldsAreSpacedEvenlyAndJumpBackToTheStartAtTheEnd) {
  for (int32_t direction : {1, 0}) {
    SCOPED_TRACE(direction);
    auto* track = Place<MoldsTrack>("molds-track", {direction});
    ASSERT_EQ(track->molds.size(), 4u);
    EXPECT_FLOAT_EQ(track->speed, 1.0f);
    const float sign = direction == 1 ? 1.0f : -1.0f;
    struct Case {
      float t;
      size_t mold;
      float along;
    } cases[] = {
        {0.0f, 0, 0.0f},  {0.0f, 1, 4.1f},  {0.0f, 3, 12.3f},
        {2.0f, 0, 2.0f},  {2.0f, 1, 6.1f},  {10.0f, 1, 14.1f},  // still on its first pass
        {13.0f, 1, 0.7f},                                       // back at the start after the end
        {16.4f, 0, 0.0f}, {16.4f, 2, 8.2f},                     // one whole belt later
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("t " + std::to_string(c.t) + " mold " + std::to_string(c.mold));
      const Vector3 p = track->MoldPositionAt(c.mold, c.t);
      EXPECT_NEAR(AlongBelt(*track, p), c.along, 1e-3f);
      // The half-cell offset doesn't change sign with the direction. At 4.1 along, x is -8.2 + 4.1
      // - 0.5 = -4.6 one way and 8.2 - 4.1 - 0.5 = 3.6 the other.
      EXPECT_NEAR(p.x, -sign * 8.2f + sign * c.along - 0.5f, 1e-3f) << "moves toward " << (sign > 0 ? "+x" : "-x");
      EXPECT_FLOAT_EQ(p.y, 0.0f);
      EXPECT_FLOAT_EQ(p.z, -0.5f);
    }
    // Every frame puts each mold where the game clock says.
    engine::Engine::RunFrames(3);
    for (size_t i = 0; i < 4; ++i)
      testsupport::ExpectNear(track->molds[i]->localPosition(), track->MoldPositionAt(i, engine::Time::time()));
    // Clears the scene before the belt in the other direction is placed.
    engine::Object::DestroyImmediate(&track->gameObject());
  }
}

// ---- items dispenser ------------------------------------------------------------------------------

TEST_F(CarriersTest, TheDispenserLoopRunsInAlongTheLaneAndOut) {
  // The two loops swap these: the unflipped one comes in with left and goes out with right, the
  // flipped one the reverse. Both have the identity rotation in the lane.
  const Quaternion left = Quaternion::Euler(0.0f, -90.0f, 0.0f), right = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  // The path is a straight of 20, a quarter arc of radius 1.4 (length 2.199), a lane of 7.2, a
  // second arc and a straight of 20, together 51.598. The lane thus runs from s 22.199 to 29.399,
  // and s 26 lies at z 3.6 - 3.801 = -0.201. The case at 21.0996 is halfway round the first arc,
  // hence the sqrt(0.5) terms.
  struct Case {
    float s;
    // The flipped point mirrors the other about x = -1.6: -23 becomes 19.8 and -3 becomes -0.2,
    // while y and z stay the same.
    Vector3 unflipped, flipped;
    Quaternion unflippedRotation, flippedRotation;
  } cases[] = {
      {0.0f, {-23.0f, 0.1f, 5.0f}, {19.8f, 0.1f, 5.0f}, left, right},
      {10.0f, {-13.0f, 0.1f, 5.0f}, {9.8f, 0.1f, 5.0f}, left, right},
      {20.0f,
       {-3.0f, 0.1f, 5.0f},
       {-0.2f, 0.1f, 5.0f},
       Quaternion::Slerp(left, Quaternion::identity, 0.0f),
       Quaternion::Slerp(right, Quaternion::identity, 0.0f)},
      {21.0995574f,
       {-3.0f + 1.4f * std::sqrt(0.5f), 0.1f, 3.6f + 1.4f * std::sqrt(0.5f)},
       {-0.2f - 1.4f * std::sqrt(0.5f), 0.1f, 3.6f + 1.4f * std::sqrt(0.5f)},
       Quaternion::Slerp(left, Quaternion::identity, 0.5f),
       Quaternion::Slerp(right, Quaternion::identity, 0.5f)},
      {26.0f, {-1.6f, 0.1f, -0.200884f}, {-1.6f, 0.1f, -0.200884f}, Quaternion::identity, Quaternion::identity},
      {29.3991f, {-1.6f, 0.1f, -3.6f}, {-1.6f, 0.1f, -3.6f}, Quaternion::identity, Quaternion::identity},
      {31.598232f, {-3.0f, 0.1f, -5.0f}, {-0.2f, 0.1f, -5.0f}, right, left},
      {41.598232f, {-13.0f, 0.1f, -5.0f}, {9.8f, 0.1f, -5.0f}, right, left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("s " + std::to_string(c.s));
    const ItemsDispenser::PathPoint u = ItemsDispenser::PathSample(c.s, false),
                                    f = ItemsDispenser::PathSample(c.s, true);
    testsupport::ExpectNear(u.position, c.unflipped, 1e-3f);
    testsupport::ExpectNear(f.position, c.flipped, 1e-3f);
    EXPECT_LT(AngleBetween(u.rotation, c.unflippedRotation), 0.05f);
    EXPECT_LT(AngleBetween(f.rotation, c.flippedRotation), 0.05f);
  }
}

// Walking the whole loop in small steps: no jump anywhere, and each loop keeps to its own side.
TEST_F(CarriersTest, TheDispenserLoopIsUnbrokenAndEachVariantKeepsToItsSide) {
  struct Case {
    bool flipped;
    float minX, maxX;
  } cases[] = {{false, -23.0f, -1.6f}, {true, -1.6f, 19.8f}};
  // Small enough that a break in the path stands out against an ordinary step.
  const float h = 0.01f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flipped ? "flipped" : "unflipped");
    float minX = 1e9f, maxX = -1e9f, worstStep = 0.0f, worstTurn = 0.0f;
    ItemsDispenser::PathPoint last = ItemsDispenser::PathSample(0.0f, c.flipped);
    // Starts one step in, since the sample at 0 is already in last, and stops short of the loop's
    // end. The end and the start lie 10 apart in z, so the wrap itself is not a step to measure
    // here.
    for (float s = h; s < ItemsDispenser::LoopLength; s += h) {
      const ItemsDispenser::PathPoint p = ItemsDispenser::PathSample(s, c.flipped);
      minX = std::min(minX, p.position.x);
      maxX = std::max(maxX, p.position.x);
      worstStep = std::max(worstStep, Vector3::Distance(p.position, last.position));
      worstTurn = std::max(worstTurn, AngleBetween(p.rotation, last.rotation));
      EXPECT_FLOAT_EQ(p.position.y, 0.1f);
      last = p;
    }
    // The sample at 0 is not counted in the extremes, so the outermost x seen is about 0.01 short
    // of the true end. The tolerance covers that.
    EXPECT_NEAR(minX, c.minX, 0.02f);
    EXPECT_NEAR(maxX, c.maxX, 0.02f);
    // A step along the path can't move an item farther than h. The factor 1.5 leaves room for
    // rounding.
    EXPECT_LT(worstStep, 1.5f * h);
    // A quarter arc spreads 90 degrees over 2.199 units, about 0.41 degrees a step. A rotation
    // that switched at once would show up as a far larger turn.
    EXPECT_LT(worstTurn, 1.0f) << "the turns blend the rotation";
  }
}

TEST_F(CarriersTest, DispenserItemsAdvanceAtItsSpeedAndWrapRoundTheLoop) {
  auto* dispenser = Place<ItemsDispenser>("items-dispenser", {0});
  EXPECT_FLOAT_EQ(dispenser->totalLength, 51.598232f);
  ASSERT_EQ(dispenser->items.size(), 10u);
  EXPECT_FLOAT_EQ(dispenser->interDistance, 51.598232f / 10.0f);
  // Ten items share the loop evenly, so item i starts at i times 5.1598.
  for (size_t i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(dispenser->positions[i], static_cast<float>(i) * 5.1598232f);
  EXPECT_TRUE(dispenser->groups[0]->gameObject().activeSelf());
  for (size_t g = 1; g < dispenser->groups.size(); ++g) EXPECT_FALSE(dispenser->groups[g]->gameObject().activeSelf());

  // One frame at 6.6 units a second covers 0.22. Item 0 is set back by that much so the frame
  // takes it to 51.6, just past the loop's 51.598232, and it must come out at the remainder of
  // 0.001768 instead of at 0.
  dispenser->positions[0] = 51.6f - Dt * 6.6f;
  // Brings item 1 to exactly 26 after the frame, a point in the lane whose place and rotation are
  // known.
  dispenser->positions[1] = 26.0f - Dt * 6.6f;
  const float third = dispenser->positions[2];
  engine::Engine::RunFrame();
  EXPECT_NEAR(dispenser->positions[0], 0.001768f, 1e-4f);
  EXPECT_NEAR(dispenser->items[0]->localPosition().x, -23.0f, 0.01f);
  EXPECT_NEAR(dispenser->positions[2], third + Dt * 6.6f, 1e-4f);
  testsupport::ExpectNear(dispenser->items[1]->localPosition(), {-1.6f, 0.1f, -0.200884f}, 1e-3f);
  EXPECT_LT(AngleBetween(dispenser->items[1]->localRotation(), Quaternion::identity), 0.01f);
}

TEST_F(CarriersTest, TheFlippedDispenserRunsItsItemsOnTheMirroredLoop) {
  auto* dispenser = Place<ItemsDispenser>("items-dispenser-flipped", {0});
  EXPECT_TRUE(dispenser->IsFlipped());
  // After one frame item 0 is 0.22 along, at x 19.8 - 0.22 = 19.58. On the unflipped loop it would
  // be near -22.78, so the check against 19 tells the two apart.
  engine::Engine::RunFrame();
  testsupport::ExpectNear(dispenser->items[0]->localPosition(), ItemsDispenser::PathSample(Dt * 6.6f, true).position);
  EXPECT_GT(dispenser->items[0]->localPosition().x, 19.0f);
}

TEST_F(CarriersTest, TheDispenserShowsOneOfItsGroupsAndRefusesOneItLacks) {
  // There are five groups, numbered from 0, so 4 is the last valid one, and 5 and -1 lie just
  // outside either end.
  auto* dispenser = Place<ItemsDispenser>("items-dispenser", {4});
  EXPECT_EQ(dispenser->GroupsCount(), 5);
  EXPECT_EQ(dispenser->PackFlexData(), FlexDataList{4});
  for (int32_t missing : {5, -1}) {
    // Made afresh for each value, so the count of one error belongs to that refusal alone. The
    // group chosen earlier has to survive the failed call.
    coretest::LogCapture log;
    EXPECT_FALSE(dispenser->UnpackFlexData({missing}));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(dispenser->PackFlexData(), FlexDataList{4});
  }
}

// ---- footprints -----------------------------------------------------------------------------------

struct FootprintCase {
  const char* name;
  // In cells: x is the width across the runway, y the length along z.
  engine::Vector2Int size;
  bool flipped, leftRailings, rightRailings;
};

// The track fills the width of 6 and has railings on both sides. A dispenser takes 3, with a
// railing on one side that changes over in the flipped variant.
const FootprintCase kRunwayCarriers[] = {
    {"molds-track", {6, 1}, false, true, true},
    {"items-dispenser", {3, 10}, false, true, false},
    {"items-dispenser-flipped", {3, 10}, true, false, true},
};

// The track and the dispensers are built into the runway: the runner stands on their own floor over
// every cell they cover and on nothing of theirs beside it, and the railings follow the runway's edges.
TEST_F(CarriersTest, TheTrackAndTheDispensersAreRunwayPiecesOnFloorOfTheirOwn) {
  // Casts from height 5 down to -5 against the runway layers and accepts a hit at height 0 alone.
  // A runway collider standing higher would be struck first and make the answer false.
  const auto groundAt = [](float x, float z) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast({x, 5.0f, z}, Vector3::down, hit, 10.0f, PhysicsLayers::RunwayMask) &&
           std::abs(hit.point.y) < 1e-4f;
  };
  for (const FootprintCase& c : kRunwayCarriers) {
    SCOPED_TRACE(c.name);
    auto* e = engine::Instantiate(*engine::Resources::LoadPrefab(Folder + c.name))->GetComponent<Entity>();
    EXPECT_EQ(e->MapLayer(), MapLayer::RunwayLayer);
    EXPECT_EQ(e->GridSize(), c.size);
    EXPECT_EQ(e->IsFlipped(), c.flipped);
    EXPECT_EQ(e->LeftRailingsEnabled(), c.leftRailings);
    EXPECT_EQ(e->RightRailingsEnabled(), c.rightRailings);
    const auto w = static_cast<float>(c.size.x), l = static_cast<float>(c.size.y);
    // Steps of 0.4 from 0.1 put at least two samples across each cell in both directions, so a gap
    // as wide as a cell can't slip through.
    for (float x = 0.1f; x < w; x += 0.4f)
      for (float z = 0.1f; z < l; z += 0.4f) EXPECT_TRUE(groundAt(x, z)) << x << ", " << z;
    // Just outside the footprint, on both sides and at three depths, there must be no floor; the
    // next check does the same in front and behind.
    for (float z : {0.1f, 0.5f * l, l - 0.1f}) EXPECT_FALSE(groundAt(-0.1f, z) || groundAt(w + 0.1f, z)) << z;
    EXPECT_FALSE(groundAt(0.5f * w, -0.1f) || groundAt(0.5f * w, l + 0.1f));
    // The pieces are all created in the same place. A track left behind would put floor under the
    // points beside the dispenser that comes next.
    engine::Object::DestroyImmediate(&e->gameObject());
  }
}

// The lane where a dispenser's items come at the runner runs down the middle of its half, over its floor.
TEST_F(CarriersTest, TheDispenserLaneRunsDownTheMiddleOfItsHalf) {
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "unflipped");
    auto* dispenser = Place<ItemsDispenser>(flipped ? "items-dispenser-flipped" : "items-dispenser", {0});
    const Vector3 look(0.5f, 0.0f, 0.5f);  // an item's look stands on its cell's centre
    // Keeps to the straight lane, which runs from about 22.2 to 29.4, so the turns at either end
    // are left out.
    for (float s = 22.3f; s < 29.3f; s += 0.5f) {
      const Vector3 p =
          dispenser->groupsContainer->TransformPoint(ItemsDispenser::PathSample(s, flipped).position) + look;
      // The half is 3 cells wide, so its middle is 1.5. One number serves both variants because
      // their loops share the lane at x = -1.6.
      EXPECT_NEAR(p.x, 1.5f, 1e-4f) << s;
      EXPECT_GT(p.z, 0.0f) << s;
      EXPECT_LT(p.z, 10.0f) << s;
    }
    engine::Object::DestroyImmediate(&dispenser->gameObject());
  }
}

// ---- the magnet -----------------------------------------------------------------------------------

// Pulled off its carrier, an item is left to its flight, which brings it onto the stack's line, while
// the carrier goes on moving the others.
TEST_F(CarriersTest, AnItemTheMagnetPullsOffACarrierReachesTheStack) {
  // The runner has to exist before an item is told to fly, as its stack is what the flight heads
  // for.
  Runner();
  auto* dispenser = Place<ItemsDispenser>("items-dispenser", {0});
  auto* track = Place<MoldsTrack>("molds-track", {1});
  engine::Engine::RunFrame();
  struct Case {
    const char* what;
    engine::Transform* item;
    // Reads the neighbour's position anew on each call, so the same function gives the place
    // before and after the flight.
    std::function<Vector3()> other;
  } cases[] = {
      {"dispenser", dispenser->items[0], [&] { return dispenser->items[1]->localPosition(); }},
      {"track", track->molds[0], [&] { return track->molds[1]->localPosition(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* item = c.item->GetComponent<StackableEntity>();
    ASSERT_NE(item, nullptr);
    const Vector3 before = c.other();
    // Starts the flight directly on the item, without a magnet in the scene.
    item->FlyToPlayer();
    ASSERT_TRUE(item->IsFlying());
    EXPECT_TRUE(FliesHome(*item, 120)) << "stopped at " << item->transform().position().x << ", "
                                       << item->transform().position().z;
    // At the track's speed of 1 a mold needs about four frames to cover more than 0.1. The frames
    // are those run by FliesHome, so a flight that ended sooner would fail here.
    EXPECT_GT(Vector3::Distance(c.other(), before), 0.1f) << "the others still move";
  }
  EXPECT_TRUE(track->moldsFlyingToPlayer.contains(track->molds[0]));
  EXPECT_EQ(track->moldsFlyingToPlayer.size(), 1u) << "the dispenser's item is not the track's";
}

// ---- group set-ups --------------------------------------------------------------------------------

TEST_F(CarriersTest, EachGroupSetUpGivesItsItemsTheirParametersOnce) {
  // A fixed seed makes the random draws below the same on each run.
  engine::Random::InitState(7);
  auto* dispenser = Place<ItemsDispenser>("items-dispenser", {1});
  // The custom molds wait hidden for their set-up's start step.
  for (engine::Transform* item : dispenser->items) EXPECT_FALSE(item->gameObject().activeSelf());
  // Lets the start step run, which gives the custom molds their parameters and shows them.
  engine::Engine::RunFrame();
  auto* custom = dispenser->groups[1]->GetComponent<ItemsDispenserCustomGlacettes>();
  ASSERT_NE(custom, nullptr);
  EXPECT_TRUE(custom->isInitialized);
  for (engine::Transform* item : dispenser->items) {
    EXPECT_TRUE(item->gameObject().activeSelf());
    // Ten molds share the one ID held by their group's set-up.
    EXPECT_EQ(item->GetComponent<CustomCollectableMold>()->PackFlexData(), FlexDataList{custom->glacetteID});
  }

  // The cone groups are set up as soon as they show.
  auto* cones = Place<ItemsDispenser>("items-dispenser", {2});
  std::vector<int32_t> ranks;
  // Read without running a frame first, so the ranks must already be in place when Place returns.
  // They alternate by position: even items 0, odd items 1.
  for (engine::Transform* item : cones->items) ranks.push_back(item->GetComponent<CollectableIceCreamCone>()->rank);
  EXPECT_EQ(ranks, (std::vector<int32_t>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));

  auto* flex = Place<ItemsDispenser>("items-dispenser", {3});
  auto* random = flex->groups[3]->GetComponent<ItemsDispenserRandomFlex>();
  std::vector<int32_t> profiles;
  for (engine::Transform* item : flex->items)
    profiles.push_back(item->GetComponent<CollectableFlexIceCreamCone>()->colorProfileID);
  for (int32_t p : profiles) {
    EXPECT_GE(p, random->fromInclusive);
    // Both ends of the range can be drawn, so the upper bound is allowed too.
    EXPECT_LE(p, random->toInclusive);
  }
  // One draw shared by the whole group would leave a single value in the set.
  EXPECT_GT(std::set<int32_t>(profiles.begin(), profiles.end()).size(), 1u) << "drawn for each cone";

  // Shown again, no group is set up a second time.
  cones->items[0]->GetComponent<CollectableIceCreamCone>()->UnpackFlexData({1});
  // Picks a profile different from the drawn one, 1 if it was 0 and 0 otherwise, so that a
  // repeated set-up would have something to overwrite. The rank above is changed from 0 to 1 for
  // the same reason.
  flex->items[0]->GetComponent<CollectableFlexIceCreamCone>()->UnpackFlexData({profiles[0] == 0 ? 1 : 0});
  // Read back from the cone, so the later comparison is with what it stored.
  const int32_t kept = flex->items[0]->GetComponent<CollectableFlexIceCreamCone>()->colorProfileID;
  // A second run of the custom set-up would show this item again.
  dispenser->items[0]->gameObject().SetActive(false);
  for (ItemsDispenser* d : {dispenser, cones, flex}) {
    engine::GameObject& group = d->groups[static_cast<size_t>(d->groupID)]->gameObject();
    // Hiding and showing the group fires its enable step again, the point at which a set-up could
    // repeat.
    group.SetActive(false);
    group.SetActive(true);
  }
  // Gives a set-up that waits for the start step its chance to run as well, before the three marks
  // are checked.
  engine::Engine::RunFrame();
  EXPECT_EQ(cones->items[0]->GetComponent<CollectableIceCreamCone>()->rank, 1);
  EXPECT_EQ(flex->items[0]->GetComponent<CollectableFlexIceCreamCone>()->colorProfileID, kept);
  EXPECT_FALSE(dispenser->items[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace carrierstest
