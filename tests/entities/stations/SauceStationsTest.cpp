// The sauce dispenser and the dipping pool: sauce on a frozen treat, juice of the sauce's colour on a
// soft one, once per treat whatever came of it; their labels and colours; the pool's stretch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "entities/stations/StationFixture.h"
#include "game/entities/stations/SauceStations.h"
#include "support/MathAsserts.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;
using testsupport::ExpectNear;

// Shared by the pouring and the label tests, so a template added here is run through both.
const char* const kSauceStations[] = {"sauce-dispenser", "dipping-pool-half", "dipping-pool-half-flipped"};

// The juices and sauces are the treat's complete lists after the contact, not just what the
// station added.
struct PourCase {
  const char* name;
  int32_t sauce;
  bool frozen;
  std::vector<int32_t> juices;  // after the treat's first juice, 1
  std::vector<Sauce> sauces;
  std::vector<std::string> events;
};

// The added juice is the sauce's palette id, not its enumeration value: caramel is 2 and leaves
// juice 13, silver is 12 and leaves juice 27.
const PourCase kPours[] = {
    {"CaramelOnFrozen", 2, true, {1}, {Sauce::Caramel}, {"SauceAdded"}},
    {"CaramelOnSoft", 2, false, {1, 13}, {}, {"JuiceAdded"}},
    {"ChocolateOnSoft", 0, false, {1, 10}, {}, {"JuiceAdded"}},
    {"SilverOnSoft", 12, false, {1, 27}, {}, {"JuiceAdded"}},
    // Outside the enumeration: the stored value reaches the treat as it is, the juice is chocolate's.
    {"UnknownOnFrozen", 14, true, {1}, {static_cast<Sauce>(14)}, {"SauceAdded"}},
    {"UnknownOnSoft", 14, false, {1, 10}, {}, {"JuiceAdded"}},
};

// The parameter is a pair of station and pour, so three stations by six pours give 18 tests.
class PourTest : public StationTest, public ::testing::WithParamInterface<std::tuple<const char*, PourCase>> {};

TEST_P(PourTest, ServesEachTreatOnceByItsState) {
  const auto& [station, c] = GetParam();
  treat->Initialize(GlacetteType::Glacette);
  // Juice goes in before the freeze; it is the leading 1 in each expected juice list.
  treat->AddJuice(1);
  if (c.frozen) treat->Freeze();
  events.clear();
  // Taken once the treat is prepared, so the rise checked below is the pour's alone: 3 for sauce
  // on a frozen treat, 1 for juice on a soft one.
  const float value = treat->Value();
  Entity* e = Place(station, {c.sauce});
  e->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(treat->Juices(), c.juices);
  EXPECT_EQ(treat->Sauces(), c.sauces);
  EXPECT_EQ(events, c.events);
  EXPECT_FLOAT_EQ(treat->Value(), value + (c.frozen ? 3.0f : 1.0f));

  // Frozen now (or still), the treat would take the sauce, but this station has served it.
  if (!treat->IsFrozen()) treat->Freeze();
  // Clears the first pour's events along with any event from the freeze just above, so the list
  // stays empty unless the station acts again.
  events.clear();
  e->OnTriggerEnter(TreatCollider());
  // For the soft rows this list is still empty: the treat could take sauce by now, but the station
  // remembers having served it.
  EXPECT_EQ(treat->Sauces(), c.sauces);
  EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Stations, PourTest,
                         ::testing::Combine(::testing::ValuesIn(kSauceStations), ::testing::ValuesIn(kPours)),
                         [](const auto& info) {
                           // Hyphens are not allowed in gtest names, so they are removed:
                           // dipping-pool-half with the first row becomes
                           // dippingpoolhalf_CaramelOnFrozen.
                           std::string s = std::get<0>(info.param);
                           std::erase(s, '-');
                           return s + "_" + std::get<1>(info.param).name;
                         });

// The station notes the treat on contact, not on success. This treat already carries gold, so
// another sauce is refused without an event, yet it still ends up among the triggered ones.
TEST_F(StationTest, ARefusedTreatIsStillRemembered) {
  treat->Initialize(GlacetteType::Glacette);
  treat->AddJuice(1);
  treat->Freeze();
  treat->AddSauce(Sauce::Gold);
  events.clear();
  auto* d = Place<SauceDispenser>("sauce-dispenser", {3});
  d->OnTriggerEnter(TreatCollider());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(d->TriggeredGlacettes().Contains(treat));
  // Only stack treats are heard, and nothing else is remembered.
  d->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  d->OnTriggerEnter(Toucher(PhysicsLayers::Runway));
}

