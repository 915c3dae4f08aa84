// The other level-look components: text outline colour by level type, the moon of one level, the
// physics step and gravity, and the report of where each entity class first occurs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/level/LevelLookFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "game/core/level/FogSetup.h"
#include "game/core/level/Foobar.h"
#include "game/core/level/Moon.h"
#include "game/core/level/PhysicsTimeStep.h"
#include "game/entities/finish/FinishLine.h"

using Main::CoreModule::AppController;
using Main::CoreModule::EntityRepresentation;
using Main::CoreModule::FogSetup;
using Main::CoreModule::Foobar;
using Main::CoreModule::LevelType;
using Main::CoreModule::MapEntry;
using Main::CoreModule::MapLayer;
using Main::CoreModule::Moon;
using Main::CoreModule::PhysicsTimeStep;

namespace {

using LevelLookComponentsTest = leveltest::LevelLookTest;

// Most of these tests set a component up on an inactive object and activate it only once its
// fields are filled, because the component reads them when it wakes. The moon tests differ: that
// component acts at its start step, so they run a frame before looking. Results are read from the
// material, the child objects, the engine's global time and gravity, or the fixture's log. Tests
// that loop over cases either start a fresh scene or make a new object for each case.
TEST_F(LevelLookComponentsTest, MainTextOutlineFollowsTheLevelType) {
  const engine::Color plain(0.2f, 0.1f, 0.4f, 1.0f), gold(0.9f, 0.7f, 0.1f, 1.0f);
  for (LevelType type : {LevelType::LevelStandard, LevelType::LevelVIP}) {
    AppController::SetLoadedLevelType(type);
    auto material = std::make_shared<engine::Material>("TextMesh");
    engine::GameObject* go = engine::GameObject::Create("Fog");
    go->SetActive(false);
    auto* fog = go->AddComponent<FogSetup>();
    fog->mainTextOutlineColor = plain;
    fog->mainTextOutlineGoldLevelColor = gold;
    fog->mainTextMaterial = material;
    go->SetActive(true);
    EXPECT_EQ(material->GetColor("_OutlineColor"), type == LevelType::LevelVIP ? gold : plain);
  }
  // Added to an active object, so it wakes at once with no material set; it must report that and
  // carry on.
  engine::GameObject::Create("FogWithoutMaterial")->AddComponent<FogSetup>();
  EXPECT_TRUE(LogContains("no main text material"));
}

TEST_F(LevelLookComponentsTest, MoonShowsOnlyInItsLevel) {
  // The last name begins with the wanted one, so a comparison by prefix would wrongly show the
  // moon there.
  for (const char* name : {"level-089", "level-088", "level-0890"}) {
    SCOPED_TRACE(name);
    // Clears away the mapper and holder of the previous name, so that each pass has a single level
    // to find.
    FreshScene();
    PlayLevel(NamedLevel(name));
    engine::GameObject* holder = engine::GameObject::Create("MoonHolder");
    engine::GameObject* moon = engine::GameObject::Create("moon", &holder->transform());
    // Created second, which makes it child 1. It starts hidden so that code switching on all the
    // children would be caught.
    engine::GameObject::Create("stars", &holder->transform())->SetActive(false);
    moon->SetActive(false);
    holder->AddComponent<Moon>();
    EXPECT_FALSE(moon->activeSelf()) << "nothing happens before the start step";
    engine::Engine::RunFrame();
    EXPECT_EQ(moon->activeSelf(), std::string(name) == "level-089");
    EXPECT_FALSE(holder->transform().GetChild(1)->gameObject().activeSelf()) << "only the first child is the moon";
  }
}

TEST_F(LevelLookComponentsTest, MoonWithoutChildOrLevelDoesNothing) {
  // No level is being played yet, so this frame only has to pass without harm. The mapper arrives
  // afterwards, and the second Moon then has a level but no child.
  engine::GameObject::Create("NoLevelMoon")->AddComponent<Moon>();
  engine::Engine::RunFrame();
  PlayLevel(NamedLevel("level-089"));
  engine::GameObject::Create("ChildlessMoon")->AddComponent<Moon>();
  engine::Engine::RunFrame();
  EXPECT_TRUE(LogContains("has no child to show as the moon"));
}

TEST_F(LevelLookComponentsTest, PhysicsStepAndGravityFromTheSettings) {
  const struct {
    int32_t steps;
    // The step is one over the rate: 50 gives 0.02 and 60 gives 1/60. Rates of 0 and -5 cannot be
    // inverted to a usable step and fall back to 0.02, while their gravity is still applied.
    float gravity, fixedDelta;
  } cases[] = {{50, -9.81f, 0.02f}, {60, -20.0f, 1.0f / 60.0f}, {0, -9.81f, 0.02f}, {-5, -1.0f, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    // No case expects 0.5, so a step that is never written fails instead of passing on the value
    // left by the case before.
    engine::Time::SetFixedDeltaTime(0.5f);
    engine::GameObject* go = engine::GameObject::Create("Physics");
    go->SetActive(false);
    auto* step = go->AddComponent<PhysicsTimeStep>();
    step->stepsPerSecond = c.steps;
    step->gravity = c.gravity;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), c.fixedDelta);
    EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0.0f, c.gravity, 0.0f));
  }
  EXPECT_EQ(Count(engine::Log::Level::Warning), 2u) << "one line for each step rate that is no rate";
}

