// The dressing effects on the real treat template: glitter under and over the sauce and its dance,
// the sauce's colour and cover, the ornament planted at its kind's height, the texture stamp and its
// hop, and nothing they touch outliving the treat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "entities/stations/StationFixture.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/GlacetteGlitterVFX.h"
#include "game/effects/treat/GlacetteOrnamentVFX.h"
#include "game/entities/stations/DecorStations.h"
#include "game/entities/stations/SauceStations.h"
#include "game/helpers/Easings.h"
#include "game/prefabs/DecorStationPrefabs.h"
#include "game/prefabs/HandPrefabs.h"
#include "support/ContentBoot.h"
#include "support/MathAsserts.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using engine::Color;
using engine::Vector3;
using testsupport::ExpectNear;

// Drives treats through their public calls and a station's trigger handler, then reads back what
// the effects left: material properties, the pose of the content transform and the children of the
// ornament anchor. Time moves through Engine::RunFrames, and expected poses are worked out from
// engine time read just before an effect starts, so they don't rest on a frame count. The plain
// kind goes through Initialize and AddJuice, and mostly Freeze, before it is dressed. The memory
// tests destroy dressed treats and count what is still alive. Rest is the content's local height
// when no hop is running.
constexpr float Rest = 2.06f;

// Adds the decor station prefabs and the game's content catalogue to the station fixture; the
// treat member the tests use is inherited.
class DecorEffectsTest : public StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    Main::Prefabs::RegisterDecorStationPrefabs();
    testsupport::CreateContentForBoot();
  }

  // Makes a further treat beside the fixture's own. It has no kind until the caller runs
  // Initialize or InitializeAsFrozenYogurt on it.
  static Glacette* NewTreat() {
    return engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
  }
  // A plain treat with its first juice, frozen when asked: what the decor stations take.
  static void Prepare(Glacette& g, bool frozen) {
    g.Initialize(GlacetteType::Glacette);
    g.AddJuice(1);
    if (frozen) g.Freeze();
  }
  // Picks the renderer by the treat's current Type(), so call it after Initialize. Tests keep the
  // returned pointer across later calls, which works because the effects write into that same
  // material instead of swapping it.
  static std::shared_ptr<engine::Material> BodyMaterial(Glacette& g) {
    return g.GlacetteComponents()->GetGlacetteMeshRenderer(g.Type())->material();
  }
  static engine::Transform& Content(Glacette& g) { return *g.GlacetteComponents()->GlobalContentTransform(); }

  // The content's pose at t of a hop whose spin at t is degrees.
  static void ExpectHop(Glacette& g, float t, float degrees) {
    // Half a sine wave on top of the rest height: 2.06 at t = 0, 2.06 + 1.04 = 3.10 at t = 0.5,
    // and back to 2.06 at t = 1.
    ExpectNear(Content(g).localPosition(), {0.0f, Rest + 1.04f * std::sin(std::numbers::pi_v<float> * t), 0.0f});
    // The turn is judged by where it sends the forward axis, so q and -q, which are the same
    // rotation, both pass. At 90 degrees the expected direction is (1, 0, 0).
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    // Turned about y: forward goes to (sin, 0, cos) in a left-handed frame.
    ExpectNear(Content(g).localRotation() * Vector3::forward, {std::sin(rad), 0.0f, std::cos(rad)}, 1e-3f);
  }
  // Far tighter than ExpectHop: the routine has to finish by writing the rest pose itself, because
  // a last sample just short of t = 1 would still be slightly raised and turned.
  static void ExpectAtRest(Glacette& g) {
    ExpectNear(Content(g).localPosition(), {0.0f, Rest, 0.0f}, 1e-6f);
    EXPECT_TRUE(Content(g).localRotation() == engine::Quaternion::identity);
  }
};

// ---- Glitter --------------------------------------------------------------------------------------