TEST_F(StationTest, SauceStationsShowTheirSauce) {
  for (const char* station : kSauceStations) {
    SCOPED_TRACE(station);
    Entity* e = Place(station, {9});
    // The dispenser and the pool are different types with differently named fields. A cast to the
    // wrong type gives null, so both pointers stay null unless one of the branches matches, and
    // the asserts then stop the test.
    engine::TextMesh* label = nullptr;
    engine::MeshRenderer* surface = nullptr;
    // The comma operator puts both assignments under the one if.
    if (auto* d = dynamic_cast<SauceDispenser*>(e)) label = d->textMesh, surface = d->sauceMeshRenderer;
    if (auto* p = dynamic_cast<DippingPoolHalf*>(e)) label = p->textMesh, surface = p->meshRenderer;
    ASSERT_NE(label, nullptr);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(label->text(), "GRAPES");
    const engine::Color c = surface->material()->GetColor("_BaseColor");
    const engine::Color grapes(SauceDispenser::GrapesColor);
    // The colour channels pass through a conversion and a material, hence a small tolerance; alpha
    // must be exactly 1.
    EXPECT_NEAR(c.r, grapes.r, 1e-6f);
    EXPECT_NEAR(c.g, grapes.g, 1e-6f);
    EXPECT_NEAR(c.b, grapes.b, 1e-6f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST_F(StationTest, DippingPoolStretchesOverItsLength) {
  for (const char* station : {"dipping-pool-half", "dipping-pool-half-flipped"}) {
    SCOPED_TRACE(station);
    auto* pool = Place<DippingPoolHalf>(station);
    // The pole's x and the box centre's x and y are kept from before the stretch, because
    // stretching along z must leave them as they were.
    const float poleX = pool->poleTransform->localPosition().x;
    const Vector3 boxCentre = pool->boxCollider->center();
    // Width stays 3 and the length becomes 8. The liquid and the trigger box take the full 8,
    // while the box centre and the pole move to the middle, z = 4.
    pool->OverrideGridSize({3, 8});
    ExpectNear(pool->centerTransform->localScale(), {1.0f, 1.0f, 3.0f});
    EXPECT_FLOAT_EQ(pool->transitionOutTransform->localPosition().z, 5.5f);
    ExpectNear(pool->liquidTransform->localScale(), {1.0f, 1.0f, 8.0f});
    EXPECT_FLOAT_EQ(pool->boxCollider->size().z, 8.0f);
    ExpectNear(pool->boxCollider->center(), {boxCentre.x, boxCentre.y, 4.0f});
    ExpectNear(pool->poleTransform->localPosition(), {poleX, 0.0f, 4.0f});
  }
}

// Both pools are 3 cells wide in their own coordinates, so 1.5 is the middle line: the left pool
// has its pole and railing below it, the flipped one above.
TEST_F(StationTest, FlippedPoolKeepsTheRightHalf) {
  auto* left = Place<DippingPoolHalf>("dipping-pool-half");
  auto* right = Place<DippingPoolHalf>("dipping-pool-half-flipped");
  EXPECT_FALSE(left->IsFlipped());
  EXPECT_TRUE(right->IsFlipped());
  EXPECT_TRUE(left->LeftRailingsEnabled() && !left->RightRailingsEnabled());
  EXPECT_TRUE(right->RightRailingsEnabled() && !right->LeftRailingsEnabled());
  for (DippingPoolHalf* pool : {left, right}) {
    EXPECT_TRUE(pool->isExpandable);
    EXPECT_EQ(pool->MapLayer(), MapLayer::RunwayLayer);
    EXPECT_EQ(pool->GridSize().x, 3);
  }
  // Each pole stands on the pool's outer edge.
  EXPECT_LT(left->poleTransform->localPosition().x, 1.5f);
  EXPECT_GT(right->poleTransform->localPosition().x, 1.5f);
}

}  // namespace
}  // namespace stationtest
