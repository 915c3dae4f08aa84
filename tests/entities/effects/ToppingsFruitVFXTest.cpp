// The toppings and fruit effects on the real treat template: which topping slot bursts and how it is
// dressed, the single dance, the fruit's bobs and pattern, and what a melt, a squash and a revival do
// to both; no texture or material outlives the treats that used it.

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
#include "game/effects/treat/GlacetteFruitVFX.h"

namespace glacettetest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;

// Local height of the content when nothing moves it; the dances and bobs below are measured from
// here.
constexpr float Rest = 2.06f;

class TreatEffectsTest : public GlacetteTest {
 protected:
  // Without an argument this means the fixture's own treat; tests that create more treats pass
  // theirs.
  GlacetteComponents& Parts(Glacette* g = nullptr) { return *(g ? g : treat)->GetComponent<GlacetteComponents>(); }
  engine::Transform& Content() { return *Parts().GlobalContentTransform(); }
  engine::MeshRenderer* Body(Glacette* g = nullptr) { return Parts(g).GetGlacetteMeshRenderer(GlacetteType::Glacette); }
  // In these tests the first topping added appears in slot 0, the second in slot 1, and so on up
  // to slot 3.
  engine::ParticleSystem& Slot(int i) { return *Parts().ToppingsParticleSystems()[static_cast<size_t>(i)]; }
  bool ToppingsShown() { return Parts().ToppingsContainer()->gameObject().activeSelf(); }

  static void Frames(int n) { engine::Engine::RunFrames(n); }

  // The usual start for toppings: each topping test freezes the treat before adding any.
  static void FrozenPlain(Glacette& g) {
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    g.Freeze();
  }
  // Leaves the treat unfrozen, so that a test can look at the fruit first and call Freeze itself.
  static void WithFruit(Glacette& g, Fruit fruit) {
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    g.AddFruit(fruit);
  }
  // Null as long as no pattern has been set on the renderer's material.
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
    // Slots are switched on one by one; those not yet used must stay off.
    for (int later = i + 1; later < 4; ++later) EXPECT_FALSE(Slot(later).gameObject().activeSelf()) << later;

    auto* renderer = ps.GetComponent<engine::ParticleSystemRenderer>();
    EXPECT_EQ(renderer->mesh(), data->Mesh());
    // The renderer must use the catalogue's own material and not a copy; the memory test at the
    // end counts on that too.
    EXPECT_EQ(renderer->sharedMaterial(), data->Material());
    EXPECT_EQ(ps.main().startColor.mode, engine::ParticleSystemGradientMode::RandomColor);
    EXPECT_EQ(ps.shape().shapeType, engine::ParticleSystemShapeType::MeshRenderer);
    // Pieces are emitted from the surface of this treat's body, so the shape has to point at its
    // own renderer.
    EXPECT_EQ(ps.shape().meshRenderer.get(), Body());
    ASSERT_EQ(ps.emission().burstCount(), 1);
    EXPECT_EQ(ps.emission().GetBurst(0).time, 0.0f);
    EXPECT_EQ(ps.emission().GetBurst(0).count.constant, static_cast<float>(data->GlacetteParticlesCount()));

    // The burst is set for time 0 but is only emitted when the particle system next advances,
    // hence one frame before counting.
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
  // Read before the topping is added, because adding it overwrites the start size.
  const float templateSize = Slot(0).main().startSize.constant;
  Body()->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
  treat->AddTopping(Topping::Sprinkles);
  // The body's x scale of 2 halves the start size, although y and z stay at 1.
  EXPECT_FLOAT_EQ(Slot(0).main().startSize.constant, templateSize / 2.0f);
}

