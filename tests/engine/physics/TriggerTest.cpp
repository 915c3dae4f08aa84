/*
 * Checks when trigger callbacks are sent, to whom and in what order. A box moves through a trigger
 * in known fixed steps, and a log on each side records phase, other object and step number, which
 * the tests compare with a computed list. The variations change who carries the body or the
 * trigger flag, end the overlap early, or alter the scene from inside a callback. Step numbers
 * count from the start of the test, so objects must be created before the first step for the list
 * to fit.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/scene/Object.h"

namespace physicstest {
namespace {

using Entry = TriggerLog::Entry;

// A static trigger cube at the origin; a unit cube starts at z = -2.05 and moves +0.3 per fixed
// step, so in step k it stands at -2.05 + 0.3k: it overlaps in steps 4 to 10.
class TriggerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Time::SetFixedDeltaTime(0.02f);
  }

  // Adds its log to the end of the list, so logs[0] belongs to the first trigger made, logs[1] to
  // the second.
  GameObject* MakeTrigger(const std::string& name = "Trigger", const Vector3& at = Vector3::zero) {
    GameObject* go = MakeBox(name, at, Vector3::one, true);
    logs.push_back(go->AddComponent<TriggerLog>());
    return go;
  }
  GameObject* MakeMover(bool withBody = true, bool trigger = false) {
    // The odd start keeps the faces from ever meeting exactly: the centre is at -1.15 in step 3,
    // -0.85 in step 4, 0.95 in step 10 and 1.25 in step 11, while contact begins at a distance of
    // 1.
    GameObject* go = MakeBox("Mover", Vector3(0.0f, 0.0f, -2.05f), Vector3::one, trigger);
    if (withBody) AddBody(go, true);
    go->AddComponent<StepMover>();
    // Holds the log of the latest mover; it is null until this has been called.
    moverLog = go->AddComponent<TriggerLog>();
    return go;
  }

  // Builds the full record of one undisturbed pass: Enter in step 4, six Stays in steps 5 to 10,
  // Exit in step 11. The first step has no Stay besides its Enter, and the exit is reported in the
  // first step without overlap.
  static std::vector<Entry> Crossing(const std::string& other) {
    std::vector<Entry> expected{{"Enter", other, 4}};
    for (int k = 5; k <= 10; ++k) expected.push_back({"Stay", other, k});
    expected.push_back({"Exit", other, 11});
    return expected;
  }

  std::vector<TriggerLog*> logs;
  TriggerLog* moverLog = nullptr;
};

TEST_F(TriggerTest, KinematicBodyCrossingStaticTriggerEntersStaysAndExitsOnBothSides) {
  MakeTrigger();
  MakeMover();
  // Three steps more than the exit needs, so a stray callback after it would show up as an extra
  // entry.
  RunSteps(14);
  EXPECT_EQ(logs[0]->entries, Crossing("Mover"));
  EXPECT_EQ(moverLog->entries, Crossing("Trigger"));
}

// Which side carries the body or the trigger flag decides whether anything is reported.
struct RuleCase {
  const char* name;
  bool moverBody;
  bool moverTrigger;
  bool fixedIsTrigger;
  bool fixedBody;
  bool reported;
};

class TriggerRuleTest : public TriggerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TriggerRuleTest, ReportsOnlyWithATriggerAndABody) {
  const RuleCase& c = GetParam();
  GameObject* fixed = MakeBox("Fixed", Vector3::zero, Vector3::one, c.fixedIsTrigger);
  if (c.fixedBody) AddBody(fixed, true);
  auto* fixedLog = fixed->AddComponent<TriggerLog>();
  MakeMover(c.moverBody, c.moverTrigger);
  RunSteps(14);
  // Both logs are checked because a report goes to both objects or to none, whichever of them
  // holds the trigger flag or the body.
  EXPECT_EQ(fixedLog->entries, c.reported ? Crossing("Mover") : std::vector<Entry>{});
  EXPECT_EQ(moverLog->entries, c.reported ? Crossing("Fixed") : std::vector<Entry>{});
}

// A report needs at least one trigger and at least one body in the pair, and they may sit on
// different sides. The last row has both on the fixed box, with a mover that has neither.
INSTANTIATE_TEST_SUITE_P(
    Rules, TriggerRuleTest,
    ::testing::Values(RuleCase{"StaticColliderThroughStaticTrigger", false, false, true, false, false},
                      RuleCase{"StaticTriggerThroughStaticTrigger", false, true, true, false, false},
                      RuleCase{"KinematicColliderThroughSolidStatic", true, false, false, false, false},
                      RuleCase{"KinematicTriggerThroughSolidStatic", true, true, false, false, true},
                      RuleCase{"KinematicTriggerThroughStaticTrigger", true, true, true, false, true},
                      RuleCase{"StaticColliderThroughKinematicTrigger", false, false, true, true, true}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The overlap ends early when either side leaves the world; the exit comes once, at that moment.
enum class Leave { DisableCollider, Deactivate, Destroy };
// The flag picks which side goes away; the log of the other side is then examined.
struct LeaveCase {
  const char* name;
  Leave how;
  bool moverLeaves;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingSendsOneExitAndEndsTheOverlap) {
  const LeaveCase& c = GetParam();
  GameObject* trigger = MakeTrigger();
  GameObject* mover = MakeMover();
  RunSteps(6);  // inside since step 4
  ASSERT_EQ(logs[0]->Count("Enter"), 1);
  GameObject* leaving = c.moverLeaves ? mover : trigger;
  TriggerLog* stayingLog = c.moverLeaves ? logs[0] : moverLog;
  size_t before = stayingLog->entries.size();
  // Copied while the object still exists, because the name is compared after it may have been
  // destroyed.
  std::string leavingName = leaving->name();
  switch (c.how) {
    case Leave::DisableCollider: leaving->GetComponent<Collider>()->SetEnabled(false); break;
    case Leave::Deactivate: leaving->SetActive(false); break;
    case Leave::Destroy: Object::Destroy(leaving); break;
  }
  if (c.how == Leave::Destroy) Engine::RunFrame();  // destruction happens at the end of the frame
  // At least one more entry, not exactly one: the frame run for Destroy may contain a step that
  // adds a Stay before the Exit. Disabling and deactivating must send the exit without any step.
  ASSERT_GE(stayingLog->entries.size(), before + 1);
  EXPECT_EQ(stayingLog->entries.back().phase, "Exit");
  EXPECT_EQ(stayingLog->entries.back().other, leavingName);
  EXPECT_EQ(stayingLog->Count("Exit"), 1);
  size_t afterExit = stayingLog->entries.size();
  // The remaining steps cover the time when the undisturbed pass would have ended, so a second
  // exit would be seen.
  RunSteps(10);
  EXPECT_EQ(stayingLog->entries.size(), afterExit);
}

INSTANTIATE_TEST_SUITE_P(Leaving, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"MoverColliderDisabled", Leave::DisableCollider, true},
                                           LeaveCase{"TriggerColliderDisabled", Leave::DisableCollider, false},
                                           LeaveCase{"MoverDeactivated", Leave::Deactivate, true},
                                           LeaveCase{"TriggerDeactivated", Leave::Deactivate, false},
                                           LeaveCase{"MoverDestroyed", Leave::Destroy, true},
                                           LeaveCase{"TriggerDestroyed", Leave::Destroy, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
  MakeTrigger();
  GameObject* mover = MakeMover();
  // At step 6 the mover is at z = -0.25. It is off for step 7 and back for step 8, at 0.35, still
  // inside, so the overlap counts as a new one.
  RunSteps(6);
  mover->GetComponent<Collider>()->SetEnabled(false);
  RunSteps(1);
  mover->GetComponent<Collider>()->SetEnabled(true);
  RunSteps(1);
  EXPECT_EQ(logs[0]->Count("Enter"), 2);
  EXPECT_EQ(logs[0]->Count("Exit"), 1);
}

TEST_F(TriggerTest, TurningASolidIntoATriggerMidwayStartsReporting) {
  GameObject* wall = MakeBox("Wall", Vector3::zero);
  auto* wallLog = wall->AddComponent<TriggerLog>();
  MakeMover();
  RunSteps(6);
  EXPECT_TRUE(wallLog->entries.empty());
  wall->GetComponent<Collider>()->SetIsTrigger(true);
  // Taken before the step runs, so that it names the step in which the Enter is expected.
  int step = Steps() + 1;
  RunSteps(1);
  ASSERT_FALSE(wallLog->entries.empty());
  EXPECT_EQ(wallLog->entries.front(), (Entry{"Enter", "Mover", step}));
  // Clearing the flag ends the reporting although the boxes still overlap, and the open Enter is
  // closed with an Exit.
  wall->GetComponent<Collider>()->SetIsTrigger(false);
  RunSteps(1);
  EXPECT_EQ(wallLog->entries.back().phase, "Exit");
}

TEST_F(TriggerTest, IgnoredLayersReportNothingAndIgnoringMidwayExits) {
  GameObject* trigger = MakeTrigger();
  GameObject* mover = MakeMover();
  trigger->SetLayer(6);
  mover->SetLayer(8);
  Physics::IgnoreLayerCollision(6, 8);
  // The pair is unordered: set as (6, 8), read as (8, 6), and cleared below with the arguments
  // swapped.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 6));
  RunSteps(6);
  EXPECT_TRUE(logs[0]->entries.empty());

  Physics::IgnoreLayerCollision(8, 6, false);
  // The mover is already well inside, so the Enter comes late, when the layers start to interact,
  // not when the boxes first touched.
  RunSteps(1);
  EXPECT_EQ(logs[0]->Count("Enter"), 1);
  // A layer change while overlapping ends the overlap at the next step.
  mover->SetLayer(6);
  Physics::IgnoreLayerCollision(6, 6);
  // Both objects are now on layer 6, which ignores itself, so the overlap ends although the boxes
  // still intersect.
  RunSteps(1);
  EXPECT_EQ(logs[0]->entries.back().phase, "Exit");
  EXPECT_EQ(logs[0]->Count("Exit"), 1);
}

TEST_F(TriggerTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
  MakeTrigger();
  GameObject* root = GameObject::Create("Root");
  root->transform().SetPosition(Vector3(0.0f, 0.0f, -2.05f));
  AddBody(root, true);
  root->AddComponent<StepMover>();
  auto* rootLog = root->AddComponent<TriggerLog>();
  GameObject* child = MakeBox("Child", Vector3(0.0f, 0.0f, -2.05f), Vector3::one, false, &root->transform());
  auto* childLog = child->AddComponent<TriggerLog>();
  // Disabled behaviours hear trigger callbacks too.
  childLog->SetEnabled(false);
  // Child and root must each get one full set of callbacks. The trigger in turn is told of the
  // child, which owns the collider, not of the root, which owns the body.
  RunSteps(14);
  EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
  EXPECT_EQ(childLog->entries, Crossing("Trigger"));
  EXPECT_EQ(rootLog->entries, Crossing("Trigger"));
  EXPECT_EQ(logs[0]->entries, Crossing("Child"));
}

TEST_F(TriggerTest, PairsAreDeliveredInCreationOrder) {
  MakeTrigger("First");
  MakeTrigger("Second");
  MakeMover();
  // Both triggers stand at the origin, so the mover enters them in the same step and nothing but
  // creation order separates the two entries.
  RunSteps(4);
  ASSERT_GE(moverLog->entries.size(), 2u);
  EXPECT_EQ(moverLog->entries[0], (Entry{"Enter", "First", 4}));
  EXPECT_EQ(moverLog->entries[1], (Entry{"Enter", "Second", 4}));
}

// Disables another trigger from inside OnTriggerEnter and spawns a fresh one.
class Disruptor : public Behaviour {
 public:
  // May be null, in which case nothing is disabled.
  GameObject* victim = nullptr;
  bool spawned = false;
  void OnTriggerEnter(Collider&) override {
    if (victim) victim->GetComponent<Collider>()->SetEnabled(false);
    // Limits the spawning to one box, since later enters would call this again.
    if (!spawned) {
      spawned = true;
      MakeBox("Spawned", transform().position(), Vector3::one, true);
    }
  }
};

TEST_F(TriggerTest, CallbacksMayDisableAndCreateColliders) {
  GameObject* first = MakeTrigger("First");
  GameObject* second = MakeTrigger("Second");
  first->AddComponent<Disruptor>()->victim = second;
  MakeMover();
  // Enter goes out in step 4; the two further steps show that the spawned box is picked up and
  // that nothing follows for the disabled one.
  RunSteps(6);
  // The second trigger left before its enter went out: it hears nothing, and owes no exit.
  EXPECT_TRUE(logs[1]->entries.empty());
  // First, then the spawned one a step later.
  std::vector<Entry> enters;
  for (const Entry& e : moverLog->entries)
    if (e.phase == "Enter") enters.push_back(e);
  // Second appears nowhere although it overlapped in step 4. The box created during that step's
  // callbacks joins in the next one.
  EXPECT_EQ(enters, (std::vector<Entry>{{"Enter", "First", 4}, {"Enter", "Spawned", 5}}));
  EXPECT_EQ(moverLog->Count("Exit"), 0);
}

TEST_F(TriggerTest, TriggersCountOncePerColliderPairOfACompoundBody) {
  MakeTrigger();
  GameObject* mover = MakeMover();
  auto* extra = mover->AddComponent<BoxCollider>();
  // This box starts at z = 2.95 and moves towards larger z, so it never reaches the trigger and
  // must not add entries of its own.
  extra->SetCenter(Vector3(0.0f, 0.0f, 5.0f));  // trails far behind the first box
  RunSteps(6);
  EXPECT_EQ(logs[0]->Count("Enter"), 1);
  // One Stay for each step after the Enter in step 4, so 2 after six steps. A count per body
  // rather than per overlapping pair could differ.
  EXPECT_EQ(logs[0]->Count("Stay"), Steps() - 4);
}

}  // namespace
}  // namespace physicstest
