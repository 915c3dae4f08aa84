// The run-time maps of the treat effects belong to their treat: a new initialisation replaces the
// flex ice cream's colour map, and a destroyed treat takes its juice and colour maps with it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/glacette/GlacetteFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/level/LevelInfo.h"

namespace {

using namespace Main::CoreModule;
using glacettetest::GlacetteTest;

// Both tests judge map ownership by the engine's count of live textures, compared before and after
// treats are initialised or destroyed. A LevelInfo joins the base fixture before each test, as the
// level's colour palette is read from it.
class TreatMapsTest : public GlacetteTest {
 protected:
  void SetUp() override {
    GlacetteTest::SetUp();
    engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
  }

  static Glacette* NewTreat() {
    Glacette* g = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    engine::Engine::RunFrames(1);
    return g;
  }
};

TEST_F(TreatMapsTest, ReinitialisingAFlexIceCreamKeepsOneColourMap) {
  const ColorProfile profile = nlohmann::json::parse(R"({"colors": ["#FF0000", "#00FF00"]})").get<ColorProfile>();
  treat->Initialize(GlacetteType::FlexIceCream, &profile);
  // The baseline is taken after the first initialisation, so it already includes one colour map.
  // Five more calls that each kept the old map would give once + 5.
  const int64_t once = engine::Texture::LiveCount();
  for (int k = 0; k < 5; ++k) treat->Initialize(GlacetteType::FlexIceCream, &profile);
  EXPECT_EQ(engine::Texture::LiveCount(), once);
}

TEST_F(TreatMapsTest, AHundredTreatsMadeChangedAndDestroyedLeaveNoTexture) {
  const ColorProfile profile =
      nlohmann::json::parse(R"({"colors": ["#FF0000", "#00FF00", "#0000FF"]})").get<ColorProfile>();
  // Taken with the fixture's own treat already alive, so whatever that treat holds counts on both
  // sides of the comparison.
  const int64_t before = engine::Texture::LiveCount();
  for (int round = 0; round < 10; ++round) {
    std::vector<Glacette*> treats;
    for (int k = 0; k < 10; ++k) {
      Glacette* g = NewTreat();
      // Each round makes five plain treats with juices and a shake, and five flex ice creams
      // initialised twice, so replaced maps are covered as well as final ones.
      if (k % 2 == 0) {
        g->Initialize(GlacetteType::Glacette);
        for (int32_t id : {10, 12, 14}) g->AddJuice(id);
        g->Shake();
      } else {
        g->Initialize(GlacetteType::FlexIceCream, &profile);
        g->Initialize(GlacetteType::FlexIceCream, &profile);
      }
      treats.push_back(g);
    }
    engine::Engine::RunFrames(40);
    // Without this check the equality below would also pass if the treats had never made a
    // texture.
    EXPECT_GT(engine::Texture::LiveCount(), before) << "round " << round << ": the live treats hold their maps";
    for (Glacette* g : treats) engine::Object::Destroy(&g->gameObject());
    // The count is read only after a further frame, which gives the destruction requested above
    // time to finish.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(engine::Texture::LiveCount(), before) << "round " << round;
  }
}

}  // namespace
