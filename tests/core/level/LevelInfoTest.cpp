// The level palette and glitter colours built from the chosen level, and the zone override it copies.

#include <gtest/gtest.h>

#include <vector>

#include "core/level/LevelLookFixture.h"
#include "game/core/level/LevelInfo.h"

using Main::CoreModule::LevelInfo;

namespace {

// Checks the palette of 29 colours and the glitter list of six, partly through the static
// builders, which take a level directly, and partly through a LevelInfo component in a scene.
// Component tests go through Wake, which puts the distributor and level mapper in place before
// LevelInfo is added, and then read the results without running a frame. The lists must keep their
// fixed lengths whatever the level holds: short input is padded with white and extra entries are
// dropped. Expectations about complaints read the log kept by the fixture.
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Red grows by 0.05 an entry, so a colour that lands at the wrong index is noticed: entry 0 has
// 0.05 and entry 12 has 0.65. Green stays at 0.5, so no entry can be mistaken for the white
// padding.
std::vector<engine::Color> Juices(int n) {
  std::vector<engine::Color> out;
  for (int i = 0; i < n; ++i) out.emplace_back(0.05f * static_cast<float>(i + 1), 0.5f, 0.25f, 1.0f);
  return out;
}

class LevelInfoTest : public leveltest::LevelLookTest {
 protected:
  LevelInfo* Wake(std::shared_ptr<Level> level) {
    PlayLevel(std::move(level));
    return engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
  }
};

TEST_F(LevelInfoTest, FixedColoursTakeIdsTenToTwentyEight) {
  const struct {
    int id;
    engine::Color color;
  } fixed[] = {
      {10, Rgb(99, 56, 40)},    {11, Rgb(255, 255, 255)}, {12, Rgb(197, 49, 59)},   {13, Rgb(192, 132, 95)},
      {14, Rgb(129, 233, 65)},  {15, Rgb(255, 88, 129)},  {16, Rgb(72, 44, 26)},    {17, Rgb(255, 130, 59)},
      {18, Rgb(0, 159, 255)},   {19, Rgb(237, 230, 214)}, {20, Rgb(113, 45, 137)},  {21, Rgb(99, 56, 40)},
      {22, Rgb(255, 173, 226)}, {23, Rgb(165, 130, 236)}, {24, Rgb(255, 206, 162)}, {25, Rgb(255, 166, 0)},
      {26, Rgb(255, 173, 170)}, {27, Rgb(174, 195, 221)}, {28, Rgb(255, 196, 67)},
  };
  // No juices, some, exactly the ten that fit, and more than fit: in none of these may the fixed
  // ids shift.
  for (int juices : {0, 3, 10, 14}) {
    SCOPED_TRACE(juices);
    auto level = NamedLevel("juices");
    level->JuiceColors = Juices(juices);
    const std::vector<engine::Color> palette = LevelInfo::BuildPalette(level.get());
    // An assert rather than an expectation, because the loop below indexes up to id 28 and would
    // read past a shorter palette.
    ASSERT_EQ(palette.size(), 29u);
    for (const auto& f : fixed) EXPECT_EQ(palette[static_cast<size_t>(f.id)], f.color) << "id " << f.id;
  }
}

TEST_F(LevelInfoTest, JuicesFillTheFirstTenIdsPaddedWithWhite) {
  auto level = NamedLevel("three-juices");
  level->JuiceColors = Juices(3);
  LevelInfo* info = Wake(level);
  ASSERT_EQ(LevelInfo::Instance, info);
  const auto& palette = info->LevelColors();
  ASSERT_EQ(palette.size(), 29u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(palette[i], level->JuiceColors[i]) << i;
  for (size_t i = 3; i < 10; ++i) EXPECT_EQ(palette[i], kWhite) << i;
  EXPECT_EQ(palette[10], Rgb(99, 56, 40));
  EXPECT_EQ(palette[28], Rgb(255, 196, 67));
  EXPECT_EQ(Count(engine::Log::Level::Warning), 0u);
}

TEST_F(LevelInfoTest, JuicesPastTheTenthAreIgnoredWithOneLogLine) {
  auto level = NamedLevel("many-juices");
  level->JuiceColors = Juices(13);
  LevelInfo* info = Wake(level);
  const auto& palette = info->LevelColors();
  ASSERT_EQ(palette.size(), 29u);
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(palette[i], level->JuiceColors[i]) << i;
  EXPECT_EQ(palette[10], Rgb(99, 56, 40)) << "the sauce ids keep their colours";
  // Three juices are over the limit here, yet the warning comes once for the level and not once
  // for each of them.
  EXPECT_EQ(Count(engine::Log::Level::Warning), 1u);
  EXPECT_TRUE(LogContains("many-juices has 13 juice colours"));
}

TEST_F(LevelInfoTest, GlitterColoursAreTheLevelsFirstSixPaddedWithWhite) {
  const std::vector<engine::Color> eight = Juices(8);
  const struct {
    int given;
    size_t fromLevel;
  } cases[] = {{0, 0}, {2, 2}, {6, 6}, {8, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    auto level = NamedLevel("glitter");
    level->GlitterColors.assign(eight.begin(), eight.begin() + c.given);
    const std::vector<engine::Color> glitter = LevelInfo::BuildGlitterColors(level.get());
    ASSERT_EQ(glitter.size(), 6u);
    // With two given, entries 0 and 1 come from the level and 2 to 5 are white; with eight given,
    // the last two are left out.
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(glitter[i], i < c.fromLevel ? eight[i] : kWhite) << i;
  }
}

TEST_F(LevelInfoTest, GlitterLookupClampsTheId) {
  auto level = NamedLevel("glitter");
  level->GlitterColors = Juices(6);
  LevelInfo* info = Wake(level);
  EXPECT_EQ(info->GlitterColorsCount(), 6);
  const struct {
    int32_t id;
    // Ids below 0 give the first entry and ids above 5 the last, so -1 reads entry 0 and 9 reads
    // entry 5, up to both ends of the integer range.
    size_t entry;
  } cases[] = {{-1, 0}, {0, 0}, {3, 3}, {5, 5}, {9, 5}, {INT32_MIN, 0}, {INT32_MAX, 5}};
  for (const auto& c : cases) EXPECT_EQ(info->GetGlitterColor(c.id), level->GlitterColors[c.entry]) << c.id;
}

TEST_F(LevelInfoTest, CopiesTheLevelsZoneOverride) {
  auto level = NamedLevel("own-zone");
  level->overrideZone = true;
  level->zone.skyboxTop = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
  LevelInfo* info = Wake(level);
  EXPECT_TRUE(info->OverrideZone());
  EXPECT_EQ(info->Zone(), level->zone);
}

TEST_F(LevelInfoTest, WithoutALevelThePaletteIsWhiteAndTheFixedColoursStay) {
  // Made without PlayLevel, so there is no mapper to supply a level and the component has to fall
  // back by itself.
  LevelInfo* info = engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
  ASSERT_EQ(info->LevelColors().size(), 29u);
  EXPECT_EQ(info->LevelColors()[0], kWhite);
  EXPECT_EQ(info->LevelColors()[12], Rgb(197, 49, 59));
  EXPECT_EQ(info->GlitterColorsCount(), 6);
  EXPECT_FALSE(info->OverrideZone());
  EXPECT_TRUE(LogContains("no level has been chosen"));
}

TEST_F(LevelInfoTest, ClearsTheInstanceOnlyWhenItIsStillThisOne) {
  LevelInfo* first = Wake(NamedLevel("a"));
  // The second component takes over Instance while the first is still alive. Were the first to
  // clear the pointer unconditionally when destroyed, the scene would lose the live one.
  LevelInfo* second = engine::GameObject::Create("LevelInfo")->AddComponent<LevelInfo>();
  ASSERT_EQ(LevelInfo::Instance, second);
  engine::Object::Destroy(&first->gameObject());
  engine::Engine::RunFrame();
  EXPECT_EQ(LevelInfo::Instance, second);
  engine::Object::Destroy(&second->gameObject());
  engine::Engine::RunFrame();
  EXPECT_EQ(LevelInfo::Instance, nullptr);
}

}  // namespace