TEST_F(DecorEffectsTest, GlitterGoesUnderTheSauceBeforeItAndOverItAfter) {
  Prepare(*treat, true);
  const auto material = BodyMaterial(*treat);
  const Color under(1.0f, 0.0f, 1.0f, 1.0f);
  const Color over(0.2f, 0.9f, 0.3f, 1.0f);

  // With no sauce on the treat yet the colour goes to the pre-sauce pair. The HasProperty checks
  // show that the other pair was not written at all, rather than written as zero.
  treat->AddGlitter(under);
  EXPECT_FLOAT_EQ(material->GetFloat("_PreSauceGlitterStrength"), 1.0f);
  EXPECT_EQ(material->GetColor("_PreSauceGlitterColor"), under);
  EXPECT_FALSE(material->HasProperty("_PostSauceGlitterStrength"));
  EXPECT_FALSE(material->HasProperty("_PostSauceGlitterColor"));

  // From here on the treat has a sauce, so the same AddGlitter call fills the post-sauce pair and
  // must leave the earlier colour in place.
  treat->AddSauce(Sauce::Caramel);
  treat->AddGlitter(over);
  EXPECT_FLOAT_EQ(material->GetFloat("_PostSauceGlitterStrength"), 1.0f);
  EXPECT_EQ(material->GetColor("_PostSauceGlitterColor"), over);
  EXPECT_EQ(material->GetColor("_PreSauceGlitterColor"), under);
  // Each treat keeps its own look.
  EXPECT_FALSE(BodyMaterial(*NewTreat())->HasProperty("_PreSauceGlitterColor"));
}

TEST_F(DecorEffectsTest, GlitterAfterASauceWithoutOneBeforeWritesOnlyThePostSaucePair) {
  // A cone takes sauce and glitter straight after Initialize, with no juice or freezing first.
  treat->Initialize(GlacetteType::IceCreamConeRank2);
  treat->AddSauce(Sauce::Chocolate);
  const Color color(0.1f, 0.2f, 0.9f, 1.0f);
  treat->AddGlitter(color);
  const auto material = BodyMaterial(*treat);
  EXPECT_EQ(material->GetColor("_PostSauceGlitterColor"), color);
  EXPECT_FALSE(material->HasProperty("_PreSauceGlitterStrength"));
  // The plain kind's renderer is not the one drawn for a cone.
  EXPECT_FALSE(treat->GlacetteComponents()
                   ->GetGlacetteMeshRenderer(GlacetteType::Glacette)
                   ->material()
                   ->HasProperty("_PostSauceGlitterColor"));
}

