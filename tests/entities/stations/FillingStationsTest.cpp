// The juice, ice-cream and frozen-yogurt stations: the palette id each pours, on every contact, only
// for stack treats, and the looks they take from their parameters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Transform.h"
#include "entities/stations/StationFixture.h"
#include "game/effects/JuiceFillVFX.h"
#include "game/entities/stations/Dispensers.h"
#include "game/entities/stations/SauceStations.h"
#include "support/MathAsserts.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using testsupport::ExpectNear;

// Compares channel by channel, so a failure shows which channel differs. The tolerance allows for
// rounding when fixed sauce colours are converted to floating point.
void ExpectColor(const engine::Color& a, const engine::Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-6f);
  EXPECT_NEAR(a.g, b.g, 1e-6f);
  EXPECT_NEAR(a.b, b.b, 1e-6f);
  EXPECT_NEAR(a.a, b.a, 1e-6f);
}

// One station with its parameters and the palette id it must pour. An empty parameter list stands
// for a station whose colour is fixed by its prefab.
struct FillCase {
  const char* name;
  const char* station;
  FlexDataList flex;
  int32_t colorID;
};

// A juice dispenser pours the id it is given. Frozen yogurt pours 22 plus its flavour, so flavour
// 2 gives 24, but the unknown flavour 7 falls back to 22 rather than reaching 29.
const FillCase kFills[] = {
    {"Juice", "juice-dispenser", {3}, 3},
    {"JuiceOfAFixedColour", "juice-dispenser", {28}, 28},
    {"Vanilla", "ice-cream-dispenser", {}, 11},
    {"Chocolate", "ice-cream-chocolate-dispenser", {}, 21},
    {"Strawberries", "frozen-yogurt-dispenser", {0}, 22},
    {"Berries", "frozen-yogurt-dispenser", {1}, 23},
    {"Mangoes", "frozen-yogurt-dispenser", {2}, 24},
    {"UnknownFlavour", "frozen-yogurt-dispenser", {7}, 22},
};

class FillTest : public StationTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, PoursItsPaletteIdOnEveryEntry) {
  const FillCase& c = GetParam();
  treat->Initialize(GlacetteType::Glacette);
  // Cleared after the initialisation, so only events from the two contacts are compared.
  events.clear();
  const float value = treat->Value();
  Entity* station = Place(c.station, c.flex);
  station->OnTriggerEnter(TreatCollider());
  station->OnTriggerEnter(TreatCollider());
  // Both contacts pour, so the same id appears twice: these stations do not remember a treat they
  // have already filled.
  EXPECT_EQ(treat->Juices(), (std::vector<int32_t>{c.colorID, c.colorID}));
  EXPECT_EQ(events, (std::vector<std::string>{"JuiceAdded", "JuiceAdded"}));
  // Each juice is worth 1, so two contacts add 2.
  EXPECT_FLOAT_EQ(treat->Value(), value + 2.0f);
}

TEST_P(FillTest, AFrozenTreatRefusesAndOthersAreNotHeard) {
  const FillCase& c = GetParam();
  treat->Initialize(GlacetteType::Glacette);
  // The juice has to go in before Freeze, since the frozen treat would refuse it. It is also the
  // only one expected at the end.
  treat->AddJuice(1);
  treat->Freeze();
  events.clear();
  const float value = treat->Value();
  Entity* station = Place(c.station, c.flex);
  station->OnTriggerEnter(TreatCollider());
  // Another stack collider (the runner) and a treat knocked off the stack.
  station->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  treat->gameObject().SetLayer(PhysicsLayers::KnockedOff);
  station->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(treat->Juices(), std::vector<int32_t>{1});
  EXPECT_TRUE(events.empty());
  // An exact comparison is right here, as nothing may be added to the value at all.
  EXPECT_EQ(treat->Value(), value);
}

// Each table row runs through both parameterised tests under its own name, so the names must be
// unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Stations, FillTest, ::testing::ValuesIn(kFills),
                         [](const auto& info) { return std::string(info.param.name); });

int JuiceFills() { return static_cast<int>(engine::FindObjectsOfType<JuiceFillVFX>().size()); }

