#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/LogCapture.h"
#include "core/level/GridFixture.h"
#include "engine/scene/Resources.h"
#include "game/content/levels/Level.h"
#include "game/core/level/LevelEditorUtils.h"

using namespace Main::CoreModule;
using Main::LevelEditor::LevelEditorUtils;

namespace {

class LevelFileTest : public leveltest::GridTest {
 protected:
  // What the level mapper does: origin entries build, every other entry is skipped.
  void Unpack(const std::vector<MapEntry>& map) {
    for (const MapEntry& e : map)
      if (e.IsOrigin()) {
        ASSERT_TRUE(grid->AddEntity(e.EntityRepresentation()));
      }
  }
  std::vector<MapEntry> Pack(MapLayer layer) {
    std::vector<MapEntry> out;
    for (const auto& [cell, entity] : grid->Entities(layer))
      out.emplace_back(cell, LevelEditorUtils::GetEntityRepresentation(*entity.get()));
    return out;
  }
  static std::string FileText(const std::string& path) {
    std::ifstream in(engine::Resources::assetRoot() + "/" + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(LevelFileTest, FirstLevelLoadsOntoTheGridAndWritesBackIdentical) {
  auto level = LoadLevel("level-001");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "level-001");
  Unpack(level->RunwayLevelMap);
  Unpack(level->SurfaceLevelMap);
  EXPECT_EQ(grid->RunwayLayerEntities().size(), level->RunwayLevelMap.size());

  Level written = *level;
  written.RunwayLevelMap = Pack(MapLayer::RunwayLayer);
  written.SurfaceLevelMap = Pack(MapLayer::SurfaceLayer);
  EXPECT_EQ(LevelToText(written), FileText("Levels/level-001.json"));
}

TEST_F(LevelFileTest, OriginEntriesAloneBuildTheSameGrid) {
  auto level = LoadLevel("level-001");
  ASSERT_TRUE(level);
  std::vector<MapEntry> origins;
  for (const MapEntry& e : level->RunwayLevelMap)
    if (e.IsOrigin()) origins.push_back(e);
  EXPECT_LT(origins.size(), level->RunwayLevelMap.size());
  Unpack(origins);
  EXPECT_EQ(Pack(MapLayer::RunwayLayer), level->RunwayLevelMap);
}

TEST(LevelFormat, FloatsAndOrderSurviveARoundTrip) {
  Level level;
  level.StartingGlacetteType = GlacetteType::Sundae;
  level.StartingGlacetteFlex = 200;
  level.JuiceColors = {{0.1f, 0.2f, 0.3f, 1.0f}};
  level.overrideZone = true;
  level.zone.runwayEdge = {0.7f, 0.05f, 1.0f, 0.5f};
  level.SurfaceLevelMap.emplace_back(engine::Vector2Int{1, 2},
                                     EntityRepresentation({1, 2}, {1, 1}, 801, MapLayer::SurfaceLayer, false,
                                                          std::make_shared<FlexDataList>(FlexDataList{7})));
  std::string text = LevelToText(level);
  EXPECT_NE(text.find("0.1,"), std::string::npos) << "floats keep their short form";
  Level back = nlohmann::json::parse(text).get<Level>();
  EXPECT_EQ(LevelToText(back), text);
  EXPECT_EQ(back.SurfaceLevelMap, level.SurfaceLevelMap);
  EXPECT_LT(text.find("StartingGlacetteType"), text.find("JuiceColors")) << "fields in their stored order";
  EXPECT_LT(text.find("SurfaceLevelMap"), text.find("overrideZone"));
}

TEST(LevelFormat, BadFilesAreReportedNotCrashed) {
  const char* bad[] = {
      R"({"StartingGlacetteType":0})",
      R"({"StartingGlacetteType":0,"StartingGlacetteFlex":300,"JuiceColors":[],"GlitterColors":[],"RunwayLevelMap":[],"SurfaceLevelMap":[],"overrideZone":false,"zone":{}})",
      R"({"StartingGlacetteType":0,"StartingGlacetteFlex":0,"JuiceColors":[[1,1,1]],"GlitterColors":[],"RunwayLevelMap":[],"SurfaceLevelMap":[],"overrideZone":false,"zone":{}})",
  };
  for (const char* text : bad) EXPECT_ANY_THROW(nlohmann::json::parse(text).get<Level>()) << text;
  coretest::LogCapture log;
  EXPECT_FALSE(LoadLevel("no-such-level"));
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace

namespace {

// Every level the game ships builds completely and writes back to the same file.
class ShippedLevelTest : public LevelFileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedLevelTest, BuildsCompletelyAndWritesBackIdentical) {
  auto level = LoadLevel(GetParam());
  ASSERT_TRUE(level);
  Unpack(level->RunwayLevelMap);
  Unpack(level->SurfaceLevelMap);
  EXPECT_EQ(grid->RunwayLayerEntities().size(), level->RunwayLevelMap.size());
  EXPECT_EQ(grid->SurfaceLayerEntities().size(), level->SurfaceLevelMap.size());
  Level written = *level;
  written.RunwayLevelMap = Pack(MapLayer::RunwayLayer);
  written.SurfaceLevelMap = Pack(MapLayer::SurfaceLayer);
  EXPECT_EQ(LevelToText(written), FileText("Levels/" + GetParam() + ".json"));
}

std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  for (const std::string& path : engine::Resources::ListAssets("Levels", ".json")) names.push_back(path.substr(7));
  return names;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace
