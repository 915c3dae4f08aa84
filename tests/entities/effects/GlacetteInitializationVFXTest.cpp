// The initialisation effect: a new treat shows its kind's parts, draws its kind's meshes, and each treat
// material knows the extent of the mesh it draws; scoops and yogurt take their colours.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/glacette/GlacetteFixture.h"
#include "engine/core/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/entities/stations/Dispensers.h"

namespace {

using namespace Main::CoreModule;
using glacettetest::GlacetteTest;

// Checks that a renderer's material carries the left, right, top and bottom of a mesh's bounding
// box; the tests below use it for main, support, mould and juice parts alike. They initialise a
// treat as one kind, then compare roots, meshes and material properties through the parts pointer
// that the fixture fetches in SetUp. The flex ice cream meshes are a static list in the catalogue,
// which the fixture fills before each test and clears after it. Values that must not change are
// read before the treat is initialised.
void ExpectBoundsOf(engine::MeshRenderer* renderer, const engine::Mesh& mesh, const std::string& what) {
  // A failed assertion leaves only this helper; the calling test carries on with its next check.
  ASSERT_NE(renderer, nullptr) << what;
  const auto material = renderer->material();
  const engine::Bounds& box = mesh.bounds();
  EXPECT_FLOAT_EQ(material->GetFloat("_YMax"), box.max().y) << what;
  EXPECT_FLOAT_EQ(material->GetFloat("_YMin"), box.min().y) << what;
  EXPECT_FLOAT_EQ(material->GetFloat("_XMax"), box.max().x) << what;
  EXPECT_FLOAT_EQ(material->GetFloat("_XMin"), box.min().x) << what;
}

// Builds a profile by way of JSON text. Red and green become {"colors": ["#FF0000", "#00FF00"]},
// with the comma placed before each entry but the first.
ColorProfile Profile(const std::vector<std::string>& colors) {
  std::string list;
  for (const std::string& c : colors) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  return nlohmann::json::parse("{\"colors\": [" + list + "]}").get<ColorProfile>();
}

// Twelve distinct colours, two more than the colour map has rows, so one list serves both the
// exact counts and the overflow case.
const std::vector<std::string> kScoopColors = {"#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#00FFFF", "#FF00FF",
                                               "#800000", "#008000", "#000080", "#808000", "#008080", "#800080"};

class InitializationTest : public GlacetteTest {
 protected:
  void SetUp() override {
    GlacetteTest::SetUp();
    parts = treat->GlacetteComponents();
    // One distinct mesh per scoop count, so the one drawn tells the count it was chosen for.
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    // Heights run from 0.2 to 2.0, so the meshes differ in their extents as well as in identity,
    // and bounds taken from the wrong one would show.
    for (int scoops = 1; scoops <= 10; ++scoops)
      meshes.push_back(engine::Primitives::Cylinder(0.3f, 0.2f * static_cast<float>(scoops)));
    GameContentDistributor::flexIcecreams = meshes;
  }
  void TearDown() override {
    GameContentDistributor::flexIcecreams.reset();
    GlacetteTest::TearDown();
  }

  GlacetteComponents* parts = nullptr;
};

struct FlexCase {
  size_t colors;
};

class FlexIceCreamTest : public InitializationTest, public ::testing::WithParamInterface<FlexCase> {};

TEST_P(FlexIceCreamTest, DrawsTheScoopCountsMeshWithOneColourRowPerScoop) {
  const size_t count = GetParam().colors;
  // Takes the first count colours. The profile is passed on by address, so it stays a local of the
  // test for as long as the treat is examined.
  const ColorProfile profile = Profile({kScoopColors.begin(), kScoopColors.begin() + static_cast<long>(count)});
  treat->Initialize(GlacetteType::FlexIceCream, &profile);

  EXPECT_TRUE(parts->GetGlacetteRootObject(GlacetteType::FlexIceCream)->activeSelf());
  engine::MeshFilter* filter = parts->GetGlacetteMeshFilter(GlacetteType::FlexIceCream);
  // The list starts at one scoop, so three scoops draw the mesh at index 2.
  EXPECT_EQ(filter->sharedMesh(), (*GameContentDistributor::flexIcecreams)[count - 1]);

  engine::MeshRenderer* renderer = parts->GetGlacetteMeshRenderer(GlacetteType::FlexIceCream);
  auto map = std::dynamic_pointer_cast<engine::Texture2D>(renderer->material()->GetTexture("_ColorMap"));
  // The map's format is the collectable cone's, which shares its maker.
  ASSERT_NE(map, nullptr);
  // The map has ten rows whatever the scoop count.
  ASSERT_EQ(map->height(), 10);
  const std::vector<engine::Color> colors = profile.Colors();
  // Rows past the last scoop are white: with three colours, rows 0 to 2 hold them and rows 3 to 9
  // are white.
  for (int row = 0; row < 10; ++row)
    EXPECT_EQ(map->GetPixel(0, row),
              static_cast<size_t>(row) < count ? colors[static_cast<size_t>(row)] : engine::Color::white)
        << "row " << row;
  // Swirl and cone are separate renderers with separate meshes, and each material has to carry the
  // extent of its own mesh.
  ExpectBoundsOf(renderer, *filter->sharedMesh(), "swirl");
  ExpectBoundsOf(parts->GetGlacetteSupportMeshRenderer(GlacetteType::FlexIceCream),
                 *parts->GetGlacetteSupportMeshFilter(GlacetteType::FlexIceCream)->sharedMesh(), "cone");
}

// The smallest and largest counts that have a mesh, and one between them. The generated names are
// plain digits, since test names can't hold punctuation.
INSTANTIATE_TEST_SUITE_P(Scoops, FlexIceCreamTest, ::testing::Values(FlexCase{1}, FlexCase{3}, FlexCase{10}),
                         [](const auto& info) { return std::to_string(info.param.colors); });

TEST_F(InitializationTest, AFlexIceCreamWithMoreColoursThanRowsKeepsTheFirstTen) {
  const ColorProfile profile = Profile(kScoopColors);
  // Twelve colours exceed both the ten meshes and the ten rows, so the count has to be capped
  // before either is indexed.
  treat->Initialize(GlacetteType::FlexIceCream, &profile);
  auto map = std::dynamic_pointer_cast<engine::Texture2D>(
      parts->GetGlacetteMeshRenderer(GlacetteType::FlexIceCream)->material()->GetTexture("_ColorMap"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->height(), 10);
  // Row 9 holds the tenth colour, so the surplus is cut from the end and the earlier colours keep
  // their rows.
  EXPECT_EQ(map->GetPixel(0, 9), profile.Colors()[9]);
}

TEST_F(InitializationTest, AMouldTreatDrawsItsAssetsMeshesAndItsJuiceKnowsTheLiquidsExtent) {
  const GlacetteData* data = GlacettesDataDistributor::DefaultGlacette();
  ASSERT_NE(data, nullptr);
  // Without this, a missing mesh would equal a missing mesh and the comparisons below would pass
  // on null.
  ASSERT_TRUE(data->MoldMesh() && data->LiquidMesh() && data->GlacetteMesh());
  // Switched off beforehand, so that finding the pass enabled at the end proves that initialising
  // the treat turned it on.
  parts->MoldMeshRenderer()->sharedMaterial()->SetShaderPassEnabled("ShadowCaster", false);
  // The data must be set before Initialize, which takes the three meshes from it.
  treat->SetGlacetteData(data);
  treat->Initialize(GlacetteType::Glacette);

  EXPECT_TRUE(parts->GetGlacetteRootObject(GlacetteType::Glacette)->activeSelf());
  EXPECT_EQ(parts->MoldMeshFilter()->sharedMesh(), data->MoldMesh());
  EXPECT_EQ(parts->JuiceMeshFilter()->sharedMesh(), data->LiquidMesh());
  EXPECT_EQ(parts->GetGlacetteMeshFilter(GlacetteType::Glacette)->sharedMesh(), data->GlacetteMesh());
  ExpectBoundsOf(parts->JuiceMeshRenderer(), *data->LiquidMesh(), "juice");
  ExpectBoundsOf(parts->GetGlacetteMeshRenderer(GlacetteType::Glacette), *data->GlacetteMesh(), "body");
  ExpectBoundsOf(parts->MoldMeshRenderer(), *data->MoldMesh(), "mould");
  // Checks each material slot of the mould, not just the first, which was the one changed above.
  for (const auto& material : parts->MoldMeshRenderer()->sharedMaterials())
    EXPECT_TRUE(material->GetShaderPassEnabled("ShadowCaster"));
}

struct YogurtCase {
  FrozenYogurt flavour;
  const char* name;
};

class FrozenYogurtTest : public InitializationTest, public ::testing::WithParamInterface<YogurtCase> {};

TEST_P(FrozenYogurtTest, TheYogurtAloneTakesItsFlavoursColour) {
  engine::MeshRenderer* cup = parts->GetGlacetteSupportMeshRenderer(GlacetteType::FrozenYogurt);
  // Read before the flavour is applied, so the last check can show that the cup kept its colour.
  const engine::Color cupColor = cup->material()->GetColor("_BaseColor");
  treat->InitializeAsFrozenYogurt(GetParam().flavour);

  EXPECT_TRUE(parts->GetGlacetteRootObject(GlacetteType::FrozenYogurt)->activeSelf());
  EXPECT_EQ(parts->FrozenYogurtMeshRenderer()->material()->GetColor("_BaseColor"),
            FrozenYogurtDispenser::GetFrozenYogurtColor(GetParam().flavour));
  EXPECT_EQ(cup->material()->GetColor("_BaseColor"), cupColor);
}

INSTANTIATE_TEST_SUITE_P(Flavours, FrozenYogurtTest,
                         ::testing::Values(YogurtCase{FrozenYogurt::Mangoes, "Mangoes"},
                                           YogurtCase{FrozenYogurt::Berries, "Berries"},
                                           YogurtCase{FrozenYogurt::Strawberries, "Strawberries"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlainKindCase {
  GlacetteType kind;
  const char* name;
};

class PlainKindTest : public InitializationTest, public ::testing::WithParamInterface<PlainKindCase> {};

TEST_P(PlainKindTest, ShowsItsRootAndGivesItsMeshesExtents) {
  const GlacetteType kind = GetParam().kind;
  engine::MeshFilter* filter = parts->GetGlacetteMeshFilter(kind);
  // Kept from before Initialize: these kinds draw the mesh their template came with, unlike the
  // flex ice cream and the mould, whose meshes are assigned.
  const auto mesh = filter->sharedMesh();
  treat->Initialize(kind);

  EXPECT_TRUE(parts->GetGlacetteRootObject(kind)->activeSelf());
  EXPECT_EQ(filter->sharedMesh(), mesh) << "its mesh stays";
  ExpectBoundsOf(parts->GetGlacetteMeshRenderer(kind), *mesh, "main");
  ExpectBoundsOf(parts->GetGlacetteSupportMeshRenderer(kind), *parts->GetGlacetteSupportMeshFilter(kind)->sharedMesh(),
                 "support");
  // The colour map belongs to the flex ice cream, so these kinds must not be given one.
  EXPECT_FALSE(parts->GetGlacetteMeshRenderer(kind)->material()->HasProperty("_ColorMap"));
}

// The kinds that need neither a colour profile, a flavour nor mould data.
INSTANTIATE_TEST_SUITE_P(Kinds, PlainKindTest,
                         ::testing::Values(PlainKindCase{GlacetteType::IceCreamConeRank1, "ConeRank1"},
                                           PlainKindCase{GlacetteType::IceCreamConeRank2, "ConeRank2"},
                                           PlainKindCase{GlacetteType::Sundae, "Sundae"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitializationTest, AnotherTreatsInitialisationLeavesThisOneAlone) {
  Glacette* other = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
  // Lets the new treat's start-up run before it is initialised.
  engine::Engine::RunFrames(1);
  other->Initialize(GlacetteType::Sundae);
  EXPECT_FALSE(parts->GetGlacetteRootObject(GlacetteType::Sundae)->activeSelf());
  // This treat was never initialised, so an extent on its sundae material could only have come
  // through a material shared with the other one.
  EXPECT_FALSE(parts->GetGlacetteMeshRenderer(GlacetteType::Sundae)->material()->HasProperty("_YMax"));
}

}  // namespace