// The burst belongs to the contact and not to the pouring: a frozen treat takes no juice, yet the
// effect still appears 1.25 above its position.
TEST_F(StationTest, JuiceFillShowsInTheJuiceColourEvenWhenRefused) {
  treat->Initialize(GlacetteType::Glacette);
  treat->AddJuice(1);
  treat->Freeze();
  auto* juice = Place<JuiceDispenser>("juice-dispenser", {12});
  juice->OnTriggerEnter(TreatCollider());
  auto fills = engine::FindObjectsOfType<JuiceFillVFX>();
  ASSERT_EQ(fills.size(), 1u);
  const auto* ps = fills[0]->GetComponent<engine::ParticleSystem>();
  // Juice id 12 has the raspberry sauce's colour in the palette, which gives the test a fixed
  // value to compare with.
  ExpectColor(ps->main().startColor.color, engine::Color(SauceDispenser::RaspberrySauceColor));
  ExpectNear(fills[0]->transform().position(), treat->transform().position() + engine::Vector3(0, 1.25f, 0), 1e-5f);
  juice->OnTriggerEnter(Toucher(PhysicsLayers::Stack));
  EXPECT_EQ(JuiceFills(), 1) << "no burst for a collider without a treat";
}

TEST_F(StationTest, JuiceDispenserPaintsTankAndStreamsAndRefusesAnIdOutsideThePalette) {
  auto* juice = Place<JuiceDispenser>("juice-dispenser", {13});
  const engine::Color caramel(SauceDispenser::CaramelColor);
  ExpectColor(juice->juiceMeshRenderer->material()->GetColor("_Color"), caramel);
  for (engine::ParticleSystem* ps : juice->particles) {
    ASSERT_NE(ps, nullptr);
    ExpectColor(ps->main().startColor.color, caramel);
  }
  // The two ids lie just outside the accepted range of 0 to 28. Each must be refused with one
  // logged error, leaving the earlier id 13 in place.
  for (int32_t id : {29, -1}) {
    // A new capture for each id keeps the error counts apart.
    coretest::LogCapture log;
    EXPECT_FALSE(juice->UnpackFlexData({id}));
    EXPECT_EQ(juice->colorID, 13);
    EXPECT_EQ(log.errors.size(), 1u);
  }
}

TEST_F(StationTest, FrozenYogurtShowsOnlyItsFlavoursDecoration) {
  const struct {
    // Flavour 5 has no decoration, so all three objects are hidden, but the machine still takes
    // the colour returned for an unknown flavour.
    int32_t flavour;
    bool strawberries, berries, mangoes;
  } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}, {5, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flavour);
    auto* d = Place<FrozenYogurtDispenser>("frozen-yogurt-dispenser", {c.flavour});
    EXPECT_EQ(d->strawberries->activeSelf(), c.strawberries);
    EXPECT_EQ(d->berries->activeSelf(), c.berries);
    EXPECT_EQ(d->mangoes->activeSelf(), c.mangoes);
    const engine::Color color = FrozenYogurtDispenser::GetFrozenYogurtColor(static_cast<FrozenYogurt>(c.flavour));
    ExpectColor(d->frozenYogurtMeshRenderer->material()->GetColor("_BaseColor"), color);
    ExpectColor(d->flowPS->main().startColor.color, color);
    ExpectColor(d->collisionPS->main().startColor.color, color);
  }
}

TEST_F(StationTest, MachinesMoveWithTheClock) {
  auto* juice = Place<JuiceDispenser>("juice-dispenser", {0});
  auto* cream = Place<IceCreamDispenser>("ice-cream-dispenser");
  engine::Engine::RunFrames(7);
  // The expected poses are computed from the absolute time, so they hold after any number of
  // frames and do not build up from frame to frame.
  const float t = engine::Time::time();
  EXPECT_NEAR(juice->valveTransform->localPosition().x, 0.03f * std::sin(5.0f * t), 1e-5f);
  // The valve speed counts turns per second: at a speed of 0.5 and a time of 1 the angle is 180
  // degrees, which puts the valve at x = -0.1 and z = 0.
  const float phi = 360.0f * cream->valveSpeed * t * engine::Mathf::Deg2Rad;
  ExpectNear(cream->valveTransform->localPosition(), engine::Vector3(0.1f * std::cos(phi), 0.0f, 0.1f * std::sin(phi)),
             1e-5f);
  const engine::Quaternion swing = engine::Quaternion::AngleAxis(15.0f * std::sin(0.8f * t), engine::Vector3::forward);
  // The rotations are compared by the angle between them, in degrees, so one tolerance covers the
  // whole pose.
  EXPECT_NEAR(engine::Quaternion::Angle(cream->coneTransform->localRotation(), swing), 0.0f, 1e-2f);
}

}  // namespace
}  // namespace stationtest
