#include "game/content/levels/Level.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace Main::CoreModule {

namespace {

using ordered_json = nlohmann::ordered_json;

// A float written through double would come back as 0.10000000149011612; its shortest float text
// read as a double prints as the original "0.1".
double ShortestDouble(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  *end = '\0';
  return std::strtod(buffer, nullptr);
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

engine::Vector2Int CellFromJson(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("a cell must be two integers [x, y], got " + j.dump());
  return {j.at(0).get<int32_t>(), j.at(1).get<int32_t>()};
}

engine::Color ColorFromJson(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4)
    throw std::runtime_error("a colour must be four numbers [r, g, b, a], got " + j.dump());
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

std::vector<engine::Color> ColorsFromJson(const nlohmann::json& j) {
  std::vector<engine::Color> out;
  for (const auto& c : j) out.push_back(ColorFromJson(c));
  return out;
}

}  // namespace

void from_json(const nlohmann::json& j, EntityRepresentation& r) {
  int32_t layer = j.at("mapLayer").get<int32_t>();
  if (layer != 0 && layer != 1) throw std::runtime_error("mapLayer must be 0 or 1, got " + std::to_string(layer));
  r = EntityRepresentation(CellFromJson(j.at("gridPosition")), CellFromJson(j.at("gridSize")),
                           j.at("iD").get<int32_t>(), static_cast<MapLayer>(layer), j.at("isFlipped").get<bool>(),
                           std::make_shared<FlexDataList>(j.at("flexData").get<FlexDataList>()));
}

void from_json(const nlohmann::json& j, MapEntry& entry) {
  entry = MapEntry(CellFromJson(j.at("gridPosition")), j.at("entityRepresentation").get<EntityRepresentation>());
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
  level.StartingGlacetteType = static_cast<GlacetteType>(j.at("StartingGlacetteType").get<int32_t>());
  int flex = j.at("StartingGlacetteFlex").get<int>();
  if (flex < 0 || flex > 255)
    throw std::runtime_error("StartingGlacetteFlex must lie in 0..255, got " + std::to_string(flex));
  level.StartingGlacetteFlex = static_cast<uint8_t>(flex);
  level.JuiceColors = ColorsFromJson(j.at("JuiceColors"));
  level.GlitterColors = ColorsFromJson(j.at("GlitterColors"));
  level.RunwayLevelMap = j.at("RunwayLevelMap").get<std::vector<MapEntry>>();
  level.SurfaceLevelMap = j.at("SurfaceLevelMap").get<std::vector<MapEntry>>();
  level.overrideZone = j.at("overrideZone").get<bool>();
  level.zone = j.at("zone").get<Zone>();
}

nlohmann::ordered_json LevelToJson(const Level& level) {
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

std::shared_ptr<Level> LoadLevel(std::string_view name) {
  auto result = engine::Resources::Load<Level>(std::string(Level::Folder) + std::string(name));
  if (!result) return nullptr;
  result.asset->name = std::string(name);
  return result.asset;
}

bool WriteLevelFile(const Level& level, std::string_view name) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(engine::Resources::assetRoot()) / (std::string(Level::Folder) + std::string(name) + ".json");
  fs::path temp = file;
  temp += ".tmp";
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << LevelToText(level);
    if (!out) {
      engine::Log::Error("Could not write level file " + temp.string());
      return false;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    engine::Log::Error("Could not replace level file " + file.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace Main::CoreModule
