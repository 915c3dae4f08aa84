/*
 * Tests what ruins a treat in the runner's stack, what protects it, and how it comes back. The
 * fixture starts a run with a stack of treats and logs the static damage events by name, so a test
 * can compare both the outcome and its announcement. Most tests call the treat's methods directly
 * and check the result at once; frames are run only where an animation or physics has to move
 * something. Removing a treat also detaches those in front of it, which the rejoin tests use to
 * get loose treats.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/player/RunFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FindObjects.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacetteStick.h"
#include "game/core/powerups/PowerUpIndicator.h"

namespace runtest {
namespace {

using engine::Vector3;

class DamageTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Floor(-3, 3, -5, 100);
    MakeRunner(4);
    StartRun(4);
    Frames(3);
    // The events are static and the lambdas capture this fixture, so TearDown must remove all
    // three before events is destroyed.
    Glacette::Destroyed.Add(this, [this](Glacette*) { events.push_back("Destroyed"); });
    Glacette::Melted.Add(this, [this](Glacette*) { events.push_back("Melted"); });
    Glacette::Squashed.Add(this, [this](Glacette*) { events.push_back("Squashed"); });
  }
  void TearDown() override {
    Glacette::Destroyed.Remove(this);
    Glacette::Melted.Remove(this);
    Glacette::Squashed.Remove(this);
    RunTest::TearDown();
  }
  // Counts particle systems without a parent. A blast stands at the root of the scene, while
  // effects attached to other objects have a parent and are left out.
  static size_t Explosions() {
    size_t n = 0;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (ps->gameObject().transform().parent() == nullptr) ++n;
    return n;
  }
  static bool ContentShown(const Glacette* g) {
    return g->GlacetteComponents()->GlobalContentTransform()->gameObject().activeSelf();
  }
  // Gives the player a running shield for five seconds by setting its tracker directly, with no
  // pickup involved.
  void Shield() {
    auto* ring = engine::GameObject::Create("Shield")->AddComponent<Main::CoreModule::PowerUpIndicator>();
    player->shieldTracker = ring;
    ring->Activate(5.0f);
  }
  std::vector<std::string> events;
};

// One way of hitting a treat and its expected outcome. The event name tells whether the treat ends
// up melted or squashed; explodes says that its content is hidden and a blast appears.
struct HitCase {
  const char* name;
  void (Glacette::*hit)();
  bool frozen;
  const char* event;
  bool explodes;
};

class HitTest : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, RuinsTheTreatTakesItOffAndKnocksOffTheFront) {
  const HitCase& c = GetParam();
  Glacette* target = player->GetGlacette(1);
  if (!c.frozen) {
    // A fresh plain treat in place of the cone: soft, so melt and squash blow it up instead.
    player->RemoveAllGlacettes();
    // Three treats, so that there is one behind the target at index 0 and one in front of it at
    // index 2.
    for (int i = 0; i < 3; ++i) player->AddGlacette(nullptr);
    target = player->GetGlacette(1);
    ASSERT_FALSE(target->IsFrozen());
  }
  // Fetched only now because the soft case has just replaced the stack. The position is taken
  // before the hit, for comparison with the blast.
  Glacette* front = player->GetGlacette(2);
  const Vector3 at = target->transform().position();
  (target->*c.hit)();
  EXPECT_EQ(events, std::vector<std::string>{c.event});
  EXPECT_TRUE(target->IsDead());
  // The hit takes out index 1 and knocks off what stands in front of it, so only the treat at
  // index 0 is left.
  EXPECT_EQ(player->GlacettesCount(), 1);
  EXPECT_TRUE(front->IsDetached());
  // A melted or squashed treat stays visible in its ruined shape; only a blast hides the content.
  EXPECT_EQ(ContentShown(target), !c.explodes);
  EXPECT_EQ(target->IsMelted(), std::string(c.event) == "Melted");
  EXPECT_EQ(target->IsSquashed(), std::string(c.event) == "Squashed");
  ASSERT_EQ(Explosions(), c.explodes ? 1u : 0u);
  if (c.explodes) {
    engine::ParticleSystem* boom = engine::FindObjectOfType<engine::ParticleSystem>();
    // The blast is placed 1.2 above where the treat stood when it was hit.
    EXPECT_LT(engine::Vector3::Distance(boom->transform().position(), at + Vector3(0, 1.2f, 0)), 1e-5f);
  }
  // A ruined treat takes no second hit.
  (target->*c.hit)();
  target->Explode();
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(Explosions(), c.explodes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Hits, HitTest,
                         ::testing::Values(HitCase{"Explode", &Glacette::Explode, true, "Destroyed", true},
                                           HitCase{"MeltFrozen", &Glacette::Melt, true, "Melted", false},
                                           HitCase{"MeltSoft", &Glacette::Melt, false, "Destroyed", true},
                                           HitCase{"SquashFrozen", &Glacette::Squash, true, "Squashed", false},
                                           HitCase{"SquashSoft", &Glacette::Squash, false, "Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, ShieldAndFinishLineTurnHitsAwayButNotKnockOffs) {
  Shield();
  ASSERT_TRUE(player->IsShieldActive());
  Glacette* g = player->GetGlacette(1);
  g->Explode();
  g->Melt();
  g->Squash();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(g->IsDead());
  // Taking out the first treat detaches the ones in front of it, g included, although the shield
  // has just turned three hits away.
  player->RemoveGlacette(player->GetGlacette(0));
  EXPECT_TRUE(g->IsDetached()) << "the shield does not stop a knock-off";

  events.clear();
  player->shieldTracker = nullptr;
  // The stack is empty by now, so the treat is fetched from the revival list. With the shield
  // gone, crossing the finish line is what must turn the hits away.
  Glacette* other = player->GlacettesForRevival()[3];
  player->SetState(PlayerState::CrossingFinishLine);
  other->Explode();
  other->Kickback();
  EXPECT_TRUE(events.empty());
  player->SetState(PlayerState::Moving);
}

// arrange changes the treat or the runner after the treat has been knocked off and before it
// touches the other object, whose layer is otherLayer.
struct RejoinCase {
  const char* name;
  std::function<void(Glacette&, Player&)> arrange;
  int otherLayer;
  bool rejoins;
};

class RejoinTest : public DamageTest, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(RejoinTest, OnlyALyingTreatTouchingTheStackWhileRunningRejoins) {
  const RejoinCase& c = GetParam();
  // Fetched before the removal, as it can't be reached by index once taking out the treat at index
  // 2 has detached it.
  Glacette* g = player->GetGlacette(3);
  player->RemoveGlacette(player->GetGlacette(2));
  ASSERT_TRUE(g->IsDetached());
  c.arrange(*g, *player);
  engine::GameObject* other = engine::GameObject::Create("Other");
  other->SetLayer(c.otherLayer);
  auto* collider = other->AddComponent<engine::BoxCollider>();
  // Counted after arrange. Treats 0 and 1 are left, so a rejoin makes 2 into 3 and puts the treat
  // at index 2, which is the old count.
  const int before = player->GlacettesCount();
  // Called directly, so the outcome depends on the arranged state and the layer, not on a physics
  // step bringing the two together.
  g->OnTriggerEnter(*collider);
  EXPECT_EQ(player->GlacettesCount(), before + (c.rejoins ? 1 : 0));
  EXPECT_EQ(g->IsDetached(), !c.rejoins);
  if (c.rejoins) {
    EXPECT_EQ(player->GetGlacette(before), g);
    EXPECT_EQ(g->gameObject().layer(), PhysicsLayers::Stack);
  }
  player->SetState(PlayerState::Moving);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RejoinTest,
    ::testing::Values(RejoinCase{"Lying", [](Glacette&, Player&) {}, PhysicsLayers::Stack, true},
                      RejoinCase{"OtherNotOnTheStack", [](Glacette&, Player&) {}, PhysicsLayers::KnockedOff, false},
                      RejoinCase{"Falling", [](Glacette& g, Player&) { g.Fall(); }, PhysicsLayers::Stack, false},
                      RejoinCase{"Dead", [](Glacette& g, Player&) { g.Explode(); }, PhysicsLayers::Stack, false},
                      RejoinCase{"RunnerDead", [](Glacette&, Player& p) { p.SetState(PlayerState::Dead); },
                                 PhysicsLayers::Stack, false},
                      RejoinCase{"RunnerReviving", [](Glacette&, Player& p) { p.SetState(PlayerState::Reviving); },
                                 PhysicsLayers::Stack, false},
                      RejoinCase{"RunnerCrossing",
                                 [](Glacette&, Player& p) { p.SetState(PlayerState::CrossingFinishLine); },
                                 PhysicsLayers::Stack, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A treat that dropped into a gap keeps the stack layer; the treats it knocked off must not take it for
// the stack.
TEST_F(DamageTest, AHopRejoinsOnAStackedTreatButNotOnTheFallingOne) {
  Glacette* stacked = player->GetGlacette(0);
  Glacette* falling = player->GetGlacette(1);
  Glacette* hopper = player->GetGlacette(2);
  // The treat must start to fall before it is removed: that is how it comes off the stack while
  // still on the stack layer.
  falling->Fall();
  player->RemoveGlacette(falling);
  ASSERT_TRUE(hopper->IsDetached());
  // The layer alone would make this treat pass for a part of the stack, so a rejoin has to look at
  // more than the layer.
  ASSERT_EQ(falling->gameObject().layer(), PhysicsLayers::Stack);

  hopper->OnTriggerEnter(*falling->GetComponent<engine::Collider>());
  EXPECT_TRUE(hopper->IsDetached());
  EXPECT_EQ(player->GlacettesCount(), 1);

  // Now the contact is with a treat really in the stack: the count goes from 1 to 2 and the hopper
  // takes index 1, the place the falling treat had.
  hopper->OnTriggerEnter(*stacked->GetComponent<engine::Collider>());
  EXPECT_FALSE(hopper->IsDetached());
  ASSERT_EQ(player->GlacettesCount(), 2);
  EXPECT_EQ(player->GetGlacette(1), hopper);
  EXPECT_EQ(hopper->gameObject().layer(), PhysicsLayers::Stack);
}

TEST_F(DamageTest, ReviveBringsARuinedTreatBackWithEverythingItHad) {
  Glacette* g = player->GetGlacette(1);
  const Vector3 scale = g->transform().localScale();
  const float value = g->Value();
  g->Explode();
  bool deadWhenRevived = false;
  // Listeners are told while the treat still counts as dead, so they can see what state it is
  // coming back from. The lambda holds a reference to a local and is removed right after the call.
  Glacette::Revived.Add(this, [&](Glacette* r) { deadWhenRevived = r->IsDead(); });
  // Moved far off, so that the checks below show Revive placing the treat anew: y goes from -3 to
  // 0.1 at once.
  g->transform().SetPosition({1.0f, -3.0f, 5.0f});
  g->Revive(1.2f);
  Glacette::Revived.Remove(this);
  EXPECT_TRUE(deadWhenRevived);
  EXPECT_FALSE(g->IsDead());
  EXPECT_FALSE(g->IsDetached());
  EXPECT_TRUE(g->IsFrozen());
  EXPECT_TRUE(ContentShown(g));
  EXPECT_FLOAT_EQ(g->transform().position().y, 0.1f);
  EXPECT_EQ(g->transform().localScale(), scale);
  EXPECT_FLOAT_EQ(g->Value(), value);
  player->SetState(PlayerState::Reviving);  // the runner holds its z while treats come back
  Frames(40);                               // longer than the revival animation
  // The argument of Revive is the distance ahead of the runner: the treat settles 1.2 further
  // along z, at the runner's own x and height.
  const Vector3 goal = player->transform().position() + Vector3(0, 0, 1.2f);
  EXPECT_LT(engine::Vector3::Distance(g->transform().position(), goal), 1e-4f);
}

TEST_F(DamageTest, LooseStickDropsAndComesBackToItsRestPose) {
  Main::CoreModule::GlacetteStick* stick = player->GetGlacette(0)->GlacetteComponents()->GlacetteStick();
  auto* body = stick->GetComponent<engine::Rigidbody>();
  const Vector3 restLocal = stick->transform().localPosition();
  stick->ActivatePhysics();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(stick->GetComponent<engine::Collider>()->enabled());
  Frames(3);
  EXPECT_NE(stick->transform().localPosition(), restLocal) << "the stick should be moving on its own";
  // Physics goes off at once, but the way back is animated: the stick starts at or below ground
  // level and reaches its rest pose within the frames below.
  stick->ResetStick();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(stick->GetComponent<engine::Collider>()->enabled());
  EXPECT_LE(stick->transform().position().y, 0.0f) << "starts from the ground";
  Frames(50);
  EXPECT_LT(engine::Vector3::Distance(stick->transform().localPosition(), restLocal), 1e-5f);
}

TEST_F(DamageTest, FruitPiecesLeaveTheTreatAndAreResetInPlace) {
  Glacette* g = player->GetGlacette(0);
  engine::GameObject* fruit = g->GlacetteComponents()->fruitObjects[0];
  fruit->SetActive(true);
  auto* physics = fruit->GetComponent<Main::CoreModule::FruitPhysics>();
  ASSERT_NE(physics, nullptr);
  // A copy of the list, needed because ActivatePhysics detaches the pieces and leaves the fruit
  // without children.
  std::vector<engine::Transform*> pieces = fruit->transform().children();
  ASSERT_FALSE(pieces.empty());
  std::vector<Vector3> rest;
  // Local to the fruit, so they can be compared again once the pieces are back under it.
  for (auto* p : pieces) rest.push_back(p->localPosition());
  physics->ActivatePhysics();
  EXPECT_TRUE(fruit->transform().children().empty());
  for (auto* p : pieces) EXPECT_EQ(p->parent(), nullptr);
  Frames(5);
  // Unlike the stick, the pieces return without an animation: parent, exact position and disabled
  // physics are checked with no frame in between.
  physics->ResetFruit();
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i]->parent(), &fruit->transform());
    EXPECT_EQ(pieces[i]->localPosition(), rest[i]);
    EXPECT_TRUE(pieces[i]->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(pieces[i]->GetComponent<engine::Collider>()->enabled());
  }
}

}  // namespace
}  // namespace runtest