TEST_F(TreatEffectsTest, TwoToppingsInHalfASecondDanceOnce) {
  FrozenPlain(*treat);
  Frames(33);  // the freeze's own hop moves the same content until 1 s
  treat->AddTopping(Topping::Sprinkles);
  struct Step {
    int frames;
    float t;
  };
  // Frames are 1/30 s: the dance takes 15 of them.
  for (const Step& s : {Step{3, 0.2f}, Step{4, 7.0f / 15.0f}}) {
    // The steps add up: 3 frames give t = 3 / 15 = 0.2, and 4 more give 7 / 15.
    Frames(s.frames);
    // Half a sine wave 1.04 high: about 2.671 at t = 0.2 and 3.094 at 7 / 15, close to the top.
    EXPECT_NEAR(Content().localPosition().y, Rest + 1.04f * std::sin(std::numbers::pi_v<float> * s.t), 1e-3f);
    // Turning the forward vector compares directions, which avoids the two quaternion signs that
    // stand for the same rotation.
    const Vector3 turned = Content().localRotation() * Vector3::forward;
    // One full turn over the dance, converted to radians for sin and cos: 72 degrees, or 1.257, at
    // t = 0.2.
    const float degrees = 360.0f * s.t * std::numbers::pi_v<float> / 180.0f;
    EXPECT_NEAR(turned.x, std::sin(degrees), 1e-3f);
    EXPECT_NEAR(turned.z, std::cos(degrees), 1e-3f);
  }
  treat->AddTopping(Topping::Nuts);  // at 7/30 s: a burst, no second dance
  EXPECT_TRUE(Slot(1).gameObject().activeSelf());
  // 7 + 9 = 16 frames, one past the end of the first dance. A dance started by the second topping
  // would be only at frame 9 of 15 and far from rest.
  Frames(9);
  EXPECT_EQ(Content().localPosition(), Vector3(0.0f, Rest, 0.0f));
  EXPECT_EQ(Content().localRotation(), engine::Quaternion::identity);

  // Once it has ended, the next topping dances again.
  treat->AddTopping(Topping::Diamonds);
  Frames(3);
  // Three frames into a new dance the content is about 0.61 above rest, so 0.5 is a clear sign
  // that it started.
  EXPECT_GT(Content().localPosition().y, Rest + 0.5f);
}

// A plain function pointer, so the ruin has to be a lambda without captures; name becomes part of
// the test's name.
struct RuinCase {
  const char* name;
  void (*ruin)(Glacette&);
};

class ToppingsRuinTest : public TreatEffectsTest, public ::testing::WithParamInterface<RuinCase> {};

TEST_P(ToppingsRuinTest, ToppingsVanishAtOnceAndComeBackASecondAfterTheRevival) {
  FrozenPlain(*treat);
  treat->AddTopping(Topping::Sprinkles);
  Frames(20);
  GetParam().ruin(*treat);
  EXPECT_FALSE(ToppingsShown());
  // Checked without running a frame: the pieces must be cleared within the call, not left to fade.
  EXPECT_EQ(Slot(0).particleCount(), 0);

  treat->Revive(1.0f);
  // 29 frames are 0.967 s, just short of the one second given to Revive; two more make 1.033 s,
  // just past it.
  Frames(29);
  EXPECT_FALSE(ToppingsShown());
  Frames(2);
  EXPECT_TRUE(ToppingsShown());
  // The container is back, but the burst needs one more frame to emit its pieces again.
  Frames(1);
  EXPECT_EQ(Slot(0).particleCount(),
            ToppingsDataDistributor::GetToppingData(Topping::Sprinkles)->GlacetteParticlesCount());
}

// ---- Fruit ----------------------------------------------------------------------------------------

TEST_F(TreatEffectsTest, EachTreatDrawsItsOwnPatternHeightOnce) {
  std::vector<float> offsets;
  for (int i = 0; i < 12; ++i) {
    Glacette* g = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    Frames(1);
    // Read before the treat is initialised: the offset is already drawn by then, and neither fruit
    // nor freezing may draw it anew.
    offsets.push_back(Body(g)->material()->GetFloat("_FruitYOffset"));
    WithFruit(*g, Fruit::Kiwi);
    g->Freeze();
    EXPECT_EQ(Body(g)->material()->GetFloat("_FruitYOffset"), offsets.back()) << "drawn once";
  }
  bool varies = false;
  for (float o : offsets) {
    EXPECT_GE(o, -0.4f);
    EXPECT_LE(o, 0.4f);
    // One treat that differs from the first is enough. Neighbours may repeat, so nothing stricter
    // is asked of a random draw.
    varies |= o != offsets.front();
  }
  EXPECT_TRUE(varies);
}

