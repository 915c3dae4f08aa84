// Which zone a level uses and how it is applied: regular zones by levels reached, the level's own
// zone, the gold zone on VIP levels, an empty zone list, and a fresh apply when remote values arrive.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/level/LevelLookFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/level/LevelInfo.h"
#include "game/core/level/ZoningHandler.h"

using Main::CoreModule::AppController;
using Main::CoreModule::LevelInfo;
using Main::CoreModule::LevelType;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RemoteConfigsTracker;
using Main::CoreModule::Zone;
using Main::CoreModule::ZoningHandler;
using Main::CoreModule::ZoningSettings;

namespace {

// A zone recognisable by its number in every colour.
Zone Numbered(int n) {
  // Steps of 0.1 keep the channels within 0 to 1 for the numbers used here (0 to 9). Neighbouring
  // zones then differ by about 25 of 255 levels, so they stay distinct even after the runway
  // colours are reduced to bytes.
  const float v = 0.1f * static_cast<float>(n);
  Zone z;
  z.skyboxTop = {v, 0.0f, 0.0f, 1.0f};
  z.skyboxBottom = {0.0f, v, 0.0f, 1.0f};
  z.runwayBodyA = {0.0f, 0.0f, v, 1.0f};
  z.runwayBodyB = {v, v, 0.0f, 1.0f};
  z.runwayEdge = {0.0f, v, v, 1.0f};
  return z;
}

// The expected index is (level - 1) / 5 in whole numbers, modulo the zone count: level 16 gives 15
// / 5 = 3, and level 12 with three zones gives 11 / 5 = 2. With zoning off the answer is index 0
// whatever the level. INT32_MIN is in the table because subtracting 1 before raising the counter
// to 1 would overflow.
TEST(ZoneIndexTest, ChangesEveryFiveLevelsAndCycles) {
  const struct {
    int32_t levelReached, zoneCount;
    bool enabled;
    int32_t index;
  } cases[] = {
      {1, 4, true, 0},
      {5, 4, true, 0},
      {6, 4, true, 1},
      {10, 4, true, 1},
      {16, 4, true, 3},
      {21, 4, true, 0},  // the fifth block wraps back to the first zone
      {21, 4, false, 0},
      {37, 4, false, 0},
      {37, 1, true, 0},
      {12, 3, true, 2},
      // A counter below 1 counts as 1, so the index never goes negative.
      {0, 4, true, 0},
      {-9, 4, true, 0},
      {INT32_MIN, 4, true, 0},
      {INT32_MAX, 7, true, (INT32_MAX - 1) / 5 % 7},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZoningHandler::ZoneIndex(c.levelReached, c.zoneCount, c.enabled), c.index)
        << "level " << c.levelReached << ", " << c.zoneCount << " zones, zoning " << c.enabled;
}

// Builds a small level scene whose zones are numbered, so the colours left in the materials and
// the runway map tell which zone was chosen. Tests set the saved progress, remote flag, level type
// and override first, then call Scene, because the handler picks its zone while it wakes.
class ZoningHandlerTest : public leveltest::LevelLookTest {
 protected:
  void SetUp() override {
    LevelLookTest::SetUp();
    level = NamedLevel("zoned");
    // Number 9 lies outside the regular zones (0 to 3) and differs from the gold zone (7), so each
    // source can be told from the others. The level uses this zone only when a test sets
    // overrideZone.
    level->zone = Numbered(9);
    // Two pixels in a row, one for each runway body colour; ExpectApplied reads them at x = 0 and
    // x = 1.
    runwayMap = std::make_shared<engine::Texture2D>(2, 1);
    sky = std::make_shared<engine::Material>("Skybox");
    edge = std::make_shared<engine::Material>();
  }

  // The level scene's order: mapper, level info, then the handler (woken by the same build).
  ZoningHandler* Scene(std::vector<Zone> zones) {
    PlayLevel(level);
    engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
    engine::GameObject* go = engine::GameObject::Create("Zoning");
    go->SetActive(false);  // settings first, as the scene builder gives them
    auto* handler = go->AddComponent<ZoningHandler>();
    handler->runwayMap = runwayMap;
    handler->skyboxMat = sky;
    handler->runwayEdgeMat = edge;
    handler->zones = std::move(zones);
    handler->goldLevelZone = Numbered(7);
    // Activation wakes the handler with its map, materials and zones already filled in. The zone
    // is applied before this returns, which is why callers check the colours without stepping a
    // frame.
    go->SetActive(true);
    return handler;
  }

