// The glitter spray, the shake station and the freezers: which treat states each one changes, on every
// contact with the treat's own rules deciding; what the freezers ignore; the can, the shaker and the
// vacuum in motion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "entities/stations/StationFixture.h"
#include "game/entities/stations/FinishingStations.h"
#include "game/prefabs/FinishingStationPrefabs.h"
#include "support/MathAsserts.h"

namespace stationtest {
namespace {

using namespace Main::CoreModule;
using engine::Vector3;
using testsupport::ExpectNear;

// Adds the finishing templates on top of what the station fixture registers. The treat and the
// event log used below are inherited, so a test reads the station's effect straight from them.
class FinishingTest : public StationTest {
 protected:
  void SetUp() override {
    // gtest calls just the most derived SetUp, so the base one has to be called by hand, and
    // first: it readies the treat and the shared station templates.
    StationTest::SetUp();
    Main::Prefabs::RegisterFinishingStationPrefabs();
  }

  // The treat as a case wants it before the station.
  void Prepare(bool juice, bool frozen, bool sauce) {
    // The order matters, since the treat's rules look at its present state: a freezer gets no
    // Frozen out of a treat without juice, as the FreezeWithoutJuice row shows, so juice goes in
    // before the freeze and the sauce comes last.
    treat->Initialize(GlacetteType::Glacette);
    if (juice) treat->AddJuice(1);
    if (frozen) treat->Freeze();
    if (sauce) treat->AddSauce(Sauce::Caramel);
    // Drops the events of the preparation itself, so that a case compares nothing but what the
    // station caused.
    events.clear();
  }
};

// One station met by a treat in one prepared state. The events cover both contacts together, so a
// single entry means that one contact took effect and the other was refused.
struct ContactCase {
  const char* name;
  const char* station;
  bool juice, frozen, sauce;
  // After two contacts in a row.
  std::vector<std::string> events;
};

const ContactCase kContacts[] = {
    {"GlitterOnSoft", "glitter-spray", true, false, false, {}},
    {"GlitterOnFrozenOnceBeforeSauce", "glitter-spray", true, true, false, {"GlitterAdded"}},
    {"GlitterOnSaucedTakesTheSecond", "glitter-spray", true, true, true, {"GlitterAdded"}},
    {"ShakeOnSoftOnce", "shake-station", true, false, false, {"Shook"}},
    {"ShakeOnPlainWithoutJuice", "shake-station", false, false, false, {"Shook"}},
    {"ShakeOnFrozen", "shake-station", true, true, false, {}},
    {"FreezeWholeOnce", "freezer-whole", true, false, false, {"Frozen"}},
    {"FreezeHalfOnce", "freezer-half", true, false, false, {"Frozen"}},
    {"FreezeHalfFlippedOnce", "freezer-half-flipped", true, false, false, {"Frozen"}},
    {"FreezeWithoutJuice", "freezer-whole", false, false, false, {}},
    {"FreezeFrozenAgain", "freezer-half", true, true, false, {}},
};

// The fixture already descends from a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ContactTest : public FinishingTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactTest, AsksTheTreatOnEveryContact) {
  const ContactCase& c = GetParam();
  Prepare(c.juice, c.frozen, c.sauce);
  // The spray is unpacked with one flex value; the empty list makes Place skip unpacking for the
  // others. The std::string makes this a comparison of text, as two char pointers would be
  // compared by address.
  Entity* e = Place(c.station, c.station == std::string("glitter-spray") ? FlexDataList{0} : FlexDataList{});
  ASSERT_NE(e, nullptr);
  // Read after the preparation and before the first contact, so any difference comes from the
  // station.
  const float value = treat->Value();
  e->OnTriggerEnter(TreatCollider());
  e->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(events, c.events);
  // Value and events have to agree: a refused contact leaves the value as it was, an accepted one
  // raises it.
  if (c.events.empty()) EXPECT_FLOAT_EQ(treat->Value(), value);
  else EXPECT_GT(treat->Value(), value);
}

// gtest allows no hyphens in test names, so the rows carry a name of their own beside the
// template's.
INSTANTIATE_TEST_SUITE_P(Stations, ContactTest, ::testing::ValuesIn(kContacts),
                         [](const auto& info) { return std::string(info.param.name); });

// The first contact sets the glitter before the sauce, the second the glitter after it. The third
// finds both present and must add no event, which leaves two GlitterAdded around one SauceAdded.
TEST_F(FinishingTest, TheSecondGlitterComesOnlyAfterTheSauce) {
  Prepare(true, true, false);
  Entity* spray = Place("glitter-spray", {0});
  spray->OnTriggerEnter(TreatCollider());
  treat->AddSauce(Sauce::Caramel);
  spray->OnTriggerEnter(TreatCollider());
  spray->OnTriggerEnter(TreatCollider());
  EXPECT_TRUE(treat->HasPreSauceGlitter());
  EXPECT_TRUE(treat->HasPostSauceGlitter());
  EXPECT_EQ(events, (std::vector<std::string>{"GlitterAdded", "SauceAdded", "GlitterAdded"}));
}

TEST_F(FinishingTest, OnlyFreezersAskForTheTreatTag) {
  // Set once ahead of the loop, so the test also relies on Prepare leaving the tag alone.
  treat->gameObject().SetTag("Untagged");
  for (const char* name : {"freezer-whole", "freezer-half", "freezer-half-flipped"}) {
    Prepare(true, false, false);
    Place(name)->OnTriggerEnter(TreatCollider());
    EXPECT_FALSE(treat->IsFrozen()) << name;
  }
  // The counterpart: the same untagged treat still gets its shake, so the refusals above come from
  // the freezers' own tag check.
  Prepare(true, false, false);
  Place("shake-station")->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(events, std::vector<std::string>{"Shook"});
}

TEST_F(FinishingTest, NothingOffTheStackLayerCounts) {
  for (const char* name : {"glitter-spray", "shake-station", "freezer-whole", "freezer-half"}) {
    Prepare(true, false, false);
    // Changed after Prepare, so the treat is in a state these stations could otherwise act on,
    // apart from the spray, which wants it frozen.
    treat->gameObject().SetLayer(Main::CoreModule::PhysicsLayers::KnockedOff);
    Place(name)->OnTriggerEnter(TreatCollider());
    treat->gameObject().SetLayer(Main::CoreModule::PhysicsLayers::Stack);
    EXPECT_TRUE(events.empty()) << name;
  }
}

// The last freezer used is static, shared by the whole and the half kind, so a contact with one
// replaces the note left by the other.
TEST_F(FinishingTest, AFreezeNotesItsFreezer) {
  Prepare(true, false, false);
  auto* first = Place<Freezer>("freezer-whole");
  auto* second = Place<Freezer>("freezer-half");
  first->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(Freezer::LastFreezerUsed(), first);
  // A refused freeze still asked the treat from this freezer.
  second->OnTriggerEnter(TreatCollider());
  EXPECT_EQ(Freezer::LastFreezerUsed(), second);
}

// The arrow starts visible and goes with the first contact, here by a soft treat with juice, a
// state the station accepts.
TEST_F(FinishingTest, TheShakeArrowHidesForGood) {
  Prepare(true, false, false);
  auto* station = Place<ShakeStation>("shake-station");
  ASSERT_NE(station->arrow, nullptr);
  EXPECT_TRUE(station->arrow->activeSelf());
  station->OnTriggerEnter(TreatCollider());
  EXPECT_FALSE(station->arrow->activeSelf());
}

TEST_F(FinishingTest, TheShakerTurnsAndBobsFromTheClock) {
  auto* station = Place<ShakeStation>("shake-station");
  // Moves the clock off zero. At time zero both the bob and the turn are zero, and a shaker that
  // stood still would pass.
  engine::Engine::RunFrames(7);
  const float t = engine::Time::time();
  // The height follows from the clock's absolute time, not from a sum of steps: it is 0 at time 0
  // and equals the amplitude after a quarter of a period.
  const float y = station->amplitude * std::sin(2.0f * engine::Mathf::PI * station->frequency * t);
  ExpectNear(station->shaker->localPosition(), Vector3(0.0f, y, 0.0f), 1e-4f);
  // Compares a turned vector instead of the quaternions, because q and -q are the same rotation.
  // The speed counts turns per second: 0.25 for one second gives 90 degrees.
  const Vector3 turned = station->shaker->localRotation() * Vector3::forward;
  const Vector3 expected =
      engine::Quaternion::AngleAxis(360.0f * station->rotationSpeed * t, Vector3::up) * Vector3::forward;
  ExpectNear(turned, expected, 1e-4f);
}

TEST_F(FinishingTest, SprayPaintIsHalfwayToWhite) {
  const engine::Color c = GlitterSpray::SprayPaintColor({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  // Alpha is blended as well: 0 goes halfway to 1, giving 0.5.
  EXPECT_FLOAT_EQ(GlitterSpray::SprayPaintColor({0.2f, 0.4f, 0.6f, 0.0f}).a, 0.5f);
}

TEST_F(FinishingTest, TheHalfFreezerSinksWhatItTakesUnderItsAnchor) {
  auto* freezer = Place<FreezerHalf>("freezer-half-flipped");
  ASSERT_NE(freezer->vacuumAnchor, nullptr);
  auto* target = engine::GameObject::Create("Target");
  target->transform().SetPosition({1.0f, 2.0f, -3.0f});
  freezer->VacuumObject(target);
  // Long enough for the pull to have ended; the tight tolerance below checks the resting place,
  // not the path.
  engine::Engine::RunFrames(120);
  ExpectNear(target->transform().position(), freezer->vacuumAnchor->position() - 4.0f * Vector3::up, 1e-4f);
}

// Unlike the half freezer, this one leaves the target's x alone, sinks it to y -5 and brings it to
// the middle of the freezer's length.
TEST_F(FinishingTest, TheWholeFreezerSinksWhatItTakesMidway) {
  auto* freezer = Place<FreezerWhole>("freezer-whole");
  freezer->transform().SetPosition({-3.0f, 0.0f, 10.0f});
  auto* target = engine::GameObject::Create("Target");
  target->transform().SetPosition({0.5f, 2.0f, 9.0f});
  freezer->VacuumObject(target);
  engine::Engine::RunFrames(120);
  // With the 3-cell length from the footprint table, z is 10 + 1.5 = 11.5.
  const float z = 10.0f + 0.5f * static_cast<float>(freezer->GridSize().y);
  ExpectNear(target->transform().position(), Vector3(0.5f, -5.0f, z), 1e-4f);
}

struct FootprintCase {
  const char* name;
  MapLayer layer;
  engine::Vector2Int size;
  bool flipped;
};

// Sizes are in cells, x across the runway and y along it. The whole freezer spans 6 and has no
// flipped template here; the halves span 3.
const FootprintCase kFootprints[] = {
    {"glitter-spray", MapLayer::RunwayLayer, {3, 2}, false},
    {"glitter-spray-flipped", MapLayer::RunwayLayer, {3, 2}, true},
    {"shake-station", MapLayer::RunwayLayer, {3, 2}, false},
    {"shake-station-flipped", MapLayer::RunwayLayer, {3, 2}, true},
    {"freezer-whole", MapLayer::RunwayLayer, {6, 3}, false},
    {"freezer-half", MapLayer::RunwayLayer, {3, 3}, false},
    {"freezer-half-flipped", MapLayer::RunwayLayer, {3, 3}, true},
};

TEST_F(FinishingTest, TemplatesStandWhereTheEditorPutsThem) {
  for (const FootprintCase& c : kFootprints) {
    Entity* e = Place(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->mapLayer, c.layer) << c.name;
    EXPECT_EQ(e->GridSize(), c.size) << c.name;
    EXPECT_EQ(e->isFlipped, c.flipped) << c.name;
  }
}

}  // namespace
}  // namespace stationtest
