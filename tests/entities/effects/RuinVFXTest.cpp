// The melt and squash effects: where each kind sinks to, how fast, its stick, and the revival that plays
// the damage backwards over the revival time.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "entities/effects/EffectFixture.h"
#include "game/content/catalogue/ContentData.h"
#include "game/core/glacette/GlacetteStick.h"

using Main::CoreModule::ColorProfile;
using Main::CoreModule::Glacette;
using Main::CoreModule::GlacetteType;

namespace {

// The shipped profile of three scoops.
const ColorProfile* ThreeScoops() {
  return engine::Resources::Load<ColorProfile>("FlexIcecreamColorProfiles/profile-03").asset.get();
}

// The mould's expected content heights are built from this value: 0.7 - 3 + 0.95 = -1.35 melted
// and 0.7 - 3 - 0.1 = -2.4 squashed.
constexpr float MouldTop = 0.7f;  // "_YMax" the test gives a mould's mesh

struct RuinCase {
  const char* name;
  GlacetteType type;
  // Must leave the treat frozen, which SetUp asserts. Only the mould needs juice and a Freeze call
  // for that; the other kinds are frozen once initialised.
  std::function<void(Glacette&)> make;
  // Local heights once the effect has arrived. The mould's squashMesh is not read, because the
  // squash test expects its mesh to stay at rest. The flex mesh ends lower than Cone1's: 0.3 -
  // 5.18 * 0.3 = -1.254 after a melt.
  float meltMesh, meltContent, squashMesh, squashContent;
  bool dropsStick;
};

// NAN: a mould's melt sinks its mesh to its world height, not to a height of its own.
const RuinCase Cases[] = {
    {"Mould", GlacetteType::Glacette,
     [](Glacette& g) { g.Initialize(GlacetteType::Glacette), g.AddJuice(2), g.Freeze(); }, NAN, MouldTop - 3.0f + 0.95f,
     0.0f, MouldTop - 3.0f - 0.1f, true},
    {"Cone1", GlacetteType::IceCreamConeRank1, [](Glacette& g) { g.Initialize(GlacetteType::IceCreamConeRank1); }, 0.3f,
     -1.4f, 0.69f, -0.621f, false},
    {"Cone2", GlacetteType::IceCreamConeRank2, [](Glacette& g) { g.Initialize(GlacetteType::IceCreamConeRank2); },
     -1.1f, -1.22f, -0.16f, -0.42f, false},
    {"FlexOfThree", GlacetteType::FlexIceCream,
     [](Glacette& g) { g.Initialize(GlacetteType::FlexIceCream, ThreeScoops()); }, 0.3f - 5.18f * 0.3f, -1.4f,
     0.69f - 2.85f * 0.3f, -0.621f, false},
    {"Yogurt", GlacetteType::FrozenYogurt,
     [](Glacette& g) { g.InitializeAsFrozenYogurt(Main::CoreModule::FrozenYogurt::Berries); }, -1.54f, -0.81f, -1.05f,
     -0.3f, true},
    {"Sundae", GlacetteType::Sundae, [](Glacette& g) { g.Initialize(GlacetteType::Sundae); }, -4.78f, 1.32f, -2.53f,
     1.29f, false},
};

class RuinVFXTest : public effecttest::EffectTest, public ::testing::WithParamInterface<RuinCase> {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    // Shown as the initialisation effect shows it, so its parts (the yogurt's stick) wake.
    Parts().GetGlacetteRootObject(GetParam().type)->SetActive(true);
    GetParam().make(*treat);
    ASSERT_TRUE(treat->IsFrozen());
    if (GetParam().type == GlacetteType::FlexIceCream) {
      ASSERT_EQ(treat->FlexIceCreamColorProfile()->Colors().size(), 3u);
    }
    // Has to be set before any ruin, since the mould's expected heights depend on it.
    Body(GetParam().type).material()->SetFloat("_YMax", MouldTop);
    Wait(1.2f);  // a freeze's hop is over
    // Read last, when the treat is built and still, because ExpectRestored measures the revival
    // against it.
    restMesh = Body(GetParam().type).transform().localPosition().y;
  }

  float MeshY() const { return Body(GetParam().type).transform().localPosition().y; }
  float ContentY() const { return Content().localPosition().y; }
  /// "_MeltAmount" on the main renderer, after checking the support renderer carries the same.
  float MeltAmount() const {
    const float main = Body(GetParam().type).material()->GetFloat("_MeltAmount");
    // Kinds without a support renderer give null here and only the main one is read. A mismatch
    // fails the test but the main value is still returned.
    if (auto* support = Parts().GetGlacetteSupportMeshRenderer(GetParam().type)) {
      EXPECT_FLOAT_EQ(support->material()->GetFloat("_MeltAmount"), main) << "support renderer";
    }
    return main;
  }
  // The yogurt has a stick of its own; all other kinds use the common one, even those whose ruin
  // does not drop it.
  Main::CoreModule::GlacetteStick* Stick() const {
    return GetParam().type == GlacetteType::FrozenYogurt ? Parts().FrozenYogurtStick() : Parts().GlacetteStick();
  }
  // A dropped stick is recognised by having no parent.
  bool StickLoose() const { return Stick()->transform().parent() == nullptr; }