TEST_F(TreatEffectsTest, FruitSitsWhereTheModelSaysBobsThreeTimesAndPaintsThePattern) {
  const GlacetteData* model = GlacettesDataDistributor::GetGlacetteData(1);
  ASSERT_NE(model, nullptr);
  // With a multiplier of 1 the scale check below would pass even if the model were ignored.
  ASSERT_NE(model->GlacetteFruitScaleMultiplier(), 1.0f);
  // Given before the fruit goes in, because the fruit's height and scale are taken from the model.
  treat->SetGlacetteData(model);
  WithFruit(*treat, Fruit::Pineapple);

  EXPECT_TRUE(Parts().GetFruitObject(Fruit::Pineapple)->activeSelf());
  EXPECT_FALSE(Parts().GetFruitObject(Fruit::Kiwi)->activeSelf());
  EXPECT_EQ(Parts().FruitsContainer()->localPosition(), Vector3(0.0f, model->GlacetteFruitYPosition(), 0.0f));
  EXPECT_EQ(Parts().FruitsContainer()->localScale(), Vector3::one * model->GlacetteFruitScaleMultiplier());
  EXPECT_EQ(FruitMapOf(Parts().JuiceMeshRenderer()), MapOf(Fruit::Pineapple));
  EXPECT_EQ(FruitMapOf(Body()), MapOf(Fruit::Pineapple));

  int done = 0;
  // These are frame numbers counted from the fruit's arrival, so each pass runs only the
  // difference to the one before.
  for (int frame : {2, 5, 9, 13, 20, 26}) {
    Frames(frame - done);
    done = frame;
    const float t = static_cast<float>(frame) / 30.0f;
    // Three full sine waves in one second, whose height fades evenly from 0.6 to 0. At frame 2, t
    // = 0.067 and the content is about 0.533 above rest; at frame 5 it is just crossing the rest
    // height.
    EXPECT_NEAR(Content().localPosition().y, Rest + 0.6f * (1.0f - t) * std::sin(6.0f * std::numbers::pi_v<float> * t),
                1e-3f)
        << frame;
  }
  Frames(5);
  EXPECT_EQ(Content().localPosition(), Vector3(0.0f, Rest, 0.0f));

  // Freezing hides the fruit object itself; from then on only the pattern on the body shows it.
  treat->Freeze();
  EXPECT_FALSE(Parts().GetFruitObject(Fruit::Pineapple)->activeSelf());
  EXPECT_EQ(FruitMapOf(Body()), MapOf(Fruit::Pineapple)) << "the frozen treat still shows the pattern";
}

class FruitRuinTest : public TreatEffectsTest, public ::testing::WithParamInterface<RuinCase> {};

TEST_P(FruitRuinTest, PiecesFlyOutAndAreTidiedAwayOnRevival) {
  treat->SetGlacetteData(GlacettesDataDistributor::GetGlacetteData(1));
  // Away from the origin, so that the world position checked after the ruin cannot be right by
  // accident.
  treat->transform().SetPosition({1.0f, 0.1f, 7.0f});
  WithFruit(*treat, Fruit::Strawberry);
  treat->Freeze();
  // Lets the fruit's bob and the freeze's hop finish before anything is measured.
  Frames(40);
  engine::GameObject* fruit = Parts().GetFruitObject(Fruit::Strawberry);
  // The search must include inactive objects, since freezing has just switched the fruit off.
  auto* piece = fruit->GetComponentInChildren<engine::Rigidbody>(true);
  ASSERT_NE(piece, nullptr);
  // Kept to prove later that the revival puts the piece back exactly where it was.
  const Vector3 pieceRest = piece->transform().localPosition();

  GetParam().ruin(*treat);
  // The body loses its pattern through a transparent texture, while the juice mesh keeps the
  // fruit's map.
  EXPECT_EQ(FruitMapOf(Body()), GlacetteFruitVFX::TransparentPixel());
  EXPECT_EQ(FruitMapOf(Parts().JuiceMeshRenderer()), MapOf(Fruit::Strawberry));
  EXPECT_EQ(Parts().FruitsContainer()->localScale(), Vector3::one);
  EXPECT_TRUE(fruit->activeSelf());
  // The fruit is detached from the treat, so its pieces fly in world space. It starts 0.75 above
  // the treat: 0.1 + 0.75 = 0.85.
  EXPECT_EQ(fruit->transform().parent(), nullptr);
  EXPECT_LT(Vector3::Distance(fruit->transform().position(), Vector3(1.0f, 0.85f, 7.0f)), 1e-5f);
  // No longer kinematic, so physics moves the piece from here on.
  EXPECT_FALSE(piece->isKinematic());
  Frames(10);

  treat->Revive(1.0f);
  // All of this holds directly after the call: the pieces are collected at once and do not wait
  // for the revival time.
  EXPECT_FALSE(fruit->activeSelf());
  EXPECT_TRUE(piece->isKinematic());
  // The parent must be restored along with the position, because pieceRest is local to the fruit.
  EXPECT_EQ(piece->transform().parent(), &fruit->transform());
  EXPECT_EQ(piece->transform().localPosition(), pieceRest);
  EXPECT_EQ(FruitMapOf(Body()), MapOf(Fruit::Strawberry));
  EXPECT_EQ(FruitMapOf(Parts().JuiceMeshRenderer()), MapOf(Fruit::Strawberry));
  // The scale stays at one after a revival; the model's multiplier is not applied again.
  EXPECT_EQ(Parts().FruitsContainer()->localScale(), Vector3::one);
}

