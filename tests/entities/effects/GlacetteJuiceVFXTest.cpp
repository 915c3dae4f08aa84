// The juice effect: the juice map's rows after each pour (one band per juice, at most nine, the newest
// on top) and after a shake (a smooth blend through every juice), the fill, the surface ripple, and the
// dip and leap of the treat's content.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/glacette/GlacetteFixture.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/level/LevelInfo.h"
#include "game/effects/treat/GlacetteJuiceVFX.h"

namespace {

using namespace Main::CoreModule;
using glacettetest::GlacetteTest;

// The level's own ten juice slots are white without a level; the fixed colours from id 10 differ.
constexpr int32_t FirstDistinctID = 10;
// Expected height of the map. The hand-written band runs add up to 32 and the settled two-juice
// test splits at row 16, so both must be reworked if the resolution changes.
constexpr int Rows = 32;
// Frames at 1/30 s that outlast the longest pour, balance and dance.
constexpr int SettleFrames = 40;

// Allows one step of an 8-bit channel per component, so rounding in the texture does not fail a
// match. The checks are non-fatal, so a loop over rows reports each wrong row under its own label.
void ExpectColor(const engine::Color& actual, const engine::Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1.0f / 255.0f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1.0f / 255.0f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1.0f / 255.0f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1.0f / 255.0f) << what;
}

class JuiceTest : public GlacetteTest {
 protected:
  // The base SetUp comes first because it supplies treat. LevelInfo has to exist before any call
  // of Palette, which dereferences LevelInfo::Instance.
  void SetUp() override {
    GlacetteTest::SetUp();
    engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
    treat->Initialize(GlacetteType::Glacette);
    juice = treat->GetComponent<GlacetteJuiceVFX>();
    parts = treat->GlacetteComponents();
  }

  // Looks up the colour by juice id without a range check. The highest id used here is 22, the
  // pour that follows the shake of twelve juices.
  static engine::Color Palette(int32_t id) { return LevelInfo::Instance->LevelColors()[static_cast<size_t>(id)]; }

  // Pours count juices of distinct colours, letting each settle.
  void Pour(int count) {
    // Ids count up from 10 on each call: Pour(3) adds 10, 11 and 12. A second call in the same
    // test would start at 10 again, which is why SmoothTest adds its extra juice by hand.
    for (int k = 0; k < count; ++k) {
      if (k > 0) {
        // Two equal neighbours would hide the boundary between their bands. A failed ASSERT leaves
        // only this helper, not the test that called it.
        ASSERT_NE(Palette(FirstDistinctID + k), Palette(FirstDistinctID + k - 1)) << "bands must differ";
      }
      treat->AddJuice(FirstDistinctID + k);
      // 40 frames are 1.33 s, so the next juice starts from a settled map and not from a boundary
      // still on the move.
      engine::Engine::RunFrames(SettleFrames);
    }
  }

  // Column 0 is the whole width of the map. Row 0 is the bottom and row 31 the top.
  engine::Color Row(int row) const { return juice->JuiceMap()->GetPixel(0, row); }
  engine::Material& JuiceMaterial() const { return *parts->JuiceMeshRenderer()->material(); }
  engine::Transform& Content() const { return *parts->GlobalContentTransform(); }

  // Both pointers are borrowed from treat's object and are only valid while it lives.
  GlacetteJuiceVFX* juice = nullptr;
  GlacetteComponents* parts = nullptr;
};

TEST_F(JuiceTest, BothTreatMaterialsSampleOneClampedMapOfTheSetResolution) {
  ASSERT_NE(juice->JuiceMap(), nullptr);
  EXPECT_EQ(juice->JuiceMap()->width(), 1);
  EXPECT_EQ(juice->JuiceMap()->height(), Rows);
  // Without smaller mip levels, thin bands cannot be averaged into each other; clamping keeps
  // filtering at the top edge from mixing in the bottom row.
  EXPECT_EQ(juice->JuiceMap()->mipmapCount(), 1);
  EXPECT_EQ(juice->JuiceMap()->wrapMode(), engine::TextureWrapMode::Clamp);
  // Compares the texture itself, not its pixels: both materials must hold the one map, so that a
  // single write to it shows on both.
  EXPECT_EQ(JuiceMaterial().GetTexture("_JuiceMap"), juice->JuiceMap());
  EXPECT_EQ(parts->GetGlacetteMeshRenderer(GlacetteType::Glacette)->material()->GetTexture("_JuiceMap"),
            juice->JuiceMap());
}