// Describes one cell of a 1 by 2 piece. A cell that differs from the origin stands for a covered
// cell, such as {0, 1} of the piece at {0, 0}.
MapEntry Entry(engine::Vector2Int cell, engine::Vector2Int origin, int32_t id, MapLayer layer) {
  return {cell, EntityRepresentation(origin, {1, 2}, id, layer)};
}

TEST_F(LevelLookComponentsTest, FoobarReportsTheFirstLevelOfEachEntityClass) {
  constexpr auto R = MapLayer::RunwayLayer;
  constexpr auto S = MapLayer::SurfaceLayer;
  auto first = NamedLevel("first");
  // Id 0 fills two cells here and returns in the second level, but its class may be listed only
  // once, under the first level.
  first->RunwayLevelMap = {Entry({0, 0}, {0, 0}, 0, R), Entry({0, 1}, {0, 0}, 0, R), Entry({0, 2}, {0, 2}, 430, R)};
  first->SurfaceLevelMap = {Entry({1, 1}, {1, 1}, 350, S)};
  auto second = NamedLevel("second");
  second->RunwayLevelMap = {Entry({0, 0}, {0, 0}, 0, R), Entry({0, 5}, {0, 5}, 900, R)};
  second->SurfaceLevelMap = {Entry({1, 0}, {1, 0}, 350, S), Entry({2, 0}, {2, 0}, 9999, S)};

  engine::GameObject* go = engine::GameObject::Create("Foobar");
  go->SetActive(false);
  auto* foobar = go->AddComponent<Foobar>();
  // The empty slot still counts: levels are numbered from 1 by their place in the list, so
  // `second` is level 3 and its finish line is reported as 3.
  foobar->levels = {first, nullptr, second};
  go->SetActive(true);

  const std::vector<std::pair<int32_t, std::string>> expected = {
      {1, "Main::CoreModule::Runway"},
      {1, "Main::CoreModule::SauceDispenser"},  // the runway map before the surface map
      {1, "Main::CoreModule::CollectableCoin"},
      {3, "Main::CoreModule::FinishLine"},
  };
  EXPECT_EQ(foobar->foob, expected);
  // The unknown id 9999 adds no type; it shows up only in the log, checked below.
  EXPECT_EQ(foobar->types.size(), 4u);
  const std::string report =
      "\n1 -> Main::CoreModule::Runway\n1 -> Main::CoreModule::SauceDispenser\n1 -> Main::CoreModule::CollectableCoin"
      "\n3 -> Main::CoreModule::FinishLine";
  // Each line of the report starts with a line break, the first included, so the text begins with
  // an empty line.
  EXPECT_EQ(foobar->Report(), report);
  EXPECT_TRUE(LogContains(report));
  EXPECT_TRUE(LogContains("unknown entity id 9999"));
  EXPECT_EQ(Main::CoreModule::FinishLine::Instance, nullptr) << "surveying builds no entity";
}

}  // namespace