TEST_P(FruitRuinTest, ATreatWithoutFruitKeepsItsLookThroughRuinAndRevival) {
  FrozenPlain(*treat);
  GetParam().ruin(*treat);
  treat->Revive(1.0f);
  // Still null and not the transparent pixel: a ruin must not put a map on a treat that never had
  // one.
  EXPECT_EQ(FruitMapOf(Body()), nullptr);
  EXPECT_EQ(FruitMapOf(Parts().JuiceMeshRenderer()), nullptr);
  for (engine::GameObject* fruit : Parts().fruitObjects) {
    EXPECT_FALSE(fruit->activeSelf());
    EXPECT_EQ(fruit->transform().parent(), Parts().FruitsContainer());
  }
}

// Shared by both ruin suites, so each of their tests runs once after a melt and once after a
// squash.
const RuinCase ruins[] = {{"Melted", [](Glacette& g) { g.Melt(); }}, {"Squashed", [](Glacette& g) { g.Squash(); }}};
INSTANTIATE_TEST_SUITE_P(Ruins, ToppingsRuinTest, ::testing::ValuesIn(ruins),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Ruins, FruitRuinTest, ::testing::ValuesIn(ruins),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Memory ---------------------------------------------------------------------------------------

TEST_F(TreatEffectsTest, AHundredTreatsLeaveNoTextureOrMaterialBehind) {
  const std::shared_ptr<engine::Texture2D>& transparent = GlacetteFruitVFX::TransparentPixel();
  const std::shared_ptr<engine::Material>& toppingMaterial =
      ToppingsDataDistributor::GetToppingData(Topping::Sprinkles)->Material();
  const std::shared_ptr<engine::Texture2D>& fruitMap = FruitsDataDistributor::GetFruitData(Fruit::Kiwi)->FruitMap();
  // Read after the references above are bound, so whatever the test itself holds is in both the
  // first and the last count.
  const long transparentUses = transparent.use_count();
  const long materialUses = toppingMaterial.use_count();
  const long fruitMapUses = fruitMap.use_count();

  // Weak pointers, because a list of shared ones would itself keep the materials alive.
  std::vector<std::weak_ptr<engine::Material>> instances;
  for (int i = 0; i < 100; ++i) {
    Glacette* g = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    Frames(1);
    WithFruit(*g, Fruit::Kiwi);
    g->Freeze();
    g->AddTopping(Topping::Sprinkles);
    // Melt and revival swap the fruit map for the transparent pixel and back, so each shared
    // resource is taken and released for every treat.
    g->Melt();
    g->Revive(1.0f);
    instances.push_back(Body(g)->material());
    instances.push_back(Parts(g).JuiceMeshRenderer()->material());
    // The one-second revival has only just begun, so an effect cut off in the middle must let go
    // of its resources too. The frame that follows lets the destruction take place.
    engine::Object::Destroy(&g->gameObject());
    Frames(1);
  }
  for (const auto& instance : instances) EXPECT_TRUE(instance.expired());
  EXPECT_EQ(transparent.use_count(), transparentUses);
  EXPECT_EQ(toppingMaterial.use_count(), materialUses);
  EXPECT_EQ(fruitMap.use_count(), fruitMapUses);
}

}  // namespace
}  // namespace glacettetest