TEST_F(DecorEffectsTest, GlitterDancesOnceAndASecondGlitterDoesNotRestartIt) {
  Prepare(*treat, true);
  auto* vfx = treat->GetComponent<GlacetteGlitterVFX>();
  // Read before the glitter is added, so that t = 0 is the moment the dance begins.
  const float start = engine::Time::time();
  treat->AddGlitter(Color(1.0f, 1.0f, 1.0f, 1.0f));
  // The sauce goes on while the dance runs, so the second glitter below lands in the post-sauce
  // pair.
  treat->AddSauce(Sauce::Caramel);
  EXPECT_TRUE(vfx->IsDancing());
  ExpectHop(*treat, 0.0f, 0.0f);
  bool resaucedGlitter = false;
  while (vfx->IsDancing()) {
    engine::Engine::RunFrames(1);
    const float t = (engine::Time::time() - start) / 0.5f;
    // The limit of 1.1 leaves room for one frame of overshoot: at 1/30 s a frame, 16 frames give
    // 0.533 / 0.5 = 1.07. A dance restarted by the second glitter, past 0.2 s, would run beyond
    // 0.7 s, or t = 1.4, and fail here.
    ASSERT_LT(t, 1.1f) << "the dance outlasts its half second";
    // The spin is linear, one full turn over the dance. The frame that passes t = 1 is left to
    // ExpectAtRest after the loop.
    if (t < 1.0f) ExpectHop(*treat, t, 360.0f * t);
    // Added once, part-way through; the following frames must still match the curve measured from
    // the first glitter.
    if (!resaucedGlitter && t > 0.4f) {
      resaucedGlitter = true;
      treat->AddGlitter(Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
  }
  EXPECT_TRUE(resaucedGlitter);
  EXPECT_GE(engine::Time::time() - start, 0.5f);
  ExpectAtRest(*treat);
  // The second glitter is not lost: its colour is applied although the dance carries on as it was.
  EXPECT_EQ(BodyMaterial(*treat)->GetColor("_PostSauceGlitterColor"), Color(0.0f, 1.0f, 0.0f, 1.0f));
}

// ---- Sauce ----------------------------------------------------------------------------------------

TEST_F(DecorEffectsTest, TheSauceTakesItsColourAndCoversTheTreatFromTopToBottomInAFewFrames) {
  struct Case {
    GlacetteType type;
    Sauce sauce;
  };
  const Case cases[] = {{GlacetteType::Glacette, Sauce::Caramel},
                        {GlacetteType::IceCreamConeRank1, Sauce::Chocolate},
                        {GlacetteType::Sundae, Sauce::RaspberrySauce}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Glacette* g = NewTreat();
    // Only the plain kind needs juice and freezing before a sauce; the others are ready after
    // Initialize.
    if (c.type == GlacetteType::Glacette) Prepare(*g, true);
    else g->Initialize(c.type);
    const auto material = BodyMaterial(*g);
    const float start = engine::Time::time();
    g->AddSauce(c.sauce);
    EXPECT_EQ(material->GetColor("_SauceColor"), SauceDispenser::GetSauceColor(c.sauce));
    // The colour is there at once but the cover starts from nothing, checked before any frame has
    // run.
    EXPECT_FLOAT_EQ(material->GetFloat("_SauceFillAmount"), 0.0f);
    std::vector<float> fills;
    // The cover grows linearly over 0.15 s. At 1/30 s a frame the fills are about 0.22, 0.44,
    // 0.67, 0.89 and then 1, so the sixth frame checks that the value holds at 1 and doesn't
    // overshoot.
    for (int i = 0; i < 6; ++i) {
      engine::Engine::RunFrames(1);
      const float t = (engine::Time::time() - start) / 0.15f;
      EXPECT_FLOAT_EQ(material->GetFloat("_SauceFillAmount"), t < 1.0f ? t : 1.0f) << i;
    }
    EXPECT_FLOAT_EQ(material->GetFloat("_SauceFillAmount"), 1.0f);
  }
}

// ---- Ornament -------------------------------------------------------------------------------------

TEST_F(DecorEffectsTest, TheOrnamentStandsAtItsKindsHeightTurnedAtRandom) {
  struct Case {
    const char* name;
    GlacetteType type;
    float height;
  };
  // Two scoops stand one step above the single-scoop height: 2.15 + 5.6 / 9 is about 2.77.
  const Case cases[] = {
      {"plain", GlacetteType::Glacette, 2.65f},
      {"cone 1", GlacetteType::IceCreamConeRank1, 1.94f},
      {"cone 2", GlacetteType::IceCreamConeRank2, 2.75f},
      {"flex of two scoops", GlacetteType::FlexIceCream, 2.15f + 5.6f / 9.0f},
      {"yogurt", GlacetteType::FrozenYogurt, 0.9399998f},
      {"custom", GlacetteType::CustomGlacette, 0.0f},
      {"sundae", GlacetteType::Sundae, 3.341f},
  };
  // One yaw per treat. A fixed turn would make the largest and smallest equal, so a spread above
  // 0.1 rad shows that the angle varies.
  std::vector<float> angles;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Glacette* g = NewTreat();
    // Yogurt has its own initialiser because it needs a flavour. The remaining kinds are all
    // handed the same colour profile, whose two scoops set the flex ice cream's height.
    if (c.type == GlacetteType::Glacette) Prepare(*g, true);
    else if (c.type == GlacetteType::FrozenYogurt) g->InitializeAsFrozenYogurt(FrozenYogurt::Berries);
    else g->Initialize(c.type, GameContentDistributor::GetFlexIcecreamColorProfile(5));

    engine::Transform* anchor = g->GlacetteComponents()->OrnamentAnchor();
    g->InsertOrnament(Ornament::Cookie);

    ExpectNear(anchor->localPosition(), {0.0f, c.height, 0.0f}, 1e-6f);
    ASSERT_EQ(anchor->childCount(), 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a suffix on the instance's name is allowed.
    EXPECT_EQ(anchor->GetChild(0)->gameObject().name().rfind("cookie", 0), 0u)
        << anchor->GetChild(0)->gameObject().name();
    // A turn about the anchor's own y only.
    ExpectNear(anchor->localRotation() * Vector3::up, Vector3::up, 1e-5f);
    // Yaw from the turned forward axis: (0, 0, 1) gives 0 and (1, 0, 0) gives pi / 2.
    const Vector3 f = anchor->localRotation() * Vector3::forward;
    angles.push_back(std::atan2(f.x, f.z));
  }
  // The turn is drawn afresh for each treat.
  EXPECT_GT(*std::max_element(angles.begin(), angles.end()) - *std::min_element(angles.begin(), angles.end()), 0.1f);
}

TEST_F(DecorEffectsTest, AHardCandyTakesTheColourTheStationHandedOverAndOtherOrnamentsKeepTheirs) {
  auto* inserter = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::HardCandy)});
  for (int i = 0; i < 3; ++i) {
    Glacette* g = NewTreat();
    Prepare(*g, true);
    // Calls the station's handler directly with the treat's collider, so no physics step is needed
    // to bring them together.
    inserter->OnTriggerEnter(*g->GetComponent<engine::Collider>());
    ASSERT_TRUE(g->HasOrnament()) << i;
    // The candy's own start-up must not paint over the handed colour.
    engine::Engine::RunFrames(1);
    engine::Transform* anchor = g->GlacetteComponents()->OrnamentAnchor();
    ASSERT_EQ(anchor->childCount(), 1);
    auto* candy = anchor->GetChild(0)->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    // The inserter keeps this colour for the whole class, so it is compared within the round,
    // before the next candy is inserted.
    EXPECT_EQ(candy->material()->GetColor("_BaseColor"), OrnamentInserter::LastHardCandyInsertedColor()) << i;
  }

  const engine::Prefab* cherry = OrnamentsDataDistributor::GetOrnamentData(Ornament::Cherry)->Prefab();
  // Read from a separate, undressed instance, so the expected colour can't have been touched by
  // the ornament effect.
  const Color templateColor =
      engine::Instantiate(*cherry)->GetComponentInChildren<engine::MeshRenderer>()->material()->GetColor("_Color");
  Prepare(*treat, true);
  treat->InsertOrnament(Ornament::Cherry);
  auto* fruit = treat->GlacetteComponents()
                    ->OrnamentAnchor()
                    ->GetChild(0)
                    ->gameObject()
                    .GetComponentInChildren<engine::MeshRenderer>();
  EXPECT_EQ(fruit->material()->GetColor("_Color"), templateColor);
  // The candy's tint is written to _BaseColor; its absence here shows that the tint step was
  // skipped for the cherry.
  EXPECT_FALSE(fruit->material()->HasProperty("_BaseColor"));
}

