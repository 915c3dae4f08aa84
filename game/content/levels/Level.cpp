/*
 * Converts levels between JSON and memory, and reads and writes their files. Reading runs down the
 * from_json overloads, from Level through MapFromJson to each MapEntry and its
 * EntityRepresentation, and problems travel back up as exceptions. MapFromJson turns a bad entry's
 * exception into a note, while other exceptions refuse the whole level. LoadLevel logs the notes
 * at once; LevelFromText and ReadLevelFile leave them in the level for their caller. Writing goes
 * through LevelToJson, whose keys are the ones the readers ask for.
 */
#include "game/content/levels/Level.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/scene/Resources.h"
#include "game/content/levels/RunwayExtent.h"

namespace Main::CoreModule {

namespace {

using ordered_json = nlohmann::ordered_json;

// A float written through double would come back as 0.10000000149011612; its shortest float text
// read as a double prints as the original "0.1".
double ShortestDouble(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float. It
  // adds no terminator, so strtod needs the one set below; such text is far shorter than 32
  // characters, which leaves room for it.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// A value for a log line: scalars as written, anything larger by its type only.
std::string ValueText(const nlohmann::json& j) {
  return j.is_primitive() && !j.is_string() ? j.dump() : std::string("a ") + j.type_name();
}

ordered_json CellToJson(engine::Vector2Int cell) { return ordered_json::array({cell.x, cell.y}); }

ordered_json ColorToJson(const engine::Color& c) {
  return ordered_json::array({ShortestDouble(c.r), ShortestDouble(c.g), ShortestDouble(c.b), ShortestDouble(c.a)});
}

ordered_json ColorsToJson(const std::vector<engine::Color>& colors) {
  ordered_json out = ordered_json::array();
  for (const auto& c : colors) out.push_back(ColorToJson(c));
  return out;
}

ordered_json RepresentationToJson(const EntityRepresentation& r) {
  ordered_json out;
  out["iD"] = r.ID();
  out["gridPosition"] = CellToJson(r.GridPosition());
  out["gridSize"] = CellToJson(r.GridSize());
  out["mapLayer"] = static_cast<int32_t>(r.MapLayer());
  out["isFlipped"] = r.IsFlipped();
  out["flexData"] = r.FlexData();
  return out;
}

ordered_json MapToJson(const std::vector<MapEntry>& map) {
  ordered_json out = ordered_json::array();
  for (const MapEntry& e : map) {
    ordered_json entry;
    entry["gridPosition"] = CellToJson(e.GridPosition());
    entry["entityRepresentation"] = RepresentationToJson(e.EntityRepresentation());
    out.push_back(std::move(entry));
  }
  return out;
}

ordered_json ZoneToJson(const Zone& z) {
  ordered_json out;
  out["skyboxTop"] = ColorToJson(z.skyboxTop);
  out["skyboxBottom"] = ColorToJson(z.skyboxBottom);
  out["runwayBodyA"] = ColorToJson(z.runwayBodyA);
  out["runwayBodyB"] = ColorToJson(z.runwayBodyB);
  out["runwayEdge"] = ColorToJson(z.runwayEdge);
  out["environmentReflections"] = z.environmentReflections;
  return out;
}

// The format's integers are written whole and within 32 bits: a fraction or a number that would wrap
// is refused rather than read as some other cell or size.
int32_t WholeNumber(const nlohmann::json& j, const std::string& what) {
  // The JSON type decides, not the value: 3.0 is held as a floating-point number and is refused,
  // while 3 passes.
  if (!j.is_number_integer()) throw std::runtime_error(what + " must be a whole number, got " + ValueText(j));
  // Unsigned values are compared before any conversion to signed, because 18446744073709551615
  // read as int64_t would become -1 and pass the range test.
  if (j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t{INT32_MAX}
                             : j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX)
    return static_cast<int32_t>(j.get<int64_t>());
  throw std::runtime_error(what + " must fit in 32 bits, got " + j.dump());
}

engine::Vector2Int CellFromJson(const nlohmann::json& j, const std::string& what) {
  if (!j.is_array() || j.size() != 2)
    throw std::runtime_error(what + " must be two whole numbers [x, y], got " + ValueText(j));
  return {WholeNumber(j.at(0), what + " x"), WholeNumber(j.at(1), what + " y")};
}

engine::Color ColorFromJson(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4)
    throw std::runtime_error("a colour must be four numbers [r, g, b, a], got " + ValueText(j));
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

std::vector<engine::Color> ColorsFromJson(const nlohmann::json& j) {
  std::vector<engine::Color> out;
  // Colours are not skipped one by one as map entries are: a bad one throws, and the whole level
  // is refused.
  for (const auto& c : j) out.push_back(ColorFromJson(c));
  return out;
}

// A file with thousands of bad entries logs the first few and a count, not a line for each.
class ReadingNotes {
 public:
  void Add(std::string note) {
    // The count goes on after storing stops, so Finish knows the remainder: 25 notes keep 20 and
    // end with "and 5 more".
    if (++count_ <= Shown) notes_.push_back(std::move(note));
  }
  std::vector<std::string> Finish() {
    if (count_ > Shown) notes_.push_back("and " + std::to_string(count_ - Shown) + " more entries left out");
    // The list is moved out, so Finish is meant to be the last call on this object.
    return std::move(notes_);
  }

 private:
  static constexpr size_t Shown = 20;
  size_t count_ = 0;
  std::vector<std::string> notes_;
};

// One bad entry costs that entity only; the rest of the map still reads.
std::vector<MapEntry> MapFromJson(const nlohmann::json& j, const std::string& layer, ReadingNotes& notes) {
  // There are no entries to save when the map is not a list, so this throws past the per-entry
  // handling and the level is refused.
  if (!j.is_array()) throw std::runtime_error(layer + " map must be a list, got " + std::string(j.type_name()));
  std::vector<MapEntry> map;
  map.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    // The try sits inside the loop so that a failure moves on to the next entry.
    try {
      map.push_back(j[i].get<MapEntry>());
    } catch (const std::exception& e) {
      // The number is the entry's position in the file, which differs from its position in the
      // result once an earlier entry was left out.
      notes.Add(layer + " map entry " + std::to_string(i) + " left out: " + e.what());
    }
  }
  return map;
}

bool IsGlacetteType(int32_t value) {
  // This relies on the enum's values running from 0 to 6 without gaps; a kind added after Sundae
  // needs the upper bound moved.
  return value >= static_cast<int32_t>(GlacetteType::Glacette) && value <= static_cast<int32_t>(GlacetteType::Sundae);
}

}  // namespace

void from_json(const nlohmann::json& j, EntityRepresentation& r) {
  const int32_t layer = WholeNumber(j.at("mapLayer"), "mapLayer");
  // The check comes before the cast to MapLayer below, which would accept any number.
  if (layer != 0 && layer != 1) throw std::runtime_error("mapLayer must be 0 or 1, got " + std::to_string(layer));
  const engine::Vector2Int origin = CellFromJson(j.at("gridPosition"), "gridPosition");
  const engine::Vector2Int size = CellFromJson(j.at("gridSize"), "gridSize");
  // HoldsFootprint supplies the reason in why, and that text ends up in the note for the entry.
  if (std::string why; !RunwayExtent::HoldsFootprint(origin, size, why)) throw std::runtime_error(why);
  FlexDataList flex;
  const nlohmann::json& flexData = j.at("flexData");
  if (!flexData.is_array())
    throw std::runtime_error("flexData must be a list, got " + std::string(flexData.type_name()));
  for (const auto& value : flexData) flex.push_back(WholeNumber(value, "flexData value"));
  // The assignment comes last, after every field has been read and checked, so a throw leaves r as
  // it was.
  r = EntityRepresentation(origin, size, WholeNumber(j.at("iD"), "iD"), static_cast<MapLayer>(layer),
                           j.at("isFlipped").get<bool>(), std::make_shared<FlexDataList>(std::move(flex)));
}

void from_json(const nlohmann::json& j, MapEntry& entry) {
  const engine::Vector2Int cell = CellFromJson(j.at("gridPosition"), "gridPosition");
  if (!RunwayExtent::ContainsCell(cell))
    throw std::runtime_error("cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                             ") lies off the runway");
  // An error in the nested entity passes through here, so the entry is dropped as a whole.
  entry = MapEntry(cell, j.at("entityRepresentation").get<EntityRepresentation>());
}

void from_json(const nlohmann::json& j, Zone& z) {
  z.skyboxTop = ColorFromJson(j.at("skyboxTop"));
  z.skyboxBottom = ColorFromJson(j.at("skyboxBottom"));
  z.runwayBodyA = ColorFromJson(j.at("runwayBodyA"));
  z.runwayBodyB = ColorFromJson(j.at("runwayBodyB"));
  z.runwayEdge = ColorFromJson(j.at("runwayEdge"));
  z.environmentReflections = j.at("environmentReflections").get<std::string>();
}

void from_json(const nlohmann::json& j, Level& level) {
  // Both maps share this one collector, so the limit on stored notes holds for the level, not for
  // each map.
  ReadingNotes notes;
  const int32_t type = WholeNumber(j.at("StartingGlacetteType"), "StartingGlacetteType");
  // An unknown number is only noted and replaced, but a missing key or a value that is not a whole
  // number has already thrown above.
  if (IsGlacetteType(type)) {
    level.StartingGlacetteType = static_cast<GlacetteType>(type);
  } else {
    notes.Add("StartingGlacetteType " + std::to_string(type) +
              " is no treat kind; the level starts with the equipped treat");
    level.StartingGlacetteType = GlacetteType::Glacette;
  }
  const int32_t flex = WholeNumber(j.at("StartingGlacetteFlex"), "StartingGlacetteFlex");
  // Checked before narrowing to uint8_t, where 256 would turn into 0.
  if (flex < 0 || flex > 255)
    throw std::runtime_error("StartingGlacetteFlex must lie in 0..255, got " + std::to_string(flex));
  level.StartingGlacetteFlex = static_cast<uint8_t>(flex);
  level.JuiceColors = ColorsFromJson(j.at("JuiceColors"));
  level.GlitterColors = ColorsFromJson(j.at("GlitterColors"));
  level.RunwayLevelMap = MapFromJson(j.at("RunwayLevelMap"), "runway", notes);
  level.SurfaceLevelMap = MapFromJson(j.at("SurfaceLevelMap"), "surface", notes);
  level.overrideZone = j.at("overrideZone").get<bool>();
  // The zone is read whatever overrideZone says, so a level that does not override it must still
  // hold a complete one.
  level.zone = j.at("zone").get<Zone>();
  level.readingNotes = notes.Finish();
}

nlohmann::ordered_json LevelToJson(const Level& level) {
  // ordered_json keeps keys in the order they are added, so the order of these lines is the order
  // in the file. The level's name and its reading notes are not written.
  ordered_json out;
  out["StartingGlacetteType"] = static_cast<int32_t>(level.StartingGlacetteType);
  out["StartingGlacetteFlex"] = level.StartingGlacetteFlex;
  out["JuiceColors"] = ColorsToJson(level.JuiceColors);
  out["GlitterColors"] = ColorsToJson(level.GlitterColors);
  out["RunwayLevelMap"] = MapToJson(level.RunwayLevelMap);
  out["SurfaceLevelMap"] = MapToJson(level.SurfaceLevelMap);
  out["overrideZone"] = level.overrideZone;
  out["zone"] = ZoneToJson(level.zone);
  return out;
}

std::string LevelToText(const Level& level) { return LevelToJson(level).dump(2) + "\n"; }

void LogReadingNotes(Level& level, const std::string& file) {
  // The exchange empties the level's notes as it hands them over, so a second call on the same
  // level logs nothing.
  for (const std::string& note : std::exchange(level.readingNotes, {}))
    engine::Log::Warning("Level file " + file + ": " + note + ".");
}

std::shared_ptr<Level> LoadLevel(std::string_view name) {
  const std::string path = std::string(Level::Folder) + std::string(name);
  auto result = engine::Resources::Load<Level>(path);
  if (!result) return nullptr;
  // The file's contents carry no name, so it comes from the argument.
  result.asset->name = std::string(name);
  LogReadingNotes(*result.asset, (std::filesystem::path(engine::Resources::assetRoot()) / (path + ".json")).string());
  return result.asset;
}

std::shared_ptr<Level> LevelFromText(std::string_view text, std::string& error) {
  std::optional<nlohmann::json> json = engine::Json::ParseOutside(text, error);
  if (!json) return nullptr;
  try {
    // Get builds a fresh Level, so an exception halfway through the fields discards it and no
    // partly filled level reaches the caller.
    return std::make_shared<Level>(json->get<Level>());
  } catch (const std::exception& e) {
    error = std::string("not a level: ") + e.what();
    return nullptr;
  }
}

std::shared_ptr<Level> ReadLevelFile(const std::string& path, std::string& error) {
  std::string text;
  if (!engine::OutsideFile::Read(path, MaxLevelFileBytes, text, error)) return nullptr;
  std::shared_ptr<Level> level = LevelFromText(text, error);
  if (!level) return nullptr;
  // The name is the file name without folder or extension: "a/b/first.json" gives "first".
  level->name = std::filesystem::path(path).stem().string();
  return level;
}

bool WriteLevelFile(const Level& level, std::string_view name) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(engine::Resources::assetRoot()) / (std::string(Level::Folder) + std::string(name) + ".json");
  fs::path temp = file;
  // The temporary file sits in the same folder as the level, so the rename below stays within one
  // file system.
  temp += ".tmp";
  std::error_code ec;
  // The error code is not examined here; if the folder could not be made, the stream below fails
  // to open and that is reported.
  fs::create_directories(file.parent_path(), ec);
  {
    // The enclosing block ends the stream's life, so the file is closed before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << LevelToText(level);
    if (!out) {
      engine::Log::Error("Could not write level file " + temp.string());
      return false;
    }
  }
  // The old level file stays untouched until this step, which replaces it; a write that failed
  // above has already returned.
  fs::rename(temp, file, ec);
  if (ec) {
    engine::Log::Error("Could not replace level file " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace Main::CoreModule