TEST_F(JuiceTest, AFirstJuiceFillsTheWholeMapAndTheMouldInATenthOfASecond) {
  // Switched off first, so that the check after the pour proves AddJuice itself shows the juice
  // mesh.
  parts->JuiceMeshRenderer()->gameObject().SetActive(false);
  treat->AddJuice(FirstDistinctID);
  EXPECT_TRUE(parts->JuiceMeshRenderer()->gameObject().activeSelf());
  // The colour is in all rows at once while the fill is still 0: a first juice rises through the
  // material's fill amount, not through a moving boundary in the map.
  EXPECT_FLOAT_EQ(JuiceMaterial().GetFloat("_FillAmount"), 0.0f);
  for (int row = 0; row < Rows; ++row) ExpectColor(Row(row), Palette(FirstDistinctID), "row " + std::to_string(row));
  // One frame is 0.033 s, a third of the rise. The bounds are loose, so the easing is left open;
  // three more frames make 0.133 s, past the end.
  engine::Engine::RunFrames(1);
  EXPECT_GT(JuiceMaterial().GetFloat("_FillAmount"), 0.0f);
  EXPECT_LT(JuiceMaterial().GetFloat("_FillAmount"), 1.0f);
  engine::Engine::RunFrames(3);
  EXPECT_FLOAT_EQ(JuiceMaterial().GetFloat("_FillAmount"), 1.0f);
}

TEST_F(JuiceTest, ASecondJuiceSlidesItsBoundaryFromTheTopRowToTheMiddle) {
  Pour(1);
  treat->AddJuice(FirstDistinctID + 1);
  // The boundary starts at the very top, so even row 31 still shows the first juice.
  for (int row = 0; row < Rows; ++row)
    ExpectColor(Row(row), Palette(FirstDistinctID), "at the start, row " + std::to_string(row));
  // Half way through the 0.2 s the boundary lies at three quarters of the height.
  engine::Engine::RunFrames(3);
  // Three frames are 0.1 s. Row 23 lies at 23 / 31 = 0.742, just under the boundary at 0.75, and
  // row 24 at 0.774, just over it.
  ExpectColor(Row(23), Palette(FirstDistinctID), "half way, row 23");
  ExpectColor(Row(24), Palette(FirstDistinctID + 1), "half way, row 24");
  engine::Engine::RunFrames(SettleFrames);
  // The boundary ends at 0.5: row 15 lies at 0.484 and row 16 at 0.516, so each juice gets 16
  // rows.
  for (int row = 0; row < Rows; ++row)
    ExpectColor(Row(row), Palette(FirstDistinctID + (row < 16 ? 0 : 1)), "settled, row " + std::to_string(row));
}

struct BandCase {
  int juices;
  // The juice each row shows once settled, bottom row first, as runs of (rows, juice).
  std::vector<std::pair<int, int>> runs;
};

class BandTest : public JuiceTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, SettlesIntoEqualBandsOfTheFirstNineJuices) {
  Pour(GetParam().juices);
  int row = 0;
  // Walks the runs upwards with one running row. For three juices the boundaries are 1/3 and 2/3:
  // row 10 (0.323) is the last of juice 0 and row 20 (0.645) the last of juice 1, which gives 11,
  // 10 and 11 rows.
  for (const auto& [rows, index] : GetParam().runs)
    for (int k = 0; k < rows; ++k, ++row)
      ExpectColor(Row(row), Palette(FirstDistinctID + index), "row " + std::to_string(row));
  // Guards the table: runs that add up to less than 32 would leave the upper rows unchecked.
  EXPECT_EQ(row, Rows);
}

