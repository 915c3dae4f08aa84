// The toppings effect on the real treat template: which topping slot bursts and how it is dressed, the
// single dance, and what a melt, a squash and a revival do to the toppings.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/glacette/GlacetteFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/core/glacette/GlacetteComponents.h"

namespace glacettetest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;

constexpr float Rest = 2.06f;

class TreatEffectsTest : public GlacetteTest {
 protected:
  GlacetteComponents& Parts(Glacette* g = nullptr) { return *(g ? g : treat)->GetComponent<GlacetteComponents>(); }
  engine::Transform& Content() { return *Parts().GlobalContentTransform(); }
  engine::MeshRenderer* Body(Glacette* g = nullptr) { return Parts(g).GetGlacetteMeshRenderer(GlacetteType::Glacette); }
  engine::ParticleSystem& Slot(int i) { return *Parts().ToppingsParticleSystems()[static_cast<size_t>(i)]; }
  bool ToppingsShown() { return Parts().ToppingsContainer()->gameObject().activeSelf(); }

  static void Frames(int n) { engine::Engine::RunFrames(n); }

  static void FrozenPlain(Glacette& g) {
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    g.Freeze();
  }
  static void WithFruit(Glacette& g, Fruit fruit) {
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    g.AddFruit(fruit);
  }
  static std::shared_ptr<engine::Texture> FruitMapOf(engine::MeshRenderer* r) {
    return r->material()->GetTexture("_FruitMap");
  }
  static std::shared_ptr<engine::Texture> MapOf(Fruit fruit) {
    return FruitsDataDistributor::GetFruitData(fruit)->FruitMap();
  }
};

// ---- Toppings -------------------------------------------------------------------------------------

TEST_F(TreatEffectsTest, EachToppingBurstsFromItsOwnSlotOverTheBody) {
  FrozenPlain(*treat);
  const Topping toppings[] = {Topping::Sprinkles, Topping::Nuts, Topping::Diamonds, Topping::Marshmallows};
  for (int i = 0; i < 4; ++i) {
    const ToppingData* data = ToppingsDataDistributor::GetToppingData(toppings[i]);
    ASSERT_NE(data, nullptr);
    treat->AddTopping(toppings[i]);
    engine::ParticleSystem& ps = Slot(i);
    EXPECT_TRUE(ps.gameObject().activeSelf()) << i;
    for (int later = i + 1; later < 4; ++later) EXPECT_FALSE(Slot(later).gameObject().activeSelf()) << later;

    auto* renderer = ps.GetComponent<engine::ParticleSystemRenderer>();
    EXPECT_EQ(renderer->mesh(), data->Mesh());
    EXPECT_EQ(renderer->sharedMaterial(), data->Material());
    EXPECT_EQ(ps.main().startColor.mode, engine::ParticleSystemGradientMode::RandomColor);
    EXPECT_EQ(ps.shape().shapeType, engine::ParticleSystemShapeType::MeshRenderer);
    EXPECT_EQ(ps.shape().meshRenderer.get(), Body());
    ASSERT_EQ(ps.emission().burstCount(), 1);
    EXPECT_EQ(ps.emission().GetBurst(0).time, 0.0f);
    EXPECT_EQ(ps.emission().GetBurst(0).count.constant, static_cast<float>(data->GlacetteParticlesCount()));

    Frames(1);
    EXPECT_EQ(ps.particleCount(), data->GlacetteParticlesCount()) << i;
  }

  // The treat refuses a fifth; no slot changes.
  treat->AddTopping(Topping::Rubies);
  Frames(1);
  EXPECT_EQ(Slot(3).particleCount(),
            ToppingsDataDistributor::GetToppingData(Topping::Marshmallows)->GlacetteParticlesCount());
}

TEST_F(TreatEffectsTest, PiecesKeepTheirSizeOnAStretchedBody) {
  FrozenPlain(*treat);
  const float templateSize = Slot(0).main().startSize.constant;
  Body()->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
  treat->AddTopping(Topping::Sprinkles);
  EXPECT_FLOAT_EQ(Slot(0).main().startSize.constant, templateSize / 2.0f);
}

TEST_F(TreatEffectsTest, TwoToppingsInHalfASecondDanceOnce) {
  FrozenPlain(*treat);
  treat->AddTopping(Topping::Sprinkles);
  struct Step {
    int frames;
    float t;
  };
  // Frames are 1/30 s: the dance takes 15 of them.
  for (const Step& s : {Step{3, 0.2f}, Step{4, 7.0f / 15.0f}}) {
    Frames(s.frames);
    EXPECT_NEAR(Content().localPosition().y, Rest + 1.04f * std::sin(std::numbers::pi_v<float> * s.t), 1e-3f);
    const Vector3 turned = Content().localRotation() * Vector3::forward;
    const float degrees = 360.0f * s.t * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(turned.x, std::sin(degrees), 1e-3f);
    EXPECT_NEAR(turned.z, std::cos(degrees), 1e-3f);
  }
  treat->AddTopping(Topping::Nuts);  // at 7/30 s: a burst, no second dance
  EXPECT_TRUE(Slot(1).gameObject().activeSelf());
  Frames(9);
  EXPECT_EQ(Content().localPosition(), Vector3(0.0f, Rest, 0.0f));
  EXPECT_EQ(Content().localRotation(), engine::Quaternion::identity);

  // Once it has ended, the next topping dances again.
  treat->AddTopping(Topping::Diamonds);
  Frames(3);
  EXPECT_GT(Content().localPosition().y, Rest + 0.5f);
}

struct RuinCase {
  const char* name;
  void (Glacette::*ruin)();
};

class ToppingsRuinTest : public TreatEffectsTest, public ::testing::WithParamInterface<RuinCase> {};

TEST_P(ToppingsRuinTest, ToppingsVanishAtOnceAndComeBackASecondAfterTheRevival) {
  FrozenPlain(*treat);
  treat->AddTopping(Topping::Sprinkles);
  Frames(20);
  (treat->*GetParam().ruin)();
  EXPECT_FALSE(ToppingsShown());
  EXPECT_EQ(Slot(0).particleCount(), 0);

  treat->Revive(1.0f);
  Frames(29);
  EXPECT_FALSE(ToppingsShown());
  Frames(2);
  EXPECT_TRUE(ToppingsShown());
  Frames(1);
  EXPECT_EQ(Slot(0).particleCount(),
            ToppingsDataDistributor::GetToppingData(Topping::Sprinkles)->GlacetteParticlesCount());
}

const RuinCase ruins[] = {{"Melted", &Glacette::Melt}, {"Squashed", &Glacette::Squash}};
INSTANTIATE_TEST_SUITE_P(Ruins, ToppingsRuinTest, ::testing::ValuesIn(ruins),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glacettetest
