#pragma once
// A level as the game ships it ("Levels/<name>.json"): starting treat, colours, the two cell maps and
// an optional colour zone. Reading a file and writing it back gives the same text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

#include "engine/core/Math.h"
#include "game/content/catalogue/GlacetteType.h"
#include "game/content/levels/MapEntry.h"
#include "game/content/levels/Zone.h"

namespace Main::CoreModule {

class Level {
 public:
  GlacetteType StartingGlacetteType = GlacetteType::Glacette;
  uint8_t StartingGlacetteFlex = 0;
  std::vector<engine::Color> JuiceColors;
  std::vector<engine::Color> GlitterColors;
  std::vector<MapEntry> RunwayLevelMap;
  std::vector<MapEntry> SurfaceLevelMap;
  bool overrideZone = false;
  Zone zone;

  /// The asset's name ("level-001"); not stored in the file, set by LoadLevel.
  std::string name;
  /// What reading the file left out or corrected, for its reader to log with the file's name
  /// (LogReadingNotes); not stored in the file.
  std::vector<std::string> readingNotes;

  /// Resource folder of the level assets.
  static constexpr std::string_view Folder = "Levels/";
};

/// The level asset "Levels/<name>", shared with every other caller; null (logged) when missing or bad.
/// Entries that cannot stand on the runway are left out, logged with the file's name.
std::shared_ptr<Level> LoadLevel(std::string_view name);

/// No level file comes near this; a larger one is not a level.
inline constexpr std::size_t MaxLevelFileBytes = 8u << 20;
/// A level in the file format from text outside the assets; null with the reason in error when the
/// text is not JSON, nests too deep or is not a level. Its readingNotes are left for the caller.
std::shared_ptr<Level> LevelFromText(std::string_view text, std::string& error);
/// A level file outside the assets (a maker's file), named after its file: read only when it is a
/// regular file within MaxLevelFileBytes; null with the reason in error otherwise. Its readingNotes
/// are left for the caller.
std::shared_ptr<Level> ReadLevelFile(const std::string& path, std::string& error);
/// Logs the level's readingNotes as warnings naming file, then clears them, so a shared level is
/// reported once.
void LogReadingNotes(Level& level, const std::string& file);

/// The file text of a level: fields in their stored order, two-space indents, a final newline.
std::string LevelToText(const Level& level);
nlohmann::ordered_json LevelToJson(const Level& level);
/// Writes "<asset root>/Levels/<name>.json" atomically; false (logged) on failure.
bool WriteLevelFile(const Level& level, std::string_view name);

void from_json(const nlohmann::json& j, Level& level);
void from_json(const nlohmann::json& j, MapEntry& entry);
void from_json(const nlohmann::json& j, EntityRepresentation& representation);
void from_json(const nlohmann::json& j, Zone& zone);

}  // namespace Main::CoreModule
