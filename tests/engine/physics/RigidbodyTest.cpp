/*
 * Checks how rigid bodies move and respond, mostly by comparing them with motion worked out by
 * hand. Tests advance time in two ways: calling the physics step directly, for exact step counts,
 * or running the engine's frames, which also drives behaviours such as the kicker and the pusher.
 * Both use the same step length, set in the fixture. Tests that need contacts add a floor or
 * crates; the others use a body without a collider, so nothing but the property under test affects
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Object.h"

namespace physicstest {
namespace {

// The expected values are computed from this constant, so the engine's fixed step is set to it as
// well; otherwise tests that go through the frame loop would drift from their formulas.
constexpr float kDt = 0.02f;

class RigidbodyTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::SetFixedDeltaTime(kDt);
  }
  // Floor slab of the given thickness with its top at y = 0.
  GameObject* MakeFloor(float thickness = 1.0f) {
    // The centre sits half a thickness below zero, so the top stays at y = 0 for a thin floor too.
    return MakeBox("Floor", Vector3(0.0f, -thickness * 0.5f, 0.0f), Vector3(20.0f, thickness, 20.0f));
  }
  // The object gets no collider, and gravity is off by default, so the body moves by what the test
  // applies to it.
  Rigidbody* MakeFree(const Vector3& at, bool gravity = false, float mass = 1.0f) {
    GameObject* go = GameObject::Create("Free");
    go->transform().SetPosition(at);
    Rigidbody* body = AddBody(go, false, gravity);
    body->SetMass(mass);
    return body;
  }
};

TEST_F(RigidbodyTest, DynamicBodyFallsUnderGravityThroughTheFrameLoop) {
  Rigidbody* body = MakeFree(Vector3(1.0f, 10.0f, 2.0f), true);
  Engine::RunFrames(15);
  int n = Steps();
  // How many fixed steps 15 frames contain is up to the frame loop, so the count is read back. The
  // lower bound keeps the formulas from passing after too few steps to mean anything.
  ASSERT_GT(n, 20);
  // Semi-implicit Euler: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
  float g = 9.81f;
  // For example, 25 steps give v = -9.81 * 0.02 * 25 = -4.905 and a drop of 9.81 * 0.0004 * 325 =
  // 1.2753.
  EXPECT_NEAR(body->velocity().y, -g * kDt * n, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, 10.0f - g * kDt * kDt * n * (n + 1) * 0.5f, 1e-3f);
  EXPECT_NEAR(body->transform().position().x, 1.0f, 1e-6f);

  Physics::SetGravity(Vector3(2.0f, 0.0f, 0.0f));
  // Compared as a difference, because the body is already falling. The new gravity has no y part,
  // so one step adds 0.04 in x and leaves the fall speed alone.
  Vector3 v = body->velocity();
  detail::PhysicsStep(kDt);
  EXPECT_NEAR(body->velocity().x - v.x, 2.0f * kDt, 1e-5f);
  EXPECT_NEAR(body->velocity().y, v.y, 1e-5f);
}

TEST_F(RigidbodyTest, BodyWithoutGravityKeepsItsVelocity) {
  Rigidbody* body = MakeFree(Vector3::zero);
  body->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
  for (int i = 0; i < 50; ++i) detail::PhysicsStep(kDt);
  // 50 steps of 0.02 s are one second, so a speed of 3 covers 3 units.
  EXPECT_NEAR(body->transform().position().z, 3.0f, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, BoxLandsOnTheFloorAndFallsAsleep) {
  MakeFloor();
  GameObject* crate = MakeBox("Crate", Vector3(0.0f, 2.0f, 0.0f));
  Rigidbody* body = AddBody(crate, false);
  RunSteps(300);
  // The unit crate rests with its centre half a unit above the floor. 300 steps are 6 s, while the
  // fall of 1.5 takes about 0.55 s, which leaves time to settle and fall asleep.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
  EXPECT_TRUE(body->IsSleeping());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float before;  // velocity right after the call
  float after;   // velocity after one step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

// Applies 2 along x to a mass of 2. Force gives 2 * 0.02 / 2 = 0.02 and Acceleration skips the
// mass, 0.04; both wait for the step. Impulse gives 2 / 2 = 1 and VelocityChange gives 2, both at
// once.
TEST_P(ForceModeTest, ForceModesChangeVelocityAsDocumented) {
  const ForceCase& c = GetParam();
  Rigidbody* body = MakeFree(Vector3::zero, false, 2.0f);
  body->AddForce(Vector3(2.0f, 0.0f, 0.0f), c.mode);
  EXPECT_NEAR(body->velocity().x, c.before, 1e-5f);
  detail::PhysicsStep(kDt);
  EXPECT_NEAR(body->velocity().x, c.after, 1e-5f);
  detail::PhysicsStep(kDt);  // forces last one step only
  EXPECT_NEAR(body->velocity().x, c.after, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 0.04f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 1.0f, 1.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 2.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

// One explosion and the velocity it must leave on a body at rest, read straight after the call.
struct ExplosionCase {
  const char* name;
  float radius;
  float upwards;
  ForceMode mode;
  Vector3 deltaV;
};

class ExplosionTest : public RigidbodyTest, public ::testing::WithParamInterface<ExplosionCase> {};

// Body of mass 2 at (3, 0, 0); explosion of force 10 at the origin.
TEST_P(ExplosionTest, PushesAwayWithLinearFalloff) {
  const ExplosionCase& c = GetParam();
  Rigidbody* body = MakeFree(Vector3(3.0f, 0.0f, 0.0f), false, 2.0f);
  // No step follows: unlike AddForce, an explosion in Force or Acceleration mode changes the
  // velocity immediately, with the fixed step length already multiplied in. HalfWay gives 10 * 0.5
  // * 0.02 / 2 = 0.05.
  body->AddExplosionForce(10.0f, Vector3::zero, c.radius, c.upwards, c.mode);
  Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, c.deltaV.x, 1e-5f);
  EXPECT_NEAR(v.y, c.deltaV.y, 1e-5f);
  EXPECT_NEAR(v.z, c.deltaV.z, 1e-5f);
}

// The upwards value lowers the blast centre by 1, so the push runs along (3, 1) / sqrt(10). The
// falloff still uses the unshifted distance of 3; with sqrt(10) it would be about 0.47 instead of
// 0.5.
const float kTilt = 1.0f / std::sqrt(10.0f);
INSTANTIATE_TEST_SUITE_P(
    Explosions, ExplosionTest,
    ::testing::Values(
        // Force mode: impulse of force * falloff * dt; falloff 1 - 3/6 = 0.5.
        ExplosionCase{"HalfWay", 6.0f, 0.0f, ForceMode::Force, Vector3(0.05f, 0.0f, 0.0f)},
        ExplosionCase{"NoRadiusMeansFullForce", 0.0f, 0.0f, ForceMode::Force, Vector3(0.1f, 0.0f, 0.0f)},
        ExplosionCase{"OutOfReach", 2.0f, 0.0f, ForceMode::Force, Vector3::zero},
        ExplosionCase{"Upwards", 6.0f, 1.0f, ForceMode::Force, Vector3(0.05f * 3.0f * kTilt, 0.05f * kTilt, 0.0f)},
        ExplosionCase{"Impulse", 6.0f, 0.0f, ForceMode::Impulse, Vector3(2.5f, 0.0f, 0.0f)},
        ExplosionCase{"VelocityChange", 6.0f, 0.0f, ForceMode::VelocityChange, Vector3(5.0f, 0.0f, 0.0f)},
        ExplosionCase{"Acceleration", 6.0f, 0.0f, ForceMode::Acceleration, Vector3(0.1f, 0.0f, 0.0f)}),
    [](const ::testing::TestParamInfo<ExplosionCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AngularSpeedIsCappedAfterImpulsesAndSteps) {
  GameObject* stick = MakeBox("Stick", Vector3(0.0f, 5.0f, 0.0f), Vector3(0.05f, 1.0f, 0.05f));
  Rigidbody* body = AddBody(stick, false, false);
  body->SetMass(0.05f);
  // A thin, light stick has a tiny inertia, so without the cap this impulse would spin it at
  // millions of radians per second. The body has the default limit of 7 here.
  body->AddTorque(Vector3(10000.0f, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 7.0f, 1e-4f);
  // A Force torque takes effect in the step, so the cap has to hold there too, not just in the
  // call that adds an impulse.
  body->AddTorque(Vector3(0.0f, 0.0f, 500.0f), ForceMode::Force);
  detail::PhysicsStep(kDt);
  EXPECT_LE(body->angularVelocity().magnitude(), 7.0f + 1e-4f);
  body->SetMaxAngularVelocity(20.0f);
  body->AddTorque(Vector3(-10000.0f, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 20.0f, 1e-3f);
  // Setting the velocity directly is clamped as well: 100 becomes 20.
  body->SetAngularVelocity(Vector3(0.0f, 100.0f, 0.0f));
  EXPECT_NEAR(body->angularVelocity().y, 20.0f, 1e-3f);
}

// Loose sticks get violent angular kicks and must still land on a thin floor.
class Kicker : public Behaviour {
 public:
  // Must be set before the first fixed update, which uses it without a null check.
  Rigidbody* body = nullptr;
  int steps = 0;
  // Starts far above the scene so that the first position replaces it.
  float lowest = 1e9f;
  void FixedUpdate() override {
    // Kicks fall on steps 0, 25, 50 and 75. The torque is positive on 0 and 50 and negative on 25
    // and 75, so the spin is driven both ways.
    if (steps < 100 && steps % 25 == 0) {
      body->AddForce(Vector3(0.0f, 1.75f, 0.0f), ForceMode::Impulse);
      body->AddTorque(Vector3((steps % 50 == 0 ? 1.0f : -1.0f) * 10000.0f, 0.0f, 0.0f), ForceMode::Impulse);
    }
    ++steps;
    lowest = std::min(lowest, transform().position().y);
  }
};

TEST_F(RigidbodyTest, KickedStickDoesNotSpinThroughTheFloor) {
  MakeFloor(0.2f);
  GameObject* stick = MakeBox("Stick", Vector3(0.0f, 0.3f, 0.0f), Vector3(0.08f, 0.08f, 1.0f));
  Rigidbody* body = AddBody(stick, false);
  auto* kicker = stick->AddComponent<Kicker>();
  kicker->body = body;
  RunSteps(300);
  // The lowest height over the whole run catches a dip into the floor that the final position
  // would hide. The last kick is at step 75, so the stick has time to come to rest at half its
  // thickness, 0.04.
  EXPECT_GT(kicker->lowest, -0.05f);
  EXPECT_NEAR(stick->transform().position().y, 0.04f, 0.03f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  MakeFloor();
  GameObject* pusher = MakeBox("Pusher", Vector3(-3.0f, 0.5f, 0.0f));
  Rigidbody* body = AddBody(pusher, true);
  // The gap between the boxes is 2, so at 0.05 per step they meet after about 40 of the 80 steps.
  pusher->AddComponent<StepMover>()->offset = Vector3(0.05f, 0.0f, 0.0f);
  GameObject* crate = MakeBox("Crate", Vector3(0.0f, 0.5f, 0.0f));
  AddBody(crate, false);
  RunSteps(80);
  int n = Steps();
  EXPECT_NEAR(pusher->transform().position().x, -3.0f + 0.05f * n, 1e-3f);
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-6f);  // no gravity for kinematic bodies
  // Two unit boxes in contact have centres 1 apart; 0.9 allows for a little overlap while they are
  // pushed.
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f);
  EXPECT_GT(crate->transform().position().x, 0.5f);

  // MovePosition stores a target: the transform stays where it is until the next step carries the
  // body there.
  body->MovePosition(Vector3(5.0f, 3.0f, 1.0f));
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-6f);  // moves with the step
  detail::PhysicsStep(kDt);
  EXPECT_NEAR(pusher->transform().position().y, 3.0f, 1e-5f);
  EXPECT_NEAR(pusher->transform().position().z, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, TeleportedDynamicBodyContinuesFromItsNewPose) {
  Rigidbody* body = MakeFree(Vector3::zero);
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  detail::PhysicsStep(kDt);
  // The second step must start from the new pose and keep the velocity. Working from the old pose
  // would give x = 0.04 and y = 0.
  body->transform().SetPosition(Vector3(0.0f, 7.0f, 0.0f));
  detail::PhysicsStep(kDt);
  EXPECT_NEAR(body->transform().position().x, kDt, 1e-5f);
  EXPECT_NEAR(body->transform().position().y, 7.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheChosenAxes) {
  Rigidbody* body = MakeFree(Vector3(0.0f, 4.0f, 0.0f), true);
  body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  // Both the upward speed and gravity act on the frozen y axis and must have no effect. The free x
  // axis still covers 1 * 25 * 0.02 = 0.5.
  body->SetVelocity(Vector3(1.0f, 2.0f, 0.0f));
  body->AddTorque(Vector3(0.0f, 50.0f, 0.0f), ForceMode::Impulse);
  for (int i = 0; i < 25; ++i) detail::PhysicsStep(kDt);
  EXPECT_NEAR(body->transform().position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(body->transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-6f);
  EXPECT_TRUE(Quaternion::Angle(body->transform().rotation(), Quaternion::identity) < 1e-3f);
}

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWoken) {
  Rigidbody* body = MakeFree(Vector3(0.0f, 3.0f, 0.0f), true);
  body->SetVelocity(Vector3(0.0f, -1.0f, 0.0f));
  // Sleep clears the velocity set above, and gravity does not act on the body until it is woken.
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  EXPECT_EQ(body->velocity(), Vector3::zero);
  for (int i = 0; i < 10; ++i) detail::PhysicsStep(kDt);
  EXPECT_NEAR(body->transform().position().y, 3.0f, 1e-6f);
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
  detail::PhysicsStep(kDt);
  EXPECT_LT(body->transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, ChildCollidersRideWithTheirBody) {
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPosition(Vector3(0.0f, 10.0f, 0.0f));
  Rigidbody* body = AddBody(root, false);
  // The position is in world space, so the child sits 2 to the side of its parent at the same
  // height.
  GameObject* child = MakeBox("Child", Vector3(2.0f, 10.0f, 0.0f), Vector3::one, false, &root->transform());
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), body);
  for (int i = 0; i < 20; ++i) detail::PhysicsStep(kDt);
  float y = root->transform().position().y;
  // Twenty steps drop the body by about 0.82, to roughly 9.18, so the ray below cannot pass by
  // finding the collider at its starting height.
  ASSERT_LT(y, 9.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(2.0f, 20.0f, 0.0f), Vector3::down, hit));
  EXPECT_EQ(hit.collider(), child->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, OffCentreColliderFallsWithoutTurningTheBody) {
  GameObject* go = MakeBox("Lopsided", Vector3(0.0f, 10.0f, 0.0f));
  go->GetComponent<BoxCollider>()->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
  Rigidbody* body = AddBody(go, false);
  // The centre of mass follows the collider's offset, 10 + 1 = 11, while the transform stays at
  // 10.
  EXPECT_NEAR(body->worldCenterOfMass().y, 11.0f, 1e-5f);
  for (int i = 0; i < 10; ++i) detail::PhysicsStep(kDt);
  // 55 is 1 + 2 + ... + 10. The body must fall as a whole: gravity acts at the centre of mass, so
  // it causes no turning.
  EXPECT_NEAR(go->transform().position().y, 10.0f - 9.81f * kDt * kDt * 55.0f, 1e-4f);
  EXPECT_NEAR(body->worldCenterOfMass().y, go->transform().position().y + 1.0f, 1e-4f);
  EXPECT_TRUE(Quaternion::Angle(go->transform().rotation(), Quaternion::identity) < 1e-3f);
}

TEST_F(RigidbodyTest, ScalingABodyScalesItsShape) {
  GameObject* go = MakeBox("Growing", Vector3(0.0f, 1.0f, 0.0f));
  AddBody(go, true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3::down, hit));
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
  // No step runs before the next ray, so the new scale must reach the shape by itself: the top
  // goes from 1 + 0.5 to 1 + 1.5.
  go->transform().SetLocalScale(Vector3(1.0f, 3.0f, 1.0f));
  ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 5.0f, 0.0f), Vector3::down, hit));
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-4f);
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesAStaticCollider) {
  GameObject* crate = MakeBox("Crate", Vector3(0.0f, 5.0f, 0.0f));
  Rigidbody* body = AddBody(crate, false);
  Collider* box = crate->GetComponent<Collider>();
  EXPECT_EQ(box->attachedRigidbody(), body);
  Object::Destroy(body);
  // Destroy is deferred, so a frame has to run before the collider lets go of the body.
  Engine::RunFrame();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // Read after that frame, since the crate may still have fallen during it. From here on the
  // height must not change at all.
  float y = crate->transform().position().y;
  RunSteps(10);
  EXPECT_EQ(crate->transform().position().y, y);
  EXPECT_TRUE(Physics::CheckBox(Vector3(0.0f, y, 0.0f), Vector3(0.1f, 0.1f, 0.1f)));
}

TEST_F(RigidbodyTest, BadSettingsAreRefused) {
  Rigidbody* body = MakeFree(Vector3::zero);
  // A refused value leaves the earlier one in place, so the mass stays at the 1 set by MakeFree.
  body->SetMass(-1.0f);
  EXPECT_EQ(body->mass(), 1.0f);
  body->SetMass(NAN);
  EXPECT_EQ(body->mass(), 1.0f);
  body->AddForce(Vector3(NAN, 0.0f, 0.0f), ForceMode::Impulse);
  EXPECT_EQ(body->velocity(), Vector3::zero);
  body->SetDrag(-3.0f);
  EXPECT_EQ(body->drag(), 0.0f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyByOnePlusDragTimesStep) {
  Rigidbody* body = MakeFree(Vector3::zero);
  body->SetDrag(2.0f);
  body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
  detail::PhysicsStep(kDt);
  // The division gives 10 / 1.04 = 9.6154. Multiplying by 1 - 0.04 would give 9.6, well outside
  // the tolerance.
  EXPECT_NEAR(body->velocity().z, 10.0f / (1.0f + 2.0f * kDt), 1e-4f);
}

}  // namespace
}  // namespace physicstest