  // Material colours are compared as they are, but the pixels go through Color32 on both sides, so
  // the runway map has to match at byte precision only.
  void ExpectApplied(const Zone& z) const {
    EXPECT_EQ(sky->GetColor("_TopColor"), z.skyboxTop);
    EXPECT_EQ(sky->GetColor("_BottomColor"), z.skyboxBottom);
    EXPECT_EQ(engine::Color32(runwayMap->GetPixel(0, 0)), engine::Color32(z.runwayBodyA));
    EXPECT_EQ(engine::Color32(runwayMap->GetPixel(1, 0)), engine::Color32(z.runwayBodyB));
    EXPECT_EQ(edge->GetColor("_BaseColor"), z.runwayEdge);
  }

  std::shared_ptr<Level> level;
  std::shared_ptr<engine::Texture2D> runwayMap;
  // Tests may replace these before building the scene; the handler and ExpectApplied then share
  // the new objects, because both take them from the fixture.
  std::shared_ptr<engine::Material> sky, edge;
};

// The order of precedence is gold on a VIP level, then the level's own zone, then the regular zone
// by progress. Level 12 would give zone 2, so the rows with 9 and 7 show that a stronger source
// replaced it, and "ZoningOff" shows that the same level falls back to zone 0.
TEST_F(ZoningHandlerTest, ChoosesRegularThenOwnThenGoldZone) {
  const struct {
    const char* name;
    int levelReached;
    bool zoning, override, vip;
    int zone;
  } cases[] = {
      {"FirstBlock", 3, true, false, false, 0},      {"ThirdBlock", 12, true, false, false, 2},
      {"WrapsAfterFour", 21, true, false, false, 0}, {"ZoningOff", 12, false, false, false, 0},
      {"OwnZone", 12, true, true, false, 9},         {"GoldOnVip", 12, true, false, true, 7},
      {"GoldBeatsOwnZone", 12, true, true, true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshScene();
    PlayerInfo::SetLevelReached(c.levelReached);
    RemoteConfigsTracker::ZoningEnabled = c.zoning;
    level->overrideZone = c.override;
    AppController::SetLoadedLevelType(c.vip ? LevelType::LevelVIP : LevelType::LevelStandard);
    Scene({Numbered(0), Numbered(1), Numbered(2), Numbered(3)});
    ExpectApplied(Numbered(c.zone));
  }
}

TEST_F(ZoningHandlerTest, ReadsTheOverrideAfterTheLevelInfoWhateverTheBuildOrder) {
  level->overrideZone = true;
  auto* distributor =
      engine::GameObject::Create("LevelsDistributor")->AddComponent<Main::CoreModule::LevelsDistributor>();
  auto bucket = std::make_shared<Main::CoreModule::LevelsDistribution>();
  // This test does not call PlayLevel, so the level comes to the mapper through the distributor's
  // onboarding list.
  bucket->onboardingLevels = {level};
  distributor->levelsDistributions = {bucket};
  {
    engine::detail::ConstructionScope scene;  // everything below wakes together, as in a scene build
    auto* handler = engine::GameObject::Create("Zoning")->AddComponent<ZoningHandler>();
    handler->runwayMap = runwayMap;
    handler->skyboxMat = sky;
    handler->runwayEdgeMat = edge;
    // Zone 0 is what a handler would apply if it looked for the override before LevelInfo was
    // ready. It is created ahead of LevelInfo and LevelMapper here, so creation order alone would
    // give that wrong result.
    handler->zones = {Numbered(0)};
    engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
    engine::GameObject::Create("LevelMapper")->AddComponent<Main::CoreModule::LevelMapper>();
  }
  // Checked after the block, because the components wake when the construction scope closes.
  ExpectApplied(Numbered(9));
}

TEST_F(ZoningHandlerTest, EmptyZoneListSkipsOnlyTheRegularZone) {
  const struct {
    const char* name;
    bool override, vip;
    int zone;  // -1: nothing applied
  } cases[] = {{"NothingApplies", false, false, -1},
               {"OwnZoneStillApplies", true, false, 9},
               {"GoldStillApplies", false, true, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshScene();
    // A new material has no _TopColor yet, so HasProperty below shows whether the handler wrote to
    // the sky in this case.
    sky = std::make_shared<engine::Material>("Skybox");
    level->overrideZone = c.override;
    AppController::SetLoadedLevelType(c.vip ? LevelType::LevelVIP : LevelType::LevelStandard);
    ZoningHandler* handler = Scene({});
    // ChooseZone returns an empty optional when no source gives a zone; an empty list must not
    // lead to an index into it.
    EXPECT_EQ(handler->ChooseZone().has_value(), c.zone >= 0);
    if (c.zone >= 0) ExpectApplied(Numbered(c.zone));
    else EXPECT_FALSE(sky->HasProperty("_TopColor")) << "the sky keeps the scene's colours";
  }
}

TEST_F(ZoningHandlerTest, AppliesAgainWhenRemoteValuesArriveUntilDisabled) {
  // Level 7 gives (7 - 1) / 5 = 1, the second zone, so switching zoning off later visibly changes
  // the result to zone 0.
  PlayerInfo::SetLevelReached(7);
  ZoningHandler* handler = Scene({Numbered(0), Numbered(1)});
  ExpectApplied(Numbered(1));
  const uint64_t uploads = runwayMap->version();

  RemoteConfigsTracker::ZoningEnabled = false;  // as a fill could set it
  RemoteConfigsTracker::ValuesAssigned.Invoke();
  ExpectApplied(Numbered(0));
  EXPECT_GT(runwayMap->version(), uploads) << "the runway map is uploaded again";

  // Disabling has to end the reaction to ValuesAssigned. With the flag on again a listening
  // handler would return to zone 1, so zone 0 staying in place proves that it ignored the event.
  handler->SetEnabled(false);
  RemoteConfigsTracker::ZoningEnabled = true;
  RemoteConfigsTracker::ValuesAssigned.Invoke();
  ExpectApplied(Numbered(0));
}

TEST_F(ZoningHandlerTest, ReflectionsComeFromTheZonesMapOrTheSky) {
  auto cube = std::make_shared<engine::Cubemap>(4);
  Zone shiny = Numbered(1);
  shiny.environmentReflections = "Reflections/shiny";
  Zone unknown = Numbered(2);
  unknown.environmentReflections = "Reflections/missing";
  PlayerInfo::SetLevelReached(1);
  ZoningHandler* handler = Scene({shiny, unknown, Numbered(3)});
  EXPECT_EQ(engine::RenderSettings::customReflection(), nullptr) << "no map was given for the path yet";

  // The map is added after the scene woke, so UpdateColors has to be called by hand to look the
  // path up again.
  handler->reflectionMaps["Reflections/shiny"] = cube;
  handler->UpdateColors();
  EXPECT_EQ(engine::RenderSettings::customReflection(), cube);
  EXPECT_EQ(engine::RenderSettings::defaultReflectionMode(), engine::DefaultReflectionMode::Custom);

  // Levels 6 and 11 select the second and third zones. The first pass starts with the cube still
  // set, so it also checks that an old custom reflection is cleared and not carried into the next
  // zone.
  for (int reached : {6, 11}) {  // a path without a map, then no path at all
    PlayerInfo::SetLevelReached(reached);
    handler->UpdateColors();
    EXPECT_EQ(engine::RenderSettings::customReflection(), nullptr);
    EXPECT_EQ(engine::RenderSettings::defaultReflectionMode(), engine::DefaultReflectionMode::Skybox);
  }
  EXPECT_TRUE(LogContains("Reflections/missing"));
}

TEST_F(ZoningHandlerTest, MissingSceneSettingsAreLoggedAndTheRestApplies) {
  PlayerInfo::SetLevelReached(1);
  runwayMap = std::make_shared<engine::Texture2D>(1, 1);  // too small for two colours
  sky = nullptr;
  PlayLevel(level);
  engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
  engine::GameObject* go = engine::GameObject::Create("Zoning");
  go->SetActive(false);
  auto* handler = go->AddComponent<ZoningHandler>();
  handler->runwayMap = runwayMap;
  handler->runwayEdgeMat = edge;
  handler->zones = {Numbered(4)};
  go->SetActive(true);
  EXPECT_EQ(edge->GetColor("_BaseColor"), Numbered(4).runwayEdge);
  // The pixel keeps the white of a new texture: with room for one colour, neither body colour is
  // written, while the edge material above still gets its own.
  EXPECT_EQ(runwayMap->GetPixel(0, 0), engine::Color::white);
  EXPECT_TRUE(LogContains("no sky material"));
  EXPECT_TRUE(LogContains("no runway map of two pixels"));
}

// Loads the real settings resource without a handler. The load is asserted first because the lines
// after it dereference the result, and the gold zone is checked separately because it is not part
// of the list.
TEST(ZoningSettingsTest, ShippedZonesLoad) {
  auto settings = engine::Resources::Load<ZoningSettings>("Settings/zones");
  ASSERT_TRUE(settings) << settings.error;
  EXPECT_GE(settings->zones.size(), 1u);
  for (const Zone& z : settings->zones) EXPECT_NE(z, Zone{}) << "every shipped zone has colours of its own";
  EXPECT_NE(settings->goldLevelZone, Zone{});
}

}  // namespace