TEST(OrnamentAnchor, AFlexIceCreamsOrnamentRisesWithItsScoopsUpToTen) {
  // The height is 2.15 + 5.6 * (scoops - 1) / 9, with scoops capped at 10. Five scoops give about
  // 4.64, ten give 7.75, and thirteen give the same 7.75.
  const std::pair<int, float> cases[] = {
      {1, 2.15f}, {2, 2.15f + 5.6f / 9.0f}, {5, 2.15f + 5.6f * 4.0f / 9.0f}, {10, 7.75f}, {13, 7.75f}};
  for (const auto& [scoops, height] : cases)
    EXPECT_FLOAT_EQ(GlacetteOrnamentVFX::AnchorHeight(GlacetteType::FlexIceCream, scoops), height) << scoops;
}

// ---- Texture stamp --------------------------------------------------------------------------------

TEST_F(DecorEffectsTest, AStampLandsOnlyOnAFrozenTreatButEveryTreatHopsAndSpinsBack) {
  for (const bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "liquid mould");
    Glacette* g = NewTreat();
    Prepare(*g, frozen);
    // A new texture each round; the check below compares pointers, so the material must hold this
    // very texture and not a copy.
    const auto stamp = std::make_shared<engine::Texture2D>(4, 4);
    const auto material = BodyMaterial(*g);
    const float start = engine::Time::time();
    g->AddBombTexture(stamp);
    if (frozen) EXPECT_EQ(material->GetTexture("_TextureBombMap"), stamp);
    else EXPECT_FALSE(material->HasProperty("_TextureBombMap"));
    // Runs until the first frame at or past half a second, where the content must already be at
    // rest. The spin is negative, opposite to the glitter dance, and eased instead of linear.
    for (;;) {
      engine::Engine::RunFrames(1);
      const float t = (engine::Time::time() - start) / 0.5f;
      if (t >= 1.0f) break;
      ExpectHop(*g, t, -360.0f * Main::Easings::QuadraticEaseOut(t));
    }
    ExpectAtRest(*g);
  }
}

