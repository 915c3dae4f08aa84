/*
 * Checks the physics queries (rays, box and sphere overlaps) against a small fixed scene whose
 * distances and contact points can be worked out by hand. The fixture builds the scene before each
 * test; the test then queries it directly, in some cases after moving, scaling or disabling a
 * collider. No test here runs a physics step, so the queries have to pick up scene changes by
 * themselves. Expected numbers come from the faces of the boxes, so a changed position or size in
 * the fixture means reworking them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

constexpr float kEps = 1e-4f;

// A floor slab on layer 7 (top at y = 0), a trigger volume on layer 3 above it, and a wall on
// layer 0 further along z.
class QueryTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // MakeBox takes a centre and full sizes, so the floor spans -5 to 5 in x and z and -1 to 0 in
    // y.
    floor = MakeBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    floor->SetLayer(7);
    // Spans y = 1 to 3, and -1 to 1 in x and z. A ray falling near the origin meets it before the
    // floor unless triggers or layer 3 are left out.
    zone = MakeBox("Zone", Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f), true);
    zone->SetLayer(3);
    // The near face is at z = 8 - 0.25 = 7.75; the wall covers x = -2 to 2 and y = 0 to 2.
    wall = MakeBox("Wall", Vector3(0.0f, 1.0f, 8.0f), Vector3(4.0f, 2.0f, 0.5f));
  }
  GameObject* floor = nullptr;
  GameObject* zone = nullptr;
  GameObject* wall = nullptr;
};

TEST_F(QueryTest, RaycastReportsTheClosestHit) {
  RaycastHit hit;
  // The ray runs through the zone on its way down, so ignoring triggers is what makes the floor
  // the closest hit.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.25f), Vector3::down, hit, Mathf::Infinity, Physics::AllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider(), floor->GetComponent<Collider>());
  EXPECT_EQ(hit.transform(), &floor->transform());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.distance, 5.0f, kEps);
  EXPECT_NEAR(hit.point.y, 0.0f, kEps);
  EXPECT_NEAR(hit.point.x, 0.5f, kEps);
  EXPECT_NEAR(hit.normal.y, 1.0f, kEps);

  // The direction has length 2, yet the distance must come out in world units: 7.75 - (-3) =
  // 10.75. At y = 0.5 the ray passes under the zone and over the floor.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.5f, -3.0f), Vector3(0.0f, 0.0f, 2.0f), hit));
  EXPECT_EQ(hit.collider(), wall->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 10.75f, kEps);
  EXPECT_NEAR(hit.normal.z, -1.0f, kEps);
}

// One row of the mask table. The name doubles as the test's suffix, so it must be unique and a
// valid identifier part.
struct MaskCase {
  const char* name;
  int layerMask;
  QueryTriggerInteraction interaction;
  bool globalHitsTriggers;
  const char* expected;  // collider name, or "" for no hit
};

class QueryMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMaskTest, MaskAndTriggerChoiceDecideWhatADownwardRayHits) {
  const MaskCase& c = GetParam();
  // This setting decides the UseGlobal rows. AllIgnore and AllCollide set it against their own
  // argument to show that the explicit choice wins.
  Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
  RaycastHit hit;
  bool found = Physics::Raycast(Vector3(0.0f, 6.0f, 0.0f), Vector3::down, hit, 20.0f, c.layerMask, c.interaction);
  EXPECT_EQ(found ? hit.collider()->name() : std::string(), c.expected);
  // The overload without a hit result must agree with the one that fills it.
  EXPECT_EQ(Physics::Raycast(Vector3(0.0f, 6.0f, 0.0f), Vector3::down, 20.0f, c.layerMask, c.interaction), found);
}

// From y = 6 the ray reaches the zone's top after 3 and the floor after 6, both well inside the
// range of 20. The mask and the trigger choice alone therefore decide the result; layer 5 holds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Masks, QueryMaskTest,
    ::testing::Values(MaskCase{"AllUseGlobal", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Zone"},
                      MaskCase{"AllGlobalOff", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, "Floor"},
                      MaskCase{"AllIgnore", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Floor"},
                      MaskCase{"AllCollide", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Zone"},
                      MaskCase{"RunwayOnly", 1 << 7, QueryTriggerInteraction::Collide, true, "Floor"},
                      MaskCase{"ZoneOnlyIgnored", 1 << 3, QueryTriggerInteraction::Ignore, true, ""},
                      MaskCase{"NoLayer", 1 << 5, QueryTriggerInteraction::UseGlobal, true, ""}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastRespectsMaxDistanceAndIgnoresTheColliderItStartsIn) {
  // The floor is exactly 5 away, so 4.9 falls short and 5.1 reaches it. The mask drops the zone,
  // which would otherwise be in reach at distance 2.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3::down, 4.9f, 1 << 7));
  EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3::down, 5.1f, 1 << 7));
  // From inside the zone the ray passes out of it and finds the floor.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 2.0f, 0.0f), Vector3::down, hit));
  EXPECT_EQ(hit.collider()->name(), "Floor");
  EXPECT_NEAR(hit.distance, 2.0f, kEps);
}

TEST_F(QueryTest, RaycastFollowsRotationAndScale) {
  wall->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // now 0.5 deep along x, 4 wide along z
  wall->transform().SetLocalScale(Vector3(1.0f, 1.0f, 2.0f));           // 1.0 deep along x after turning
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 1.0f, 8.0f), Vector3::right, hit));
  EXPECT_EQ(hit.collider()->name(), "Wall");
  // Scale applies along the wall's own axes before the turn: local z becomes 0.5 * 2 = 1.0 and
  // then lies along x. The face is at x = -0.5, which is 4.5 from the start.
  EXPECT_NEAR(hit.distance, 4.5f, kEps);
  EXPECT_NEAR(hit.normal.x, -1.0f, kEps);
  ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 1.0f, 9.9f), Vector3::right, hit));  // within 2 of the centre
}

TEST_F(QueryTest, RaycastHitsSpheresAndCapsules) {
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition(Vector3(0.0f, 1.0f, -4.0f));
  ball->AddComponent<SphereCollider>()->SetRadius(0.75f);
  GameObject* pill = GameObject::Create("Pill");
  pill->transform().SetPosition(Vector3(3.0f, 1.0f, -4.0f));
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  // The height includes the round ends, so the capsule reaches 1.5 to each side of its centre, not
  // 1.5 plus the radius.
  capsule->SetDirection(0);  // lying along x: spans x = 1.5 .. 4.5
  capsule->SetHeight(3.0f);
  capsule->SetRadius(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 1.0f, -10.0f), Vector3::forward, hit));
  EXPECT_EQ(hit.collider()->name(), "Ball");
  // The sphere's near point is at z = -4 - 0.75 = -4.75, which is 5.25 from z = -10.
  EXPECT_NEAR(hit.distance, 5.25f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(Vector3(8.0f, 1.0f, -4.0f), Vector3::left, hit));
  EXPECT_EQ(hit.collider()->name(), "Pill");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, 1.0f, 1e-3f);
}

TEST_F(QueryTest, OverlapBoxFillsTheBufferUpToItsSize) {
  std::array<Collider*, 4> buffer{};
  // The second argument holds half extents: this box covers y = -9 to 11 and reaches both floor
  // and zone, but not the wall. The order of the results is left open, so both orders pass.
  int n = Physics::OverlapBoxNonAlloc(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.6f, 10.0f, 0.6f), buffer);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(
      buffer[0]->name() + buffer[1]->name() == "FloorZone" || buffer[0]->name() + buffer[1]->name() == "ZoneFloor",
      true);
  std::array<Collider*, 1> one{};
  // Two colliders overlap but the buffer has one slot: the return value is the number written, not
  // the number found.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.6f, 10.0f, 0.6f), one), 1);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.6f, 10.0f, 0.6f), one,
                                        Quaternion::identity, 1 << 7),
            1);
  EXPECT_EQ(one[0]->name(), "Floor");
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.6f, 10.0f, 0.6f), one,
                                        Quaternion::identity, 1 << 3, QueryTriggerInteraction::Ignore),
            0);
  // This box does overlap the floor; the count is 0 because there is no room to write to.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3::zero, Vector3::one, std::span<Collider*>{}), 0);
  EXPECT_EQ(Physics::OverlapBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.6f, 10.0f, 0.6f)).size(), 2u);
}

TEST_F(QueryTest, BoxAndSphereChecksAreExactAtTheEdges) {
  // The floor's top is y = 0: a box whose bottom is just above it misses, just below it touches.
  EXPECT_FALSE(Physics::CheckBox(Vector3(0.0f, 0.51f, -3.0f), Vector3(0.5f, 0.5f, 0.5f)));
  // The checks use z = -3 to stay clear of the zone, which ends at z = -1.
  EXPECT_TRUE(Physics::CheckBox(Vector3(0.0f, 0.49f, -3.0f), Vector3(0.5f, 0.5f, 0.5f)));
  // Turned 45° about z, a 0.5-half-extent cube reaches 0.707 down.
  EXPECT_TRUE(Physics::CheckBox(Vector3(0.0f, 0.65f, -3.0f), Vector3(0.5f, 0.5f, 0.5f), Quaternion::Euler(0, 0, 45)));
  // The turned cube reaches down to 0.75 - 0.707 = 0.043, just above the floor. At 0.65 it dips
  // below 0, though unturned it would end at 0.15.
  EXPECT_FALSE(Physics::CheckBox(Vector3(0.0f, 0.75f, -3.0f), Vector3(0.5f, 0.5f, 0.5f), Quaternion::Euler(0, 0, 45)));
  // Past the floor's corner (5, 0, 5) a sphere must reach diagonally.
  EXPECT_FALSE(Physics::CheckSphere(Vector3(5.5f, 0.5f, 5.5f), 0.85f));
  // The corner is 0.5 away on each axis, so 0.866 in a straight line. A test on the sphere's
  // bounding box would wrongly accept the radius of 0.85.
  EXPECT_TRUE(Physics::CheckSphere(Vector3(5.5f, 0.5f, 5.5f), 0.9f));
  std::array<Collider*, 2> buffer{};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f, 1.0f, 0.0f), 1.5f, buffer, Physics::AllLayers,
                                           QueryTriggerInteraction::Ignore),
            1);
  EXPECT_EQ(buffer[0]->name(), "Floor");
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.0f, 1.0f, 0.0f), 1.5f).size(), 2u);
}

TEST_F(QueryTest, QueriesSeeTheSceneAsItIsNow) {
  std::array<Collider*, 1> one{};
  // Looks at z = 19 to 21, where nothing but the wall ever comes, so one slot is enough.
  auto wallAhead = [&] { return Physics::OverlapBoxNonAlloc(Vector3(0.0f, 1.0f, 20.0f), Vector3(1, 1, 1), one) == 1; };
  EXPECT_FALSE(wallAhead());
  wall->transform().SetPosition(Vector3(0.0f, 1.0f, 20.0f));  // no step in between
  EXPECT_TRUE(wallAhead());
  wall->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(wallAhead());
  wall->GetComponent<Collider>()->SetEnabled(true);
  wall->transform().SetPosition(Vector3(0.0f, 1.0f, 22.0f));
  EXPECT_FALSE(wallAhead());
  // At z = 22 a depth of 3 brings the near face to 20.5, inside the probe; the centre offset below
  // moves it out again to 23.5.
  wall->GetComponent<BoxCollider>()->SetSize(Vector3(4.0f, 2.0f, 3.0f));
  EXPECT_TRUE(wallAhead());
  wall->GetComponent<BoxCollider>()->SetCenter(Vector3(0.0f, 0.0f, 3.0f));
  EXPECT_FALSE(wallAhead());
  wall->transform().SetLocalScale(Vector3(1.0f, 1.0f, 2.0f));  // reaches back to z = 22 + 2 * (3 - 1.5)
  EXPECT_FALSE(wallAhead());
  wall->transform().SetLocalScale(Vector3(1.0f, 1.0f, -3.0f));  // mirrored: 22 - 3 * (3 ± 1.5)
  EXPECT_TRUE(Physics::CheckBox(Vector3(0.0f, 1.0f, 8.7f), Vector3(0.4f, 0.4f, 0.4f)));
  Bounds b = wall->GetComponent<Collider>()->bounds();
  // A negative scale swaps the near and far faces; the bounds must still have min below max.
  EXPECT_NEAR(b.min().z, 8.5f, kEps);
  EXPECT_NEAR(b.max().z, 17.5f, kEps);
}

TEST_F(QueryTest, BadQueriesFindNothing) {
  RaycastHit hit;
  // The origin lies on the floor's top face, so a query that let a zero direction through could
  // report a hit.
  EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(NAN, 0, 0), Vector3::down, hit));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit, -1.0f));
  // With valid extents this box would overlap the floor, so the NaN is what makes it fail.
  EXPECT_FALSE(Physics::CheckBox(Vector3(0, 0, 0), Vector3(NAN, 1, 1)));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(INFINITY, 0, 0), 1.0f));
}

TEST_F(QueryTest, HitsOnACompoundBodyNameTheColliderHit) {
  GameObject* cart = GameObject::Create("Cart");
  cart->transform().SetPosition(Vector3(0.0f, 1.0f, -6.0f));
  Rigidbody* body = AddBody(cart, true);
  auto* front = cart->AddComponent<BoxCollider>();
  // Both boxes belong to one object and one body, so the collider in the hit is the one thing that
  // tells them apart. They cover z = -5.5 to -4.5 and -7.5 to -6.5.
  front->SetCenter(Vector3(0.0f, 0.0f, 1.0f));
  auto* back = cart->AddComponent<BoxCollider>();
  back->SetCenter(Vector3(0.0f, 0.0f, -1.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, -7.0f), Vector3::down, hit));
  EXPECT_EQ(hit.collider(), back);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_EQ(hit.transform(), &cart->transform());
  EXPECT_NEAR(hit.distance, 3.5f, kEps);
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, -5.0f), Vector3::down, hit));
  EXPECT_EQ(hit.collider(), front);
  // A single box around the whole body would be hit at distance 3.5, within the limit of 4.4.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 5.0f, -6.0f), Vector3::down, hit, 4.4f));  // the gap between them
}

}  // namespace
}  // namespace physicstest
