/*
 * Checks the whole path of a level file: text is read into a Level, its entries build pieces on a
 * grid, the grid is packed back into map entries, and the written text must equal the original
 * file. A map holds one entry for each covered cell, but only origin entries build, so the number
 * of grid cells must match the number of entries. Damaged input is handled by degree: a single bad
 * entry or an unknown starting kind costs a warning and the rest still loads, while a file that is
 * no level at all is refused. The last suite repeats the round trip for each level found in the
 * assets.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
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
        // A failed ASSERT leaves this helper but not the test that called it, so the remaining
        // entries are not built and the caller's own checks still run.
        ASSERT_TRUE(grid->AddEntity(e.EntityRepresentation()));
      }
  }
  // Writes one entry for each covered cell, each carrying the representation of the whole piece.
  // The entries follow the order of the grid's map, so the text comparisons also require that
  // order to be the one in the files.
  std::vector<MapEntry> Pack(MapLayer layer) {
    std::vector<MapEntry> out;
    for (const auto& [cell, entity] : grid->Entities(layer))
      out.emplace_back(cell, LevelEditorUtils::GetEntityRepresentation(*entity.get()));
    return out;
  }
  // A file that cannot be opened gives empty text, which shows up as a mismatch in the comparison
  // and not as an error here.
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

  // Starts from a copy so that name, colours and zone stay as loaded; with just the two maps
  // replaced, a difference in the text outside them comes from reading or writing and not from the
  // grid.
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
  // The packed map must contain the covered cells that were left out above, which shows that they
  // can be derived from the origins.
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
  // Compares text with text, so a float that changed its printed form on the way would be caught.
  EXPECT_EQ(LevelToText(back), text);
  EXPECT_EQ(back.SurfaceLevelMap, level.SurfaceLevelMap);
  // Sorted keys would put JuiceColors before StartingGlacetteType, so this tells the stored order
  // from the alphabetical one that a plain nlohmann::json object uses.
  EXPECT_LT(text.find("StartingGlacetteType"), text.find("JuiceColors")) << "fields in their stored order";
  EXPECT_LT(text.find("SurfaceLevelMap"), text.find("overrideZone"));
}

TEST(LevelFormat, BadFilesAreReportedNotCrashed) {
  const char* bad[] = {
      R"({"StartingGlacetteType":0})",
      R"({"StartingGlacetteType":0,"StartingGlacetteFlex":300,"JuiceColors":[],"GlitterColors":[],"RunwayLevelMap":[],"SurfaceLevelMap":[],"overrideZone":false,"zone":{}})",
      R"({"StartingGlacetteType":0,"StartingGlacetteFlex":0,"JuiceColors":[[1,1,1]],"GlitterColors":[],"RunwayLevelMap":[],"SurfaceLevelMap":[],"overrideZone":false,"zone":{}})",
  };
  // Converting a parsed object throws, whereas LoadLevel reports through its empty result and a
  // single logged error.
  for (const char* text : bad) EXPECT_ANY_THROW(nlohmann::json::parse(text).get<Level>()) << text;
  coretest::LogCapture log;
  EXPECT_FALSE(LoadLevel("no-such-level"));
  EXPECT_EQ(log.errors.size(), 1u);
}

// A level whose runway holds a good piece and then one entry the runway cannot hold.
std::string LevelWithEntry(const std::string& cell, const std::string& origin, const std::string& size,
                           const std::string& startingType = "0") {
  // The numbers are spliced in as raw text, so a case can write values that no Vector2Int could
  // hold, such as 6.5 or 4294967302.
  auto entry = [](const std::string& at, const std::string& from, const std::string& extent) {
    return R"({"gridPosition": )" + at + R"(, "entityRepresentation": {"iD": 0, "gridPosition": )" + from +
           R"(, "gridSize": )" + extent + R"(, "mapLayer": 0, "isFlipped": false, "flexData": []}})";
  };
  // The good piece takes rows 0 to 3 and comes first, so the entry under test has index 1 in the
  // map.
  return R"({"StartingGlacetteType": )" + startingType +
         R"(, "StartingGlacetteFlex": 0, "JuiceColors": [], "GlitterColors": [], "RunwayLevelMap": [)" +
         entry("[-3, 0]", "[-3, 0]", "[6, 4]") + ", " + entry(cell, origin, size) +
         R"(], "SurfaceLevelMap": [], "overrideZone": false, "zone": {"skyboxTop": [1, 1, 1, 1],
         "skyboxBottom": [1, 1, 1, 1], "runwayBodyA": [1, 1, 1, 1], "runwayBodyB": [1, 1, 1, 1],
         "runwayEdge": [1, 1, 1, 1], "environmentReflections": ""}})";
}

TEST_F(LevelFileTest, EntriesTheRunwayCannotHoldAreLeftOutAndLogged) {
  struct Case {
    const char* name;
    std::string cell, origin, size;
    const char* reason;
  };
  // 4294967302 is 2 to the power 32 plus 6, so cutting it to 32 bits would pass it off as a good
  // width of 6. A length of 991 from row 10 reaches row 1000, and a width of 6 from column 0
  // reaches column 5, past the last column, 2. In the last case the origin and size are fine and
  // only the covered cell is bad.
  const Case cases[] = {
      {"a piece of 20000 by 20000 cells", "[-3, 10]", "[-3, 10]", "[20000, 20000]", "reaches past the runway"},
      {"a piece longer than any level", "[-3, 10]", "[-3, 10]", "[6, 991]", "reaches past the runway"},
      {"a piece over the track's edge", "[0, 10]", "[0, 10]", "[6, 4]", "reaches past the runway"},
      {"a fractional size", "[-3, 10]", "[-3, 10]", "[6.5, 4]", "whole number"},
      {"a size that wraps to 6 in 32 bits", "[-3, 10]", "[-3, 10]", "[4294967302, 4]", "32 bits"},
      {"a zero width", "[-3, 10]", "[-3, 10]", "[0, 4]", "covers no cell"},
      {"a negative length", "[-3, 10]", "[-3, 10]", "[6, -4]", "covers no cell"},
      {"an origin at the integer maximum", "[2147483647, 10]", "[2147483647, 10]", "[6, 4]", "off the runway"},
      {"an origin at the integer minimum", "[-3, -2147483648]", "[-3, -2147483648]", "[6, 4]", "off the runway"},
      {"an origin beside the track", "[3, 10]", "[3, 10]", "[1, 1]", "off the runway"},
      {"a fractional origin", "[-3, 10]", "[-2.5, 10]", "[6, 4]", "whole number"},
      {"a covered cell at the integer maximum", "[2147483647, 0]", "[-3, 10]", "[6, 4]", "off the runway"},
  };
  UseScratchAssets();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string name = "bad-entry-" + std::to_string(i);
    Asset("Levels/" + name, LevelWithEntry(c.cell, c.origin, c.size));
    // Cleared for each case so that a warning left by an earlier file cannot satisfy the check.
    log_.clear();
    auto level = LoadLevel(name);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->RunwayLevelMap.size(), 1u) << "only the good piece is read";
    EXPECT_EQ(level->RunwayLevelMap[0].EntityRepresentation().GridSize(), engine::Vector2Int(6, 4));
    // File name, entry index and reason must all stand in one warning. The index is the position
    // in the file, counted from 0, even though the entry itself is dropped.
    const bool logged = std::any_of(log_.begin(), log_.end(), [&](const servicestest::LogLine& l) {
      return l.level == engine::Log::Level::Warning && l.text.find(name + ".json") != std::string::npos &&
             l.text.find("runway map entry 1") != std::string::npos && l.text.find(c.reason) != std::string::npos;
    });
    EXPECT_TRUE(logged) << (log_.empty() ? "nothing logged" : log_.back().text);
    Unpack(level->RunwayLevelMap);
    EXPECT_EQ(grid->RunwayLayerEntities().size(), 24u);
    // The grid is shared by all the cases, so the good piece has to go before the next case builds
    // one on the same cells.
    ASSERT_TRUE(grid->RemoveEntity(MapLayer::RunwayLayer, {-3, 0}));
  }
}

TEST_F(LevelFileTest, AnUnknownStartingKindStartsWithTheEquippedTreat) {
  struct Case {
    const char* written;
    GlacetteType reads;
    bool logged;
  };
  // 6 is a known kind and must load without a warning. 7 is the first value past it, and -1 and
  // the integer maximum cover both ends; these three fall back to Glacette and log.
  const Case cases[] = {
      {"6", GlacetteType::Sundae, false},
      {"7", GlacetteType::Glacette, true},
      {"-1", GlacetteType::Glacette, true},
      {"2147483647", GlacetteType::Glacette, true},
  };
  UseScratchAssets();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string name = std::string("starting-kind-") + c.written;
    // The second piece sits in row 4, directly behind the first, and is valid, so both entries
    // must survive a bad starting kind.
    Asset("Levels/" + name, LevelWithEntry("[-3, 4]", "[-3, 4]", "[6, 1]", c.written));
    log_.clear();
    auto level = LoadLevel(name);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->StartingGlacetteType, c.reads);
    EXPECT_EQ(level->RunwayLevelMap.size(), 2u) << "the rest of the level reads";
    EXPECT_EQ(Logged(engine::Log::Level::Warning), c.logged);
  }
}

TEST_F(LevelFileTest, LevelFilesFromOutsideAreReadOnlyWhenTheyCanBePlayed) {
  const std::string good = FileText("Levels/level-001.json");
  Write(file("my-run.json"), good);
  Write(file("cut-short.json"), good.substr(0, good.size() / 2));
  Write(file("not-a-level.json"), R"({"StartingGlacetteType": 0})");
  // 100000 open brackets would drive a recursive parser very deep, so the file has to be refused
  // for its nesting. The next file is one byte over the size limit.
  Write(file("deep.json"), std::string(100000, '['));
  Write(file("huge.json"), std::string(MaxLevelFileBytes + 1, ' '));
  // Opening a fifo for reading normally blocks until a writer appears, and /dev/zero never ends,
  // so the kind of file must be settled before its content is read or the test would hang.
  ASSERT_EQ(mkfifo(file("fifo.json").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* error;
  };
  const Case cases[] = {
      {file("my-run.json").string(), ""},
      {file("missing.json").string(), "No such file"},
      {dir().string(), "not a regular file"},
      {file("fifo.json").string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {file("huge.json").string(), "larger than"},
      {file("deep.json").string(), "nested deeper"},
      {file("cut-short.json").string(), "not valid JSON"},
      {file("not-a-level.json").string(), "not a level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    auto level = ReadLevelFile(c.path, error);
    // A case with an empty error text must load and one with any text must fail, with that text
    // found somewhere in the message.
    EXPECT_EQ(static_cast<bool>(level), *c.error == '\0');
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (level) {
      // The name is taken from the file name without its folder and extension, as nothing else
      // here gives one.
      EXPECT_EQ(level->name, "my-run");
    }
  }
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
  // Unlike the first-level test, this also counts the surface cells, so a collectable or other
  // surface piece that failed to build is noticed before the text is compared.
  EXPECT_EQ(grid->SurfaceLayerEntities().size(), level->SurfaceLevelMap.size());
  Level written = *level;
  written.RunwayLevelMap = Pack(MapLayer::RunwayLayer);
  written.SurfaceLevelMap = Pack(MapLayer::SurfaceLayer);
  EXPECT_EQ(LevelToText(written), FileText("Levels/" + GetParam() + ".json"));
}

std::vector<std::string> ShippedLevels() {
  std::vector<std::string> names;
  // Drops the 7 characters of "Levels/". What remains goes straight to LoadLevel, and the tests
  // add .json themselves, so the listed paths have to come without the extension. The list is made
  // while tests are being registered, before any fixture has run its SetUp.
  for (const std::string& path : engine::Resources::ListAssets("Levels", ".json")) names.push_back(path.substr(7));
  return names;
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()), [](const auto& info) {
  // GoogleTest accepts only letters, digits and underscores in these names, so level-001 becomes
  // level_001. Two files that differed only in - and _ would end up with the same name, which it
  // does not allow.
  std::string name = info.param;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

}  // namespace