  /// Back at the heights the treat had before it was ruined, undeformed, its stick home.
  void ExpectRestored() const {
    EXPECT_NEAR(MeshY(), restMesh, 1e-5f);
    EXPECT_NEAR(ContentY(), 2.06f, 1e-5f);
    EXPECT_FLOAT_EQ(MeltAmount(), 0.0f);
    EXPECT_FALSE(StickLoose());
  }

  float restMesh = 0.0f;
};

TEST_P(RuinVFXTest, MeltSagsOverSixTenthsOfASecondAndRevivalRaisesItOverOne) {
  const RuinCase& c = GetParam();
  // Taken before the melt moves anything. For the mould this world height is the number its local
  // height must reach.
  const float worldY = Body(c.type).transform().position().y;
  treat->Melt();
  ASSERT_TRUE(treat->IsMelted());
  EXPECT_FLOAT_EQ(MeltAmount(), 0.0f) << "the first step runs at once";
  EXPECT_EQ(StickLoose(), c.dropsStick);

  Wait(0.5f);
  // A quarter sine over 0.6 s: at 0.5 s it stands at 75 degrees, so the amount is about 0.898.
  EXPECT_NEAR(MeltAmount(), 0.93f * std::sin(0.5f / 0.6f * 1.5707964f), 0.02f);
  EXPECT_NEAR(ContentY(), c.meltContent, 1e-4f) << "the content leads and has arrived";
  // One frame beyond 0.6 s, so that the last step has surely run.
  Wait(0.1f + 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(MeltAmount(), 0.93f);
  EXPECT_NEAR(MeshY(), std::isnan(c.meltMesh) ? worldY : c.meltMesh, 1e-4f);
  EXPECT_NEAR(ContentY(), c.meltContent, 1e-4f);

  treat->Revive(1.2f);
  EXPECT_NEAR(MeltAmount(), 0.93f, 1e-5f);
  EXPECT_FALSE(StickLoose()) << "the stick is back at once";
  Wait(0.5f);
  // Half way the cosine is 0.707, which leaves 0.658 of 0.93; a linear return would already be at
  // 0.465.
  EXPECT_NEAR(MeltAmount(), 0.93f * std::cos(0.5f * 1.5707964f), 0.03f) << "eased in: still mostly melted";
  // The total is 1.033 s, so the raise must be complete before the 1.2 s passed to Revive are
  // over.
  Wait(0.5f + 1.0f / 30.0f);
  ExpectRestored();
}

TEST_P(RuinVFXTest, SquashFlattensAtOnceAndRevivalLiftsItOverOne) {
  const RuinCase& c = GetParam();
  // No frame runs before the checks below: the squash has no animation and must set its final
  // state within the call.
  treat->Squash();
  ASSERT_TRUE(treat->IsSquashed());
  EXPECT_FLOAT_EQ(MeltAmount(), 0.5f);
  EXPECT_NEAR(MeshY(), c.type == GlacetteType::Glacette ? restMesh : c.squashMesh, 1e-4f);
  EXPECT_NEAR(ContentY(), c.squashContent, 1e-4f);
  EXPECT_EQ(StickLoose(), c.dropsStick);

  treat->Revive(1.2f);
  Wait(0.5f);
  // The same curve as after a melt, starting from 0.5: about 0.354 half way.
  EXPECT_NEAR(MeltAmount(), 0.5f * std::cos(0.5f * 1.5707964f), 0.02f);
  Wait(0.5f + 1.0f / 30.0f);
  ExpectRestored();
}

TEST_P(RuinVFXTest, ASquashStopsARevivalStillRunning) {
  const RuinCase& c = GetParam();
  treat->Squash();
  treat->Revive(1.2f);
  Wait(0.3f);
  // Comes 0.3 s into the revival. The treat already counts as revived, or it could not be squashed
  // again while the effect still plays.
  treat->Squash();
  ASSERT_TRUE(treat->IsSquashed());
  // Now 1.1 s after the revival began, past its end at about 1 s. Had it kept running, it would
  // have overwritten the squashed amount and heights.
  Wait(0.8f);
  EXPECT_FLOAT_EQ(MeltAmount(), 0.5f) << "the first revival would have reached 0 by now";
  EXPECT_NEAR(ContentY(), c.squashContent, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RuinVFXTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