// ---- Memory ---------------------------------------------------------------------------------------

TEST_F(DecorEffectsTest, ADressedTreatLeavesNoMaterialOrTextureBehindWhenDestroyed) {
  auto* inserter = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::HardCandy)});
  const auto stamp = std::make_shared<engine::Texture2D>(4, 4);
  // Weak pointers watch the materials without keeping them alive.
  std::vector<std::weak_ptr<engine::Material>> materials;
  for (int i = 0; i < 100; ++i) {
    Glacette* g = NewTreat();
    Prepare(*g, true);
    g->AddGlitter(Color(1.0f, 0.0f, 0.0f, 1.0f));
    g->AddSauce(Sauce::Caramel);
    g->AddGlitter(Color(0.0f, 0.0f, 1.0f, 1.0f));
    inserter->OnTriggerEnter(*g->GetComponent<engine::Collider>());
    g->AddBombTexture(stamp);
    // Two frames are fewer than the dance and the hop need, so the treat is destroyed while its
    // routines are still running, and those must let go of the materials too.
    engine::Engine::RunFrames(2);
    // Collects what the renderers draw, ornament included. The final count must be zero, so a
    // material still held elsewhere, such as by the template, would fail as well.
    for (engine::Renderer* r : g->gameObject().GetComponentsInChildren<engine::Renderer>(true))
      for (const auto& m : r->sharedMaterials())
        if (m) materials.push_back(m);
    engine::Object::Destroy(&g->gameObject());
    engine::Engine::RunFrames(1);
  }
  // Only the test's own pointer is left; a higher count would mean that a material or routine
  // still holds the stamp.
  EXPECT_EQ(stamp.use_count(), 1);
  ASSERT_FALSE(materials.empty());
  size_t alive = 0;
  for (const auto& m : materials) alive += m.expired() ? 0 : 1;
  EXPECT_EQ(alive, 0u);
}

// Every effect at once: after a first dressed treat has warmed the shared looks, a hundred more made,
// changed in every way and destroyed leave the live textures and materials where they were.
TEST_F(DecorEffectsTest, AHundredTreatsThroughEveryChangeKeepTexturesAndMaterialsFlat) {
  auto* inserter = Place<OrnamentInserter>("ornament-inserter", {static_cast<int32_t>(Ornament::Cherry)});
  const auto stamp = std::make_shared<engine::Texture2D>(4, 4);
  // One whole life of a treat, from making to destruction. The stamp and the station are shared by
  // the rounds and exist before the baseline, so they don't disturb the counts.
  auto dressOne = [&] {
    Glacette* g = NewTreat();
    g->Initialize(GlacetteType::Glacette);
    for (int32_t id : {1, 2, 3}) g->AddJuice(id);
    g->AddFruit(Fruit::Kiwi);
    g->Shake();
    g->Freeze();
    g->AddGlitter(Color(1.0f, 0.0f, 0.0f, 1.0f));
    g->AddSauce(Sauce::Chocolate);
    g->AddTopping(Topping::Sprinkles);
    inserter->OnTriggerEnter(*g->GetComponent<engine::Collider>());
    g->AddBombTexture(stamp);
    engine::Engine::RunFrames(45);  // every routine has run out
    engine::Object::Destroy(&g->gameObject());
    engine::Engine::RunFrames(1);
  };
  dressOne();
  // Taken after the first treat is gone, so anything created once and then kept is already in the
  // baseline. The comparison is for equality: a drop fails just as growth does.
  const int64_t textures = engine::Texture::LiveCount();
  const int64_t materials = engine::Material::LiveCount();
  for (int i = 0; i < 100; ++i) dressOne();
  EXPECT_EQ(engine::Texture::LiveCount(), textures);
  EXPECT_EQ(engine::Material::LiveCount(), materials);
}

}  // namespace
}  // namespace stationtest