// Row i lies at i / 31 of the height; juice k starts past k / n.
INSTANTIATE_TEST_SUITE_P(
    Juices, BandTest,
    ::testing::Values(BandCase{3, {{11, 0}, {10, 1}, {11, 2}}}, BandCase{4, {{8, 0}, {8, 1}, {8, 2}, {8, 3}}},
                      BandCase{9, {{4, 0}, {3, 1}, {4, 2}, {3, 3}, {4, 4}, {3, 5}, {4, 6}, {3, 7}, {4, 8}}},
                      // The tenth boundary is never compared: the ninth band runs to the top.
                      BandCase{10, {{4, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {7, 8}}},
                      BandCase{12, {{3, 0}, {3, 1}, {2, 2}, {3, 3}, {2, 4}, {3, 5}, {3, 6}, {2, 7}, {11, 8}}}),
    [](const auto& info) { return std::to_string(info.param.juices); });

TEST_F(JuiceTest, AShakeWithOneJuiceOnlyLeapsInASpiralAndLandsAtRest) {
  Pour(1);
  // The version shows whether the map was written at all, which comparing colours could not: a
  // rewrite with the same colour would look the same.
  const uint64_t version = juice->JuiceMap()->version();
  treat->Shake();
  EXPECT_EQ(juice->JuiceMap()->version(), version) << "nothing to blend";
  // 15 frames are 0.5 s, the top of the leap.
  engine::Engine::RunFrames(15);
  const engine::Vector3 top = Content().localPosition();
  EXPECT_NEAR(top.y, 8.0f, 0.1f) << "half way up";
  // The distance from the vertical axis gives the radius of the spiral whatever the angle of the
  // turn at that moment.
  EXPECT_NEAR(std::hypot(top.x, top.z), 0.5f, 0.01f) << "on the widest turn";
  engine::Engine::RunFrames(SettleFrames);
  // Compared exactly: the leap has to end by setting the rest pose, or small errors would add up
  // over repeated shakes.
  EXPECT_EQ(Content().localPosition(), engine::Vector3(0.0f, 2.06f, 0.0f));
  EXPECT_EQ(Content().localRotation(), engine::Quaternion::identity);
  for (int row = 0; row < Rows; ++row) ExpectColor(Row(row), Palette(FirstDistinctID), "row " + std::to_string(row));
}

// Needs at least two juices, since a shake with one leaves the map untouched.
struct SmoothCase {
  int juices;
};

class SmoothTest : public JuiceTest, public ::testing::WithParamInterface<SmoothCase> {};

TEST_P(SmoothTest, AShakeBlendsEveryJuiceIntoOneGradientAndLaterPoursKeepIt) {
  const int n = GetParam().juices;
  Pour(n);
  treat->Shake();
  engine::Engine::RunFrames(SettleFrames);
  for (int row = 0; row < Rows; ++row) {
    // The row's place among the juices, from 0 at the bottom to n - 1 at the top. With three
    // juices row 20 gives 2 * 20 / 31 = 1.29: juice 1 blended 29 % towards juice 2.
    const float f = static_cast<float>(n - 1) * static_cast<float>(row) / static_cast<float>(Rows - 1);
    const int lo = static_cast<int>(std::floor(f));
    // On the top row f is exactly n - 1, so floor and ceil agree and the index never passes the
    // last juice.
    const int hi = static_cast<int>(std::ceil(f));
    const engine::Color expected =
        engine::Color::Lerp(Palette(FirstDistinctID + lo), Palette(FirstDistinctID + hi), f - static_cast<float>(lo));
    ExpectColor(Row(row), expected, "row " + std::to_string(row));
  }
  ExpectColor(Row(Rows - 1), Palette(FirstDistinctID + n - 1), "the last juice is on top, past the ninth too");

  // The twelve-juice case tells the two looks apart: bands would leave the ninth juice, id 18, on
  // top, while the blend ends in the new one, id 22.
  treat->AddJuice(FirstDistinctID + n);
  engine::Engine::RunFrames(SettleFrames);
  ExpectColor(Row(0), Palette(FirstDistinctID), "still smooth: bottom");
  ExpectColor(Row(Rows - 1), Palette(FirstDistinctID + n), "still smooth: the new juice on top");
}

INSTANTIATE_TEST_SUITE_P(Juices, SmoothTest, ::testing::Values(SmoothCase{2}, SmoothCase{3}, SmoothCase{12}),
                         [](const auto& info) { return std::to_string(info.param.juices); });

TEST_F(JuiceTest, EachPourDipsTheContentAndPutsItBack) {
  treat->AddJuice(FirstDistinctID);
  // The pour itself moves nothing; the dip starts from the rest height.
  EXPECT_FLOAT_EQ(Content().localPosition().y, 2.06f);
  engine::Engine::RunFrames(4);
  // The dip is half a sine wave, 0.39 deep and 9 frames (0.3 s) long. After 4 frames the sine is
  // 0.985, so the content is near its lowest, at about 1.676.
  EXPECT_NEAR(Content().localPosition().y, 2.06f - 0.39f * std::sin(3.14159265f * 4.0f / 9.0f), 0.02f);
  engine::Engine::RunFrames(SettleFrames);
  EXPECT_EQ(Content().localPosition(), engine::Vector3(0.0f, 2.06f, 0.0f));
}

// An empty list stands for a treat without juice, whose surface must stay flat.
struct AmplitudeCase {
  std::vector<int32_t> juices;
  float amplitude;
  const char* name;
};

class AmplitudeTest : public JuiceTest, public ::testing::WithParamInterface<AmplitudeCase> {};

TEST_P(AmplitudeTest, TheSurfaceRipplesForTheLastJuicePoured) {
  // No frame runs between the pours, so the order of the calls alone decides which juice is the
  // last.
  for (int32_t id : GetParam().juices) treat->AddJuice(id);
  engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(juice->GetJuiceSurfaceAmplitude(), GetParam().amplitude);
  // The getter and the material must agree, as the material's value is what the surface is drawn
  // with.
  EXPECT_FLOAT_EQ(JuiceMaterial().GetFloat("_Amplitude"), GetParam().amplitude);
}

// The low ripple belongs to id 11 and to ids 21 to 24; 20 and 25 pin both edges of that range.
// Cream is tried below and above a plain juice to show that neither the first nor the thickest one
// decides.
INSTANTIATE_TEST_SUITE_P(
    LastJuice, AmplitudeTest,
    ::testing::Values(AmplitudeCase{{}, 0.0f, "None"}, AmplitudeCase{{3}, 0.05f, "Juice"},
                      AmplitudeCase{{3, 11}, 0.005f, "Cream"}, AmplitudeCase{{11, 3}, 0.05f, "JuiceOverCream"},
                      AmplitudeCase{{20}, 0.05f, "BelowTheThickFills"}, AmplitudeCase{{21}, 0.005f, "Chocolate"},
                      AmplitudeCase{{24}, 0.005f, "Mangoes"}, AmplitudeCase{{25}, 0.05f, "AboveTheThickFills"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JuiceTest, AnotherTreatsJuiceLeavesThisMapAlone) {
  Glacette* other = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
  engine::Engine::RunFrames(1);
  other->Initialize(GlacetteType::Glacette);
  // Taken after the other treat is set up and just before its pour, so that only the pour and its
  // animation are measured.
  const uint64_t version = juice->JuiceMap()->version();
  other->AddJuice(FirstDistinctID);
  engine::Engine::RunFrames(SettleFrames);
  EXPECT_EQ(juice->JuiceMap()->version(), version);
  EXPECT_TRUE(juice->JuiceColors().empty());
  // This treat had no juice, so the property was never set on its material. Finding it here would
  // mean that the two treats share one material.
  EXPECT_FALSE(JuiceMaterial().HasProperty("_FillAmount"));
}

}  // namespace
