// The hand's grip follows the treat it holds, its trigger fires only on a change, and only a shake of
// the held treat whirls it.

#include <gtest/gtest.h>

#include "core/glacette/GlacetteFixture.h"
#include "engine/render/Animator.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Hand.h"

namespace glacettetest {
namespace {

using Main::CoreModule::GlacetteType;
using Main::CoreModule::Hand;
using Main::CoreModule::HandAnimator;
using Main::CoreModule::HandStance;

struct GripCase {
  const char* name;
  GlacetteType type;
  bool freeze;
  HandStance grip;
};

class HandGripTest : public GlacetteTest, public ::testing::WithParamInterface<GripCase> {};

// Only frozen yogurt goes through its own initialiser, which also takes a topping; the other kinds
// use Initialize. GripFor is static and reads the treat alone, so this needs no Hand in the scene.
TEST_P(HandGripTest, GripFollowsTheHeldTreat) {
  const GripCase& c = GetParam();
  if (c.type == GlacetteType::FrozenYogurt) {
    treat->InitializeAsFrozenYogurt(Main::CoreModule::FrozenYogurt::Berries);
  } else {
    treat->Initialize(c.type);
  }
  // The comma keeps both calls under the one if, so a case with freeze false gets neither the
  // juice nor the freeze.
  if (c.freeze) treat->AddJuice(0), treat->Freeze();
  EXPECT_EQ(Hand::GripFor(treat), c.grip);
}

// The plain treat appears twice because its grip turns on freezing: GrabMold while liquid,
// GrabGlacette once frozen. The other kinds run unfrozen, and the two cone ranks still differ from
// each other.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HandGripTest,
    ::testing::Values(GripCase{"PlainLiquid", GlacetteType::Glacette, false, HandStance::GrabMold},
                      GripCase{"PlainFrozen", GlacetteType::Glacette, true, HandStance::GrabGlacette},
                      GripCase{"Cone1", GlacetteType::IceCreamConeRank1, false, HandStance::GrabMold},
                      GripCase{"Cone2", GlacetteType::IceCreamConeRank2, false, HandStance::GrabGlacette},
                      GripCase{"Flex", GlacetteType::FlexIceCream, false, HandStance::GrabMold},
                      GripCase{"Yogurt", GlacetteType::FrozenYogurt, false, HandStance::GrabFrozenYogurt},
                      GripCase{"Sundae", GlacetteType::Sundae, false, HandStance::GrabMold}),
    [](const auto& info) { return std::string(info.param.name); });

class HandTest : public GlacetteTest {
 protected:
  void SetUp() override {
    GlacetteTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Hand");
    model = engine::GameObject::Create("Model", &root->transform());
    animator = model->AddComponent<engine::Animator>();
    root->AddComponent<Hand>();
    // The hook reads held at each call, so a test swaps the treat by assigning the field, and null
    // means an empty hand.
    Hand::HeldGlacette = [this] { return held; };
  }
  void TearDown() override {
    // The hook is static and captures this fixture, so it must be cleared before the fixture is
    // destroyed or it would keep a dangling pointer.
    Hand::HeldGlacette = nullptr;
    GlacetteTest::TearDown();
  }

  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
  Glacette* held = nullptr;
};

TEST_F(HandTest, EmptyStackKeepsTheMoldGripWithoutATrigger) {
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(animator->setTriggers().empty());
  EXPECT_TRUE(Hand::GripFor(nullptr) == HandStance::GrabMold);
}

TEST_F(HandTest, TriggerFiresOnceWhenTheHeldTreatFreezes) {
  // A liquid treat has the same GrabMold grip as an empty hand, so picking it up is no change and
  // sets no trigger. Freezing moves the grip to GrabGlacette, which is the one change expected
  // here.
  held = treat;
  treat->Initialize(GlacetteType::Glacette);
  treat->AddJuice(1);
  engine::Engine::RunFrames(2);
  EXPECT_TRUE(animator->setTriggers().empty());
  treat->Freeze();
  engine::Engine::RunFrames(1);
  EXPECT_EQ(animator->setTriggers(), std::vector<std::string>{"grabglacette"});
  // Cleared by hand so that the next three frames show whether an unchanged grip would set the
  // trigger again.
  animator->ResetTrigger("grabglacette");
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(animator->setTriggers().empty());
}

TEST_F(HandTest, OnlyAShakeOfTheHeldTreatWhirlsTheHand) {
  engine::GameObject* other = engine::Instantiate(Main::Prefabs::GlacettePrefabPath);
  held = treat;
  engine::Engine::RunFrames(1);
  other->GetComponent<Glacette>()->Shake();
  engine::Engine::RunFrames(5);
  EXPECT_FLOAT_EQ(model->transform().localPosition().y, 0.0f);

  // The height is sampled 8 frames after the shake, while the model is still lifted above 1, and
  // again at 38 frames, when it must be back exactly at its starting place.
  treat->Shake();
  engine::Engine::RunFrames(8);
  EXPECT_GT(model->transform().localPosition().y, 1.0f);
  engine::Engine::RunFrames(30);
  EXPECT_FLOAT_EQ(model->transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(model->transform().localPosition().x, 0.0f);
}

TEST_F(HandTest, AnimatorStancesSelectTheirPresets) {
  HandAnimator& hand = *model->AddComponent<HandAnimator>();
  // One preset field is given for each stance and the others stay zero. Each switch must therefore
  // bring in its own 9 or 1 and also put the other stance's joint back to 0, which shows that the
  // whole preset is applied.
  hand.thumbDistMold = {1, 0, 0};
  hand.indexInterGlacette = {0, 0, 9};
  hand.SetGlacetteStance();
  EXPECT_FLOAT_EQ(hand.indexInterRotation.z, 9.0f);
  EXPECT_FLOAT_EQ(hand.thumbDistRotation.x, 0.0f);
  hand.SetMoldStance();
  EXPECT_FLOAT_EQ(hand.thumbDistRotation.x, 1.0f);
  EXPECT_FLOAT_EQ(hand.indexInterRotation.z, 0.0f);
}

}  // namespace
}  // namespace glacettetest
